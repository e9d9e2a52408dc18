# Shared setup of the vquote-check end-to-end tests (no tmux): the checker next to the program,
# the fixtures, a scratch folder removed on exit, and the run/expect helpers.
# Usage from a test:  source "$(dirname "$0")/checklib.sh" "$1"
set -u
CHECK=$(cd "$(dirname "$1")" && pwd)/vquote-check
SOURCE=${VQ_SOURCE:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
FIX=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/fixtures
NAME=$(basename "$0" .sh)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vq-$NAME.XXXXXX")
# The desk settings of whoever runs the tests are no part of them.
export XDG_CONFIG_HOME="$WORK/.desk-settings"
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL ($NAME): $*" >&2
  exit 1
}
# run ARGS...: the checker's stdout, stderr and status into out, err, rc.
run() {
  "$CHECK" "$@" >"$WORK/out" 2>"$WORK/err"
  rc=$?
}
expect_rc() { [ "$rc" = "$1" ] || fail "$2: exit status $rc, wanted $1 (stderr: $(cat "$WORK/err"))"; }
expect_eq() { [ "$1" = "$2" ] || fail "$3: wanted '$2', have '$1'"; }
expect_out() {
  printf '%s\n' "$1" >"$WORK/want"
  diff -u "$WORK/want" "$WORK/out" >&2 || fail "$2: output differs"
}

[ -x "$CHECK" ] || fail "no $CHECK"
