# The dealer listing on the demo: the menu's dealer entry (Marwick in Texas, two screens under
# its fleet office), Esc ending it, F7 on the make column for a state without dealers, F7 on
# the model column.
source "$(dirname "$0")/lib.sh" "$1"

vq_start "$SOURCE/demo"
vq_tomenu
vq_wait_at 7 27 "Find a dealer"
vq_keys Down Enter
vq_wait "Marwick full line"
vq_keys Down Down Enter
vq_wait "SELECT MAKE AND MODEL"
vq_wait "Marwick"
# The dealer entry: the first Enter on the make column lists the make's dealers.
vq_keys Enter
vq_wait "DISPLAY LOCAL DEALERS"
vq_wait_at 1 2 " MARWICK - ALDARA - NORVIK - BRANNOCK - KELSO"
vq_wait_at 7 20 "Enter state code (2 char.):"
vq_type "tx"
vq_keys Enter
vq_wait_at 1 2 "Marwick Fleet Sales   PO Box 4400"
vq_wait_at 2 2 "Lone Star Marwick   4100 N Lamar Blvd"
vq_wait_at 3 2 "     Austin, TX  78756   512-555-0110"
# The eleventh dealer of the page is whole above the prompt.
vq_wait_at 22 2 "Brazos Valley Motors   1500 Texas Ave"
vq_wait_at 23 2 "     College Station, TX  77840   409-555-0120"
vq_wait_at 24 0 "╚════════════════════════  Press any key to continue.  ════════════════════════╝"
vq_keys Space
vq_wait_at 1 2 "Panhandle Marwick   4200 Amarillo Blvd W"
vq_wait_at 5 2 "Sun City Marwick"
vq_wait_at 6 2 "     El Paso, TX  79925   915-555-0123"
vq_wait_at 8 2 "     Corpus Christi, TX  78411   512-555-0124"
vq_wait_at 24 25 "  Press any key to continue.  "
vq_keys Space
vq_wait_gone "DISPLAY LOCAL DEALERS"
vq_wait "SELECT MAKE AND MODEL"

# Esc at the first page's prompt ends the listing.
vq_keys F7
vq_wait "Enter state code (2 char.):"
vq_type "TX"
vq_keys Enter
vq_wait_at 2 2 "Lone Star Marwick"
vq_keys Escape
vq_wait_gone "DISPLAY LOCAL DEALERS"
vq_wait "SELECT MAKE AND MODEL"

# F7 on the make column of another make file: Norvik has no dealer in Oklahoma.
vq_keys Escape
vq_wait "Marwick full line"
vq_keys Up Up Enter
vq_wait "SELECT MAKE AND MODEL"
vq_wait "Norvik"
vq_keys Down
vq_wait "Skarv sport sedan"
vq_keys F7
vq_wait "DISPLAY LOCAL DEALERS"
vq_wait "Enter state code (2 char.):"
vq_type "ok"
vq_keys Enter
vq_wait "No Dealers for this make & state."
vq_keys Space
vq_wait_gone "DISPLAY LOCAL DEALERS"
vq_wait "SELECT MAKE AND MODEL"

# F7 on the model column: Norvik in California. (Keys typed ahead of a move are dropped, so
# each waits for the screen.)
vq_keys Right
vq_wait "Esc/Left=previous menu   F7=Dealer"
vq_keys F7
vq_wait "DISPLAY LOCAL DEALERS"
vq_wait "Enter state code (2 char.):"
vq_type "CA"
vq_keys Enter
vq_wait_at 1 2 "Norvik Marin   500 Francisco Blvd"
vq_wait_at 5 2 "Norvik La Jolla"
vq_keys Space
vq_wait_gone "DISPLAY LOCAL DEALERS"
vq_wait "Esc/Left=previous menu   F7=Dealer"

# Back out level by level to the menu.
vq_keys Escape
vq_wait "ENTER/Right=choice"
vq_keys Escape
vq_wait "Up/Down=move  ENTER=choice"
vq_keys Escape
vq_wait "SELECT OPTION"
vq_keys C-F10
vq_ended
echo "ok $NAME"
