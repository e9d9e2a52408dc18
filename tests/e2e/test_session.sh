# A pricing session on the demo: make-file box, make and model screen, a model's styles with a
# typed list price, and back out level by level to the main menu.
source "$(dirname "$0")/lib.sh" "$1"

vq_start "$SOURCE/demo"
vq_tomenu
vq_wait_at 6 27 "Price a vehicle"
vq_keys Enter
vq_wait "Up/Down=move  ENTER=choice"
vq_keys Enter
vq_wait_at 0 25 "SELECT MAKE AND MODEL  1994"
vq_wait "F7=Dealer"
first=$(vq_at 11 46 24)
[ -n "${first// /}" ] || fail "no models beside the first make"
vq_keys Enter
vq_wait "Esc/Left=previous menu   F7=Dealer"
vq_keys Enter
vq_wait_at 0 30 "SELECT MODEL STYLE"
vq_wait_at 3 3 "CODE     DESCRIPTION"
style=$(vq_at 4 3 72)
[ -n "${style// /}" ] || fail "no style on row 4"

# A typed list price: the line shows it with the estimate mark; a new choice starts over.
vq_keys M-p
vq_wait "Enter new List Price:"
vq_type "20000"
vq_keys Enter
vq_wait "Enter to continue."
vq_keys Enter
vq_wait_gone "Enter to continue."
vq_wait_at 4 67 "*  20000"

vq_keys Escape
vq_wait "Esc/Left=previous menu"
vq_wait_at 0 25 "SELECT MAKE AND MODEL"
vq_keys Escape
vq_keys Escape
vq_wait "Up/Down=move  ENTER=choice"
vq_keys Escape
vq_wait_at 6 27 "Price a vehicle"
vq_wait "SELECT OPTION"
echo "ok $NAME"
