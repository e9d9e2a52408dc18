# The small catalogue written from docs/catalogue.md alone: the checker passes it, and it prices
# as the guide says (estimated invoices from a whole and a tenths percentage, a class
# requirement that also drops the package later, a conditional price, a block inside the make
# file found by its position, a footer ended by "@e").
# Usage: bash test_guide_example.sh <path to vquote>   (vquote-check lies next to it)
source "$(dirname "$0")/checklib.sh" "$1"
DIR=$FIX/guide_example
P=(vans.94 Ostra "Pelican van")

run "$DIR"
expect_rc 0 "checker"
expect_out "no problems in 1 make file and 2 models" "checker"

run --quote "$DIR" "${P[@]}" PP 2 +AT4 +TOWPKG +#30
expect_rc 0 "quote"
cmp -s "$DIR/expected/pelican_pp_2.txt" "$WORK/out" ||
  { diff "$DIR/expected/pelican_pp_2.txt" "$WORK/out" >&2; fail "quote differs from expected/pelican_pp_2.txt"; }
[ ! -s "$WORK/err" ] || fail "quote: messages $(cat "$WORK/err")"

# totals ACTIONS... -> the --try totals line, and the messages on standard error
totals() {
  run --try "$DIR" "${P[@]}" PP "$@"
  expect_rc 0 "--try $*"
  tail -n 1 "$WORK/out"
}
check() {  # name, wanted totals line, wanted stderr, actions...
  local name=$1 want=$2 werr=$3
  shift 3
  local got
  got=$(totals "$@")
  [ "$got" = "$want" ] || fail "$name: totals '$got', wanted '$want'"
  [ "$(cat "$WORK/err")" = "$werr" ] || fail "$name: messages '$(cat "$WORK/err")', wanted '$werr'"
}
cls="At least one option in class 'n' is required."
check "package without a class member" \
  "style 13900 15800 shipping 450 450 options 0 0 total 14350 16250" "$cls" +TOWPKG
check "alloys alone at their own price" \
  "style 13900 15800 shipping 450 450 options 300 350 total 14650 16600" "" +#30
check "alloys cheaper with the package; automatic estimated at 88 %" \
  "style 13900 15800 shipping 450 450 options 1160 1335 total 15510 17585" "" +AT4 +TOWPKG +#30
check "removing the only class member drops the package and its price" \
  "style 13900 15800 shipping 450 450 options 300 350 total 14650 16600" "$cls" +AT4 +TOWPKG +#30 -AT4

# The Heron's block stands in the make file: its header, 87.5 % and shipping are read only when
# the position names the block's first line.
run --try "$DIR" vans.94 Ostra "Heron wagon" HW5GL +ROOF
expect_rc 0 "Heron"
[ "$(tail -n 1 "$WORK/out")" = "style 12163 13900 shipping 400 400 options 95 110 total 12658 14410" ] ||
  fail "Heron: $(tail -n 1 "$WORK/out")"
run --quote "$DIR" vans.94 Ostra "Heron wagon" HW5 1
grep -q '^\*   Ostra Heron 1994  ' "$WORK/out" || fail "Heron: no header in the quote"
exit 0
