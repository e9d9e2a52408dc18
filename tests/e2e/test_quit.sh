# The quit entry: it ends the program, but with switch Q it shows the logo and only Ctrl-F10 ends.
source "$(dirname "$0")/lib.sh" "$1"

vq_start basic
vq_tomenu
vq_keys Up Down Down Down
vq_wait_at 9 27 "Quit"
vq_keys Enter
vq_ended

vq_start basic Q
vq_tomenu
vq_keys Down Down Down Enter
vq_wait "Ver 2.6.0"
vq_wait_gone "SELECT OPTION"
vq_tomenu
# The menu reopens on the quit entry: Enter chooses it again.
vq_keys Enter
vq_wait "Ver 2.6.0"
vq_tomenu
vq_keys C-F10
vq_ended
echo "ok $NAME"
