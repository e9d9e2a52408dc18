# vquote-check --dump: one model's tables in the dump's line formats, each entry followed by its
# relation entries and its price-change entries; the reasons it cannot load one.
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
run() {
  "$CHECK" --dump "$@" >"$WORK/out" 2>"$WORK/err"
  rc=$?
}
expect_rc() { [ "$rc" = "$1" ] || fail "$2: exit status $rc, wanted $1 (stderr: $(cat "$WORK/err"))"; }

# A block inside the make file: estimated invoice, a style relation and a style price change.
run "$FIX/check_clean" autos.94 Tarn "Fell coupe"
expect_rc 0 "Fell coupe"
diff -u "$FIX/check_dump/fell.txt" "$WORK/out" >&2 || fail "Fell coupe: dump differs"
[ -s "$WORK/err" ] && fail "Fell coupe: problems reported: $(cat "$WORK/err")"

# A price file of its own with problems: the dump shows what was kept (a voided duplicate "z",
# the first of two entries with one id, a cut id), the problems go to standard error.
run "$FIX/check_bad" bad.94 Tarn "Brook sedan"
expect_rc 0 "Brook sedan"
diff -u "$FIX/check_dump/brook_bad.txt" "$WORK/out" >&2 || fail "Brook sedan: dump differs"
grep -qxF "BROOK4S:11: relation 'i' of '#1' to '#4' is given twice: voided" "$WORK/err" ||
  fail "Brook sedan: problem lines missing"

run "$FIX/check_bad" bad.94 Tarn Nofile
expect_rc 2 "model without price data"
grep -qxF "bad.94:4: model Nofile: cannot open its price file NOFILES" "$WORK/err" || fail "Nofile: no reason given"
grep -qF "NO INFORMATION FOR THIS MODEL" "$WORK/err" || fail "Nofile: no verdict"
[ -s "$WORK/out" ] && fail "Nofile: wrote tables"

run "$FIX/check_clean" autos.94 Nope "Fell coupe"
expect_rc 2 "unknown make"
grep -qF 'has no make "Nope"' "$WORK/err" || fail "unknown make: no message"
run "$FIX/check_clean" autos.94 Tarn "Fell sedan"
expect_rc 2 "unknown model"
grep -qF 'has no model "Fell sedan"' "$WORK/err" || fail "unknown model: no message"
run "$FIX/check_clean" motos.94 Tarn "Fell coupe"
expect_rc 2 "unknown make file"
grep -qF "cannot open the make file motos.94" "$WORK/err" || fail "unknown make file: no message"
run "$WORK" autos.94 Tarn "Fell coupe"
expect_rc 2 "no configuration"
echo "ok $NAME"
