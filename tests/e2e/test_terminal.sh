# The terminal given back clean on every way out (Ctrl-F10, the quit entry, SIGTERM, SIGHUP,
# SIGINT), the notice in a terminal smaller than 80 x 25, and the redraw after a resize.
source "$(dirname "$0")/lib.sh" "$1"

vq_shell basic
vq_launch
vq_tomenu
expect_eq "$(vq_modes)" "1 0" "alternate screen and hidden cursor while running"
vq_keys C-F10
vq_wait "status=0"
vq_terminal_clean

vq_launch
vq_tomenu
vq_keys Up Down Down Down Enter
vq_wait "status=0"
vq_terminal_clean

# Killed while a typed line is being read (cursor shown) and while a key is awaited.
for sig in TERM HUP INT; do
  vq_launch
  vq_tomenu
  vq_keys Down Enter
  vq_wait "Enter Loan Amount"
  kill -"$sig" "$(vq_pid)"
  vq_wait "status=$((128 + $(kill -l "$sig")))"
  vq_terminal_clean
done

# Ctrl-C typed at a key wait is the interrupt, as on the console.
vq_launch
vq_tomenu
vq_keys C-c
vq_wait "status=130"
vq_terminal_clean

# Input that is no terminal (/dev/null) is refused before the terminal is touched.
vq_launch "</dev/null"
vq_wait "status=2"
vq_wait "vquote: standard input is not a terminal"
vq_terminal_clean

# Too small: a notice, keys typed meanwhile are not acted on; grown, the logo appears.
vq_shell basic 70 20
vq_launch
vq_wait "needs a terminal of at least 80 x 25 (this one is 70 x 20)"
vq_keys Space Enter
sleep 0.3
tm resize-window -t vq -x 80 -y 25
vq_wait_at 21 36 "Ver 2.4.1"
vq_wait_at 24 30 "Hit any key to continue."
vq_tomenu

# Shrunk while the menu is shown, then grown again: the same screen comes back whole.
vq_keys Down
vq_wait_at 7 27 "Loan payments"
before=$(vq_screen_e)
tm resize-window -t vq -x 79 -y 25
vq_wait "this one is 79 x 25"
vq_keys Enter
sleep 0.3
tm resize-window -t vq -x 80 -y 25
vq_wait "SELECT OPTION"
sleep 0.2
expect_eq "$(vq_screen_e)" "$before" "screen after growing again"
vq_keys C-F10
vq_wait "status=0"
vq_terminal_clean
echo "ok $NAME"
