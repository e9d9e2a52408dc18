# Frames sent as changes add up to the screen a whole redraw gives: after menu moves, viewer
# scrolls and pages and the pricing screens up to options added, the pane is compared with the pane after a resize
# has made the program draw everything again. Under screen-256color (spaces, SO/SI) characters
# and colours; under xterm-256color (erases, ESC ( 0) characters only, since tmux keeps blanks
# it erased apart from blanks written in the same colours. Colour and switch b each.
source "$(dirname "$0")/lib.sh" "$1"

pane() {
  if [ "$TERMTYPE" = xterm-256color ]; then vq_screen; else vq_screen_e; fi
}

# The pane now, once the program has stopped drawing.
settled() {
  local a b i
  a=$(pane)
  for ((i = 0; i < 100; i++)); do
    sleep 0.05
    b=$(pane)
    [ "$a" = "$b" ] && break
    a=$b
  done
  printf '%s' "$a"
}

# One key at a time, each drawn before the next (the make list drops keys typed ahead).
slowly() {
  local k
  for k; do
    vq_keys "$k"
    settled >/dev/null
  done
}

# The pane after the changes so far must be the pane of a full redraw.
same_as_redraw() {
  local before after i
  before=$(settled)
  tm resize-window -t vq -x 81 -y 25
  sleep 0.2
  tm resize-window -t vq -x 80 -y 25
  for ((i = 0; i < 100; i++)); do
    after=$(pane)
    [ "$after" = "$before" ] && return 0
    sleep 0.05
  done
  diff <(printf '%s\n' "$before" | cat -v) <(printf '%s\n' "$after" | cat -v) | head -20 >&2
  fail "$TERMTYPE ${SW:-colour}: $1: the pane differs from a full redraw"
}

tm new-session -d -s hold -x 80 -y 25  # keeps the server while the terminal type changes
for TERMTYPE in xterm-256color screen-256color; do
  infocmp "$TERMTYPE" >/dev/null 2>&1 || continue
  for SW in "" b; do
    tm set -g default-terminal "$TERMTYPE"
    # shellcheck disable=SC2086
    vq_start "$SOURCE/demo" $SW
    vq_tomenu
    vq_keys Down Down Up Down
    same_as_redraw "menu moves"
    vq_keys Down Enter
    vq_wait "  23 of "
    vq_keys Down Down Down PageDown Up
    vq_wait "  43 of "
    same_as_redraw "viewer scrolls"
    vq_keys Escape
    vq_wait "SELECT OPTION"
    vq_keys Up Up Up Enter
    vq_wait "Trucks and vans"
    vq_keys Enter
    vq_wait "MAKE AND MODEL"
    slowly Down Right Down Down
    same_as_redraw "make and model moves"
    vq_keys Enter
    vq_wait "SELECT MODEL STYLE"
    vq_keys Down Down
    same_as_redraw "style moves"
    vq_keys Up Enter
    vq_wait "SELECT OPTIONS"
    slowly Down Down Down Down + Down Down Down Down Down Down Down Down Down Down Down Down Down
    slowly Down Down Down Down Down Down + Up Up Up Up Up Up
    same_as_redraw "option moves, scrolls and adds"
    vq_leave_unsaved
    vq_wait "SELECT MODEL STYLE"
    vq_keys Escape Escape Escape
    vq_wait "Trucks and vans"
    same_as_redraw "back to the make-file box"
    vq_keys Escape
    vq_wait "SELECT OPTION"
    vq_keys C-F10
    vq_ended
  done
done
echo "ok $NAME"
