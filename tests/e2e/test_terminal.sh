# The terminal given back clean on every way out (Ctrl-F10, the quit entry, SIGTERM, SIGHUP,
# SIGINT), the notice in a terminal smaller than 80 x 25, the redraw after a resize, a stop or
# Ctrl-L, and the screen in the middle of a larger terminal.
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

# 80 x 24, the default of most emulators: the program asks to grow (tmux does not take the
# request), so the notice says how; resized by hand, the logo appears.
vq_shell basic 80 24
vq_launch
vq_wait "needs a terminal of at least 80 x 25 (this one is 80 x 24)"
shown=$(vq_screen | sed 's/ *$//' | grep -v '^$' | tr '\n' ' ')
case "$shown" in *"or set 25 rows in its settings (26 for a window with tmux's status line)."*) ;; *) fail "the notice does not say how: $shown" ;; esac
tm resize-window -t vq -x 80 -y 25
vq_wait_at 24 30 "Hit any key to continue."
vq_keys C-c
vq_wait "status="
vq_terminal_clean

# Too small: a notice, keys typed meanwhile are not acted on; grown, the logo appears.
vq_shell basic 70 20
vq_launch
vq_wait "needs a terminal of at least 80 x 25 (this one is 70 x 20)"
vq_keys Space Enter
sleep 0.3
tm resize-window -t vq -x 80 -y 25
vq_wait_at 21 36 "Ver 2.6.0"
vq_wait_at 24 30 "Hit any key to continue."
vq_tomenu

# Shrunk while the menu is shown, then grown again: the same screen comes back whole.
vq_keys Down
vq_wait_at 7 27 "Loan payments"
before=$(vq_screen_e)
tm resize-window -t vq -x 79 -y 25
vq_wait "this one is 79 x 25"
# Nothing of the frame is left beside the notice.
expect_eq "$(vq_row 0)" "vquote needs a terminal of at least 80 x 25 (this one is 79 x 25). Enlarge it" \
  "notice row after shrinking"
vq_keys Enter
sleep 0.3
tm resize-window -t vq -x 80 -y 25
vq_wait "SELECT OPTION"
sleep 0.2
expect_eq "$(vq_screen_e)" "$before" "screen after growing again"

# Larger: the same screen, in the middle.
plain=$(vq_screen)
tm resize-window -t vq -x 101 -y 31
vq_wait_at 3 10 "╔═"
expect_eq "$(vq_screen | sed -n '4,28p' | sed 's/^          //')" "$plain" "screen centred in 101 x 31"
expect_eq "$(vq_screen | sed -n '1,3p;29,31p' | tr -d ' \n')" "" "around the centred screen"
tm resize-window -t vq -x 80 -y 25
vq_wait_at 0 0 "╔═"
sleep 0.2
expect_eq "$(vq_screen_e)" "$before" "screen back at 80 x 25"

# Ctrl-Z stops it and gives the shell its screen; fg brings back the whole screen.
vq_keys C-z
vq_wait "Stopped"
expect_eq "$(vq_modes)" "0 1" "alternate screen and cursor while stopped"
vq_type 'fg; echo fg-status=$?'
vq_keys Enter
vq_wait "SELECT OPTION"
sleep 0.3
expect_eq "$(vq_screen_e)" "$before" "screen after fg"
vq_keys C-F10
vq_wait "fg-status=0"
vq_terminal_clean

# Stopped and continued from outside, and Ctrl-L: what others wrote over the screen goes.
vq_start basic
vq_tomenu
vq_keys Down
vq_wait_at 7 27 "Loan payments"
before=$(vq_screen_e)
pid=$(pgrep -P "$(tm display -p -t vq '#{pane_pid}')" vquote)
kill -STOP "$pid"
printf 'scribbled\033[2J' >"/proc/$pid/fd/1"
kill -CONT "$pid"
vq_wait "SELECT OPTION"
sleep 0.3
expect_eq "$(vq_screen_e)" "$before" "screen after SIGSTOP and SIGCONT"
printf 'scribbled\033[2J' >"/proc/$pid/fd/1"
vq_keys C-l
vq_wait "SELECT OPTION"
sleep 0.3
expect_eq "$(vq_screen_e)" "$before" "screen after Ctrl-L"
vq_keys C-F10
vq_wait_file vq.status 0
echo "ok $NAME"
