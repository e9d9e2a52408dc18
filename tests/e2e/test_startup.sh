# Logo to menu on a real terminal, the menu's keys and highlight, Ctrl-F10, the terminal restored.
source "$(dirname "$0")/lib.sh" "$1"

vq_start basic
vq_wait "Ver 2.6.0"
vq_wait_at 1 2 "  E2E test logo"
vq_wait_at 2 2 "  second logo line"
vq_wait_at 21 36 "Ver 2.6.0"
vq_wait_at 23 5 "Copyright (c) 2026 vquote developers."
vq_wait_at 24 30 "Hit any key to continue."
vq_wait_at 0 0 "╔══"

vq_tomenu
vq_wait_at 5 25 "╔═════════SELECT OPTION═══════╗"
vq_wait_at 6 25 "║ Read notes                  ║"
vq_wait_at 9 25 "║ Quit                        ║"
vq_wait_at 10 25 "╚═Up/Down=move  ENTER=choice══╝"

# The highlight is the reversed entry colour (light grey background) over the text only.
highlighted() { vq_screen_e | sed -n "$(($1 + 1))p" | grep -qE $'47m(\e\\[[0-9;]*m)*'"$2"; }
highlighted 6 "Read notes" || fail "first entry not highlighted"
vq_keys Up
sleep 0.2
highlighted 6 "Read notes" || fail "Up on the first entry moved the highlight"
vq_keys Down Down
for ((i = 0; i < 100; i++)); do highlighted 8 "Price a vehicle" && break; sleep 0.05; done
highlighted 8 "Price a vehicle" || fail "Down did not move the highlight"
highlighted 6 "Read notes" && fail "old entry still highlighted"
vq_keys Down Down Down
sleep 0.2
highlighted 9 "Quit" || fail "Down on the last entry moved the highlight"

# Esc is ignored on the menu; Ctrl-F10 ends the program even from a running menu.
vq_keys Escape
sleep 0.2
vq_wait "SELECT OPTION"
vq_keys C-F10
vq_ended

# Switch s: the record size after the logo, the free stack when the viewer opens. A dash
# before the letter makes it no switch.
vq_start basic Stack
vq_wait_at 24 30 "Hit any key to continue."
vq_keys Space
vq_wait_at 23 3 "Buff size or data = "
vq_wait_at 21 36 "Ver 2.6.0"
vq_keys Space
vq_wait "SELECT OPTION"
vq_keys Enter
vq_wait_at 23 3 " Bytes left in stack = "
vq_keys Space
vq_wait_at 1 2 "Note line 01"
vq_wait_at 23 2 "Note line 23"
vq_keys Escape C-F10
vq_ended

vq_start basic -s
vq_tomenu
sleep 0.2
vq_screen | grep -qF "Buff size" && fail "-s turned on the memory report"
vq_keys C-F10
vq_ended
echo "ok $NAME"
