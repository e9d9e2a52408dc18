# Shared helpers of the tmux end-to-end tests: each test gets a scratch copy of a fixture
# folder and a tmux server of its own at 80 x 25, killed on every way out.
# Usage from a test:  source "$(dirname "$0")/lib.sh" "$1"
set -u
export LC_ALL=C.UTF-8  # substrings count characters, not bytes, on frame rows

VQ=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
E2E=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SOURCE=${VQ_SOURCE:-$(cd "$E2E/../.." && pwd)}
NAME=$(basename "$0" .sh)
SOCK="vq-$NAME-$$"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vq-$NAME.XXXXXX")
# The desk settings of whoever runs the tests are no part of them.
export XDG_CONFIG_HOME="$WORK/.desk-settings"

vq_cleanup() {
  tmux -L "$SOCK" kill-server >/dev/null 2>&1
  rm -rf "$WORK"
}
trap vq_cleanup EXIT
trap 'exit 1' INT TERM HUP

tm() { tmux -L "$SOCK" -f /dev/null "$@"; }

fail() {
  echo "FAIL ($NAME): $*" >&2
  echo "---- screen ----" >&2
  tm capture-pane -p -t vq >&2 2>/dev/null
  exit 1
}

# vq_start FIXTURE [switch...]: copy the fixture (a folder under fixtures/, or a path) into the
# scratch folder and run vquote there, replacing an earlier run. When it ends, its status and
# the terminal modes are written beside it.
vq_start() {
  local fix=$1
  shift
  [ -d "$fix" ] || fix="$E2E/fixtures/$fix"
  [ -d "$fix" ] || fail "no fixture $fix"
  tm kill-session -t vq >/dev/null 2>&1
  rm -f "$WORK/vq.status" "$WORK/vq.stty"
  cp -R "$fix/." "$WORK/"
  # What "make run" may have left in the demo is no part of a test's start.
  rm -rf "$WORK/PRN" "$WORK/quotes"
  local args=""
  for a in "$@"; do args="$args '$a'"; done
  tm new-session -d -s vq -x 80 -y 25 -c "$WORK" \
    "sh -c '\"$VQ\"$args; echo \$? > vq.status; stty -a > vq.stty; echo VQ-ENDED; exec sleep 60'"
}

# vq_shell FIXTURE [COLS ROWS]: an interactive shell in a scratch copy of the fixture, so a
# test can look at the terminal after the program has gone (prompt, echo, modes).
vq_shell() {
  local fix=$1
  [ -d "$fix" ] || fix="$E2E/fixtures/$fix"
  [ -d "$fix" ] || fail "no fixture $fix"
  tm kill-session -t vq >/dev/null 2>&1
  rm -f "$WORK/vq.pid"
  cp -R "$fix/." "$WORK/"
  tm new-session -d -s vq -x "${2:-80}" -y "${3:-25}" -c "$WORK" \
    "env PS1='vq-prompt\$ ' HISTFILE=/dev/null bash --norc --noprofile -i"
  vq_wait 'vq-prompt$'
}
# vq_launch [switch...]: start the program from that shell; its pid lands in vq.pid and the
# shell prints "status=N" when it ends.
vq_launch() {
  rm -f "$WORK/vq.pid"
  tm send-keys -t vq -l "clear; sh -c 'echo \$\$ > vq.pid; exec \"$VQ\" $*'; echo status=\$?"
  tm send-keys -t vq Enter
  vq_wait_file vq.pid ""
}
vq_pid() { cat "$WORK/vq.pid"; }
# tmux's view of the pane: alternate screen on (1/0) and cursor shown (1/0).
vq_modes() { tm display -p -t vq '#{alternate_on} #{cursor_flag}'; }

# After the program has gone from vq_shell: normal screen, cursor shown, canonical mode with
# echo (cat gets back a line typed at the terminal, and the terminal echoes it), a prompt.
vq_terminal_clean() {
  local i
  for ((i = 0; i < 200; i++)); do
    [ "$(vq_modes)" = "0 1" ] && break
    sleep 0.05
  done
  expect_eq "$(vq_modes)" "0 1" "alternate screen and cursor after exit"
  vq_wait 'vq-prompt$'
  vq_type "stty -a > after.stty; cat"
  vq_keys Enter
  sleep 0.2
  vq_type "typed-text-echoes"
  vq_keys Enter
  local n=0
  for ((i = 0; i < 200; i++)); do
    n=$(vq_screen | grep -c '^typed-text-echoes$')
    [ "$n" -ge 2 ] && break
    sleep 0.05
  done
  [ "$n" -ge 2 ] || fail "typed text not echoed and read back (seen $n times)"
  vq_keys C-d
  grep -qw -- icanon "$WORK/after.stty" || fail "terminal left without icanon"
  grep -qE -- '(^| )echo( |$)' "$WORK/after.stty" || fail "terminal left without echo"
  grep -qE -- '(^| )icrnl( |$)' "$WORK/after.stty" || fail "terminal left without icrnl"
  grep -qE -- '(^| )opost( |$)' "$WORK/after.stty" || fail "terminal left without opost"
}

