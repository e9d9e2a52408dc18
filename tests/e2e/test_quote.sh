# vquote-check --quote: the exact printer bytes of a session played from the command line, the
# configuration's footers included; entry numbers @N in --quote and --try; exit status 2 for
# every kind of bad argument, with nothing on standard output.
# Usage: bash test_quote.sh <path to vquote>   (vquote-check lies next to it)
set -u
CHECK=$(cd "$(dirname "$1")" && pwd)/vquote-check
SOURCE=${VQ_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
FIX=$SOURCE/tests/e2e/fixtures/quote_basic
EXP=$SOURCE/tests/e2e/fixtures/quote_expected
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vq-quote.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
[ -x "$CHECK" ] || { echo "FAIL (test_quote): no $CHECK" >&2; exit 1; }

failed=0
# expect NAME STATUS STDOUT-FILE|- STDERR|- -- ARG...
expect() {
  local name=$1 status=$2 out=$3 err=$4
  shift 5
  "$CHECK" "$@" >"$WORK/out" 2>"$WORK/err"
  local rc=$?
  if [ "$rc" != "$status" ]; then
    echo "FAIL (test_quote) $name: status $rc, expected $status" >&2
    cat "$WORK/err" >&2
    failed=1
  fi
  if [ "$status" != 0 ] && [ -s "$WORK/out" ]; then
    echo "FAIL (test_quote) $name: standard output is not empty" >&2
    failed=1
  fi
  if [ "$out" != "-" ] && ! cmp "$out" "$WORK/out" >&2; then
    echo "FAIL (test_quote) $name: standard output differs from $out" >&2
    diff "$out" "$WORK/out" >&2
    failed=1
  fi
  if [ "$err" != "-" ] && ! diff <(printf '%s' "$err") "$WORK/err" >&2; then
    echo "FAIL (test_quote) $name: standard error differs (above: < expected, > got)" >&2
    failed=1
  fi
}

M=(autos.94 Tarn "Tern coupe")

# An estimated style whose code loses its suffix, the second of two entries with one id
# reached by its number, a shipping alternative, remaining options with their groups.
expect "choice 3 with an entry number" 0 "$EXP/t4_choice3.txt" '' -- \
  --quote "$FIX" "${M[@]}" @2 3 +@8 +SHIP
expect "choice 2, the style by its id, a typed option price" 0 "$EXP/t2_choice2.txt" '' -- \
  --quote "$FIX" "${M[@]}" T2 2 +PKG p:PKG=1500
# The first of the three printouts too: every byte as it always was.
expect "choice 1" 0 "$EXP/t2_choice1.txt" '' -- --quote "$FIX" "${M[@]}" T2 1 +PKG p:PKG=1500
# The engine's messages go to standard error as with --try; the quote is still written.
expect "messages on standard error" 0 - "Option #3 is required. (entry 3: 'AC' Air conditioning)
" -- --quote "$FIX" "${M[@]}" @2 1 +SUN
head -c 2 "$WORK/out" | cmp -s - <(printf '\n\n') || { echo "FAIL (test_quote) messages: no quote" >&2; failed=1; }

printf '%s' '  0 T2      E E   0      0      0
  1 T4-X    S S   0  17000  20000
  2 AC      O O   0    700    800
  3 SUN     O O   0    500    600
  4 PKG     O O   0   1000   1200
  5 MAT     O O   0     50     60
  6 SHIP    d d   0    450    500
  7 SUN     S O   0    650    750
style 17000 20000 shipping 400 400 options 650 750 total 18050 21150
' >"$WORK/try8"
expect "--try reaches the second SUN" 0 "$WORK/try8" '' -- --try "$FIX" "${M[@]}" @2 +@8
expect "--try: a typed style price by number" 0 - '' -- --try "$FIX" "${M[@]}" @1 p:@1=16000
grep -q '^style 13872 16000 ' "$WORK/out" || { echo "FAIL (test_quote) p:@1: $(tail -1 "$WORK/out")" >&2; failed=1; }

for cmd in --try --quote; do
  c=(); [ $cmd = --quote ] && c=(1)
  expect "$cmd: entry past the table" 2 - "vquote-check $cmd: action '+@9': there is no entry @9: the model has 8 entries
" -- $cmd "$FIX" "${M[@]}" T2 "${c[@]}" +@9
  expect "$cmd: style past the table" 2 - "vquote-check $cmd: there is no entry @99999999999: the model has 8 entries
" -- $cmd "$FIX" "${M[@]}" @99999999999 "${c[@]}"
  expect "$cmd: entry 0" 2 - - -- $cmd "$FIX" "${M[@]}" T2 "${c[@]}" -@0
  expect "$cmd: an option as the style" 2 - "vquote-check $cmd: entry @3 is an option, not a style
" -- $cmd "$FIX" "${M[@]}" @3 "${c[@]}"
  expect "$cmd: a style as an option" 2 - - -- $cmd "$FIX" "${M[@]}" T2 "${c[@]}" e:@2
  expect "$cmd: price of a style not chosen" 2 - - -- $cmd "$FIX" "${M[@]}" T2 "${c[@]}" p:@2=1
  expect "$cmd: bad price by number" 2 - - -- $cmd "$FIX" "${M[@]}" T2 "${c[@]}" p:@3=x
done

expect "choice 0" 2 - "vquote-check --quote: print choice '0' is not 1, 2 or 3
" -- --quote "$FIX" "${M[@]}" T2 0
expect "choice 4" 2 - - -- --quote "$FIX" "${M[@]}" T2 4
expect "choice not a number" 2 - - -- --quote "$FIX" "${M[@]}" T2 x
expect "no choice" 2 - - -- --quote "$FIX" "${M[@]}" T2
expect "unknown style" 2 - - -- --quote "$FIX" "${M[@]}" T9 1
expect "unknown action" 2 - - -- --quote "$FIX" "${M[@]}" T2 1 +NOPE
expect "missing folder" 2 - - -- --quote "$WORK/none" "${M[@]}" T2 1

# A full output device is an error, not a quote.
"$CHECK" --quote "$FIX" "${M[@]}" T2 3 >/dev/full 2>"$WORK/err"
rc=$?
if [ "$rc" != 2 ] || ! grep -q 'cannot write the quote' "$WORK/err"; then
  echo "FAIL (test_quote) /dev/full: status $rc, $(cat "$WORK/err")" >&2
  failed=1
fi

exit $failed
