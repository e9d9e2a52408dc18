# vquote-check --try on a small catalogue: the exact entry and totals lines, the engine's
# messages on standard error, and exit status 2 for every kind of bad argument.
# Usage: bash test_try.sh <path to vquote>   (vquote-check lies next to it)
set -u
CHECK=$(cd "$(dirname "$1")" && pwd)/vquote-check
SOURCE=${VQ_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
FIX=$SOURCE/tests/e2e/fixtures/try_basic
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vq-try.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
[ -x "$CHECK" ] || { echo "FAIL (test_try): no $CHECK" >&2; exit 1; }

failed=0
# expect NAME STATUS STDOUT STDERR -- ARG...
expect() {
  local name=$1 status=$2 out=$3 err=$4
  shift 5
  "$CHECK" --try "$@" >"$WORK/out" 2>"$WORK/err"
  local rc=$?
  if [ "$rc" != "$status" ]; then
    echo "FAIL (test_try) $name: status $rc, expected $status" >&2
    cat "$WORK/err" >&2
    failed=1
  fi
  if [ "$out" != "-" ] && ! diff <(printf '%s' "$out") "$WORK/out" >&2; then
    echo "FAIL (test_try) $name: standard output differs (above: < expected, > got)" >&2
    failed=1
  fi
  if [ "$err" != "-" ] && ! diff <(printf '%s' "$err") "$WORK/err" >&2; then
    echo "FAIL (test_try) $name: standard error differs (above: < expected, > got)" >&2
    failed=1
  fi
}

M=(autos.94 Tarn "Tern coupe")

expect "start of option selection" 0 \
'  0 T2      E E   0      0      0
  1 T4      S S   0  17000  20000
  2 AC      O O   0    700    800
  3 SUN     O O   0    500    600
  4 PKG     O O   0   1000   1200
  5 SHIP    d d   0    450    500
style 17000 20000 shipping 400 400 options 0 0 total 17400 20400
' '' -- "$FIX" "${M[@]}" T4

# SUN needs AC; the style reprices SUN; a typed style price is its base price.
expect "requirement, shipping and a typed style price" 0 \
'  0 T2      E E   0      0      0
  1 T4      S S   0  17850  21000
  2 AC      S O   0    700    800
  3 SUN     S O   0    500    600
  4 PKG     O O   0   1000   1200
  5 SHIP    D d   0    450    500
style 17850 21000 shipping 450 500 options 1200 1400 total 19500 22900
' "Option #3 is required. (entry 3: 'AC' Air conditioning)
" -- "$FIX" "${M[@]}" T4 +SUN +AC +SUN +SHIP p:T4=21000

# The package selects and reprices SUN; a typed option price is hand-set; the other style
# includes AC and leaves SUN at its own price.
expect "package, typed option price, removal of what is not selected" 0 \
'  0 T2      S S   0  13000  15000
  1 T4      E E   0      0      0
  2 AC      I I   0    700    800
  3 SUN     s O   5      0      0
  4 PKG     S O   0   1000   1200
  5 SHIP    d d 999    540    600
style 13000 15000 shipping 400 400 options 1000 1200 total 14400 16600
' 'Option not selected
' -- "$FIX" "${M[@]}" T2 =PKG -AC p:SHIP=600

# The package's "s" takes SUN over from its hand setting; once the package is excluded by
# hand, SUN is back to its base status.
expect "Enter twice and hand settings" 0 \
'  0 T2      S S   0  13000  15000
  1 T4      E E   0      0      0
  2 AC      i I 999    700    800
  3 SUN     O O   0    600    700
  4 PKG     e O 999   1000   1200
  5 SHIP    d d   0    450    500
style 13000 15000 shipping 400 400 options 0 0 total 13400 15400
' '' -- "$FIX" "${M[@]}" T2 =SUN =SUN s:SUN +PKG e:PKG i:AC

expect "unknown option id" 2 '' \
"vquote-check --try: action '+NOPE': no option has the id 'NOPE'
" -- "$FIX" "${M[@]}" T4 +AC +NOPE
expect "a style id is no option id" 2 '' - -- "$FIX" "${M[@]}" T4 +T2
expect "price of a style not chosen" 2 '' - -- "$FIX" "${M[@]}" T4 p:T2=100
expect "malformed action" 2 '' - -- "$FIX" "${M[@]}" T4 x:AC
expect "price not a number" 2 '' \
"vquote-check --try: action 'p:AC=12x': the price must be a whole number of at most 9 characters
" -- "$FIX" "${M[@]}" T4 p:AC=12x
expect "price without =" 2 '' - -- "$FIX" "${M[@]}" T4 p:AC
expect "action without id" 2 '' - -- "$FIX" "${M[@]}" T4 +
expect "unknown style" 2 '' \
"vquote-check --try: model \"Tern coupe\" has no style with the id 'T9'
" -- "$FIX" "${M[@]}" T9
expect "unknown model" 2 '' - -- "$FIX" autos.94 Tarn Tern T4
expect "unknown make" 2 '' - -- "$FIX" autos.94 Tern "Tern coupe" T4
expect "missing make file" 2 '' - -- "$FIX" cars.94 Tarn "Tern coupe" T4
expect "folder without configuration" 2 '' - -- "$WORK" "${M[@]}" T4
expect "missing folder" 2 '' - -- "$WORK/none" "${M[@]}" T4
expect "too few arguments" 2 '' - -- "$FIX" "${M[@]}"

exit $failed