vq_screen() { tm capture-pane -p -t vq; }
vq_screen_e() { tm capture-pane -p -e -t vq; }
vq_keys() { tm send-keys -t vq "$@"; }
vq_type() { tm send-keys -t vq -l "$1"; }

# Row N (from 0) of the pane; vq_at ROW COL LEN: the characters there.
vq_row() { vq_screen | sed -n "$(($1 + 1))p"; }
vq_at() {
  local r
  r=$(vq_row "$1")
  printf '%s' "${r:$2:$3}"
}

# Poll (every 50 ms, at most 10 s) until the pane shows TEXT, or no longer shows it.
vq_wait() {
  local i
  for ((i = 0; i < 200; i++)); do
    vq_screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "timed out waiting for: $1"
}
vq_wait_gone() {
  local i
  for ((i = 0; i < 200; i++)); do
    vq_screen | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "still showing: $1"
}
# Wait until ROW, COL shows exactly TEXT.
vq_wait_at() {
  local i
  for ((i = 0; i < 200; i++)); do
    [ "$(vq_at "$1" "$2" "${#3}")" = "$3" ] && return 0
    sleep 0.05
  done
  fail "row $1 col $2: wanted '$3', have '$(vq_at "$1" "$2" "${#3}")'"
}

# Poll until FILE (in the scratch folder) holds content with TEXT.
vq_wait_file() {
  local i
  for ((i = 0; i < 200; i++)); do
    [ -f "$WORK/$1" ] && grep -qF -- "$2" "$WORK/$1" && return 0
    sleep 0.05
  done
  fail "file $1 never got: $2"
}

expect_eq() { [ "$1" = "$2" ] || fail "$3: wanted '$2', have '$1'"; }

# The program has ended with status 0 and handed the terminal back: normal screen, sane modes.
vq_ended() {
  vq_wait_file vq.status ""
  vq_wait VQ-ENDED
  expect_eq "$(cat "$WORK/vq.status")" 0 "exit status"
  grep -qw -- icanon "$WORK/vq.stty" || fail "terminal left without icanon"
  grep -qE -- '(^| )echo( |$)' "$WORK/vq.stty" || fail "terminal left without echo"
  if vq_screen | grep -qE '[═║╔╗╚╝]'; then fail "program screen still shown after exit"; fi
}

# Leave the logo screen (whatever its content) and wait for the menu.
vq_tomenu() {
  vq_wait "Hit any key to continue."
  vq_keys Space
  vq_wait "SELECT OPTION"
}
# vq_tooptions: from the main menu of a catalogue with one make file to the first model's first
# style on the option screen.
vq_tooptions() {
  vq_keys Enter
  vq_wait "SELECT MAKE AND MODEL"
  vq_keys Enter
  vq_wait "Esc/Left=previous menu"
  vq_keys Enter
  vq_wait "SELECT MODEL STYLE"
  vq_keys Enter
  vq_wait "SELECT OPTIONS"
}
# vq_tomakes: from the main menu of the demo (several make files) to the makes of the first.
vq_tomakes() {
  vq_keys Enter
  vq_wait "Passenger cars"
  vq_keys Enter
  vq_wait "SELECT MAKE AND MODEL"
}
# vq_demooptions: from the demo's main menu to the option screen of its first model's first style.
vq_demooptions() {
  vq_tomakes
  vq_keys Enter
  vq_wait "Esc/Left=previous menu"
  vq_keys Enter
  vq_wait "SELECT MODEL STYLE"
  vq_keys Enter
  vq_wait "SELECT OPTIONS"
}
# Esc on an option screen with choices not saved: the question, then Esc again.
vq_leave_unsaved() {
  vq_keys Escape
  vq_wait "Esc again leaves without saving; Alt-W saves"
  vq_keys Escape
}
# vq_escape_to TEXT: Esc, screen by screen, until TEXT (a main-menu entry) shows.
vq_escape_to() {
  local i
  for i in 1 2 3 4 5 6; do
    vq_screen | grep -qF -- "$1" && break
    vq_keys Escape
    sleep 0.3
  done
  vq_wait "$1"
}
