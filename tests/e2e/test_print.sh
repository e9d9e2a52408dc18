# F8 on the option screen: the print menu over the list, each of its items, Esc, and the
# printer file read back; vquote-check --quote gives the same bytes for the same session.
source "$(dirname "$0")/lib.sh" "$1"
CHECK=$(dirname "$VQ")/vquote-check
FIX=$E2E/fixtures/quote_basic

vq_start quote_basic
vq_tomenu
vq_keys Enter
vq_wait_at 0 25 "SELECT MAKE AND MODEL  1994"
vq_keys Enter
vq_wait "Esc/Left=previous menu   F7=Dealer"
vq_keys Enter
vq_wait_at 0 30 "SELECT MODEL STYLE"
vq_keys Enter
vq_wait "PRICE SUMMARY"

# Add the package: step down to its line, then "+".
row=$(vq_screen | grep -n "Comfort package" | head -1 | cut -d: -f1)
[ -n "$row" ] || fail "no package line on the option screen"
for ((i = 10; i < row - 1; i++)); do vq_keys Down; done
vq_keys +
vq_wait_at 5 60 "   1000     1200"

# print N KEY...: F8, the keys, then wait until the menu has gone.
print() {
  vq_keys F8
  vq_wait "SELECT PRINT OPTION"
  expect_eq "$(vq_at 14 17 40)" "Print with Selected Options             " "item 1"
  expect_eq "$(vq_at 17 17 15)" "Customer's Copy" "item 4"
  expect_eq "$(vq_at 18 17 4)" "Exit" "item 5"
  vq_keys "$@"
  vq_wait_gone "SELECT PRINT OPTION"
}

before=$(vq_screen)
print Escape
expect_eq "$(vq_screen)" "$before" "the screen after Esc"
print Down Down Down Down Enter
print BSpace
[ ! -s "$WORK/printer.txt" ] || fail "Esc, Exit or Backspace printed something"

print Enter
vq_wait_at 23 3 "Printed to printer.txt"
print Down Enter
print Down Down Enter
# The confirmation stands in the message rows, over a screen otherwise as it was.
vq_wait_at 23 3 "Printed to printer.txt"
expect_eq "$(vq_screen | head -23)" "$(echo "$before" | head -23)" "the screen after printing"

for c in 1 2 3; do "$CHECK" --quote "$FIX" autos.94 Tarn "Tern coupe" T2 $c +PKG; done >"$WORK/expected" \
  || fail "vquote-check --quote failed"
for ((i = 0; i < 200; i++)); do
  cmp -s "$WORK/expected" "$WORK/printer.txt" && break
  sleep 0.05
done
cmp "$WORK/expected" "$WORK/printer.txt" >&2 || { diff "$WORK/expected" "$WORK/printer.txt" >&2; fail "printer file differs from --quote"; }

vq_leave_unsaved
vq_wait_at 0 30 "SELECT MODEL STYLE"
echo "ok $NAME"
