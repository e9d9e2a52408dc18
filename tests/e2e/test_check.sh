# vquote-check over whole catalogues: a clean one, one with a problem of each kind, and folders
# it cannot use. The checker only reads, so it runs on the fixtures in place.
set -u
CHECK=$(cd "$(dirname "$1")" && pwd)/vquote-check
FIX=$(cd "$(dirname "$0")" && pwd)/fixtures
NAME=$(basename "$0" .sh)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vq-$NAME.XXXXXX")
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
expect_out() {
  printf '%s\n' "$1" >"$WORK/want"
  diff -u "$WORK/want" "$WORK/out" >&2 || fail "$2: output differs"
}

[ -x "$CHECK" ] || fail "no $CHECK"

run "$FIX/check_clean"
expect_rc 0 "clean catalogue"
expect_out "no problems in 1 make file and 2 models" "clean catalogue"

# Without DIR the current folder is read.
(cd "$FIX/check_clean" && "$CHECK" >"$WORK/out" 2>"$WORK/err") || fail "clean catalogue from its own folder"
expect_out "no problems in 1 make file and 2 models" "clean catalogue from its own folder"

run "$FIX/check_bad"
expect_rc 1 "catalogue with problems"
expect_out "config.94:2: make-file line with an empty file name
config.94:5: text before the buffer line (ms): ignored
option.94:1: universal text number 0 is outside 1 to 253: line ignored
option.94:3: universal text 7 is defined again: the later text wins
.94: cannot open the make file (nor .94b)
ghost.94: cannot open the make file (nor ghost.94b)
bad.94:1: model line before the first make: ignored
bad.94: make Empty has no models
BROOK4S:2: information reference #300 is not a universal text number (1 to 253): an empty line
BROOK4S:6: relation code 'i' belongs under an option, not a style
BROOK4S:7: style line: the field after the id does not begin with 'O': ignored
BROOK4S:9: option '#1': universal text 1 is not loaded
BROOK4S:10: id 'NOPE' not found: no 'i' relation to it
BROOK4S:11: relation 'i' of '#1' to '#4' is given twice: voided
BROOK4S:12: unknown relation code 'q': line ignored
BROOK4S:13: id 'GONE' not found: '\$' line ignored
BROOK4S:15: id '#4' is defined more than once
BROOK4S:16: id longer than 7 characters: cut to \"LONGIDE\"
bad.94:4: model Nofile: cannot open its price file NOFILES
bad.94:5: model Far: price block position 99999 is past the end of the file (120 bytes)
bad.94:5: model Far: its price block has no styles
bad.94:6: model Mid: price block position 40 is not at the start of a line
bad.94:6: model Mid: its price block has no styles
23 problems in 1 make file and 4 models" "catalogue with problems"

# A folder without the first configuration file, and one that does not exist.
mkdir "$WORK/empty"
run "$WORK/empty"
expect_rc 2 "missing configuration"
[ -s "$WORK/out" ] && fail "missing configuration: wrote a report"
grep -qF "config.94: cannot open the configuration file" "$WORK/err" || fail "missing configuration: no message"
run "$WORK/nowhere"
expect_rc 2 "missing folder"
grep -qF "cannot enter folder" "$WORK/err" || fail "missing folder: no message"

# The universal option file is missing, the rest still checked.
cp -R "$FIX/check_clean" "$WORK/nouniv"
rm "$WORK/nouniv/option.94"
run "$WORK/nouniv"
expect_rc 1 "missing universal option file"
head -n 1 "$WORK/out" | grep -qxF "option.94: cannot open the universal option file" ||
  fail "missing universal option file: first line is '$(head -n 1 "$WORK/out")'"

# Binary bytes and endless lines in every file: problems, never a crash.
cp -R "$FIX/check_clean" "$WORK/junk"
for f in config.94 option.94 autos.94 BROOK4S; do
  head -c 20000 /dev/urandom >>"$WORK/junk/$f"
  awk 'BEGIN { for (i = 0; i < 3000; i++) printf "x;"; print "" }' >>"$WORK/junk/$f"
done
run "$WORK/junk"
[ "$rc" = 0 ] || [ "$rc" = 1 ] || fail "junk catalogue: exit status $rc"

for args in "--bogus" "a b" "--dump only"; do
  # shellcheck disable=SC2086
  run $args
  expect_rc 2 "usage error ($args)"
  grep -qF "usage: vquote-check" "$WORK/err" || fail "usage error ($args): no usage text"
done
echo "ok $NAME"
