# The deal screen from the demo's option screen: figures follow the typing, a non-number is
# refused, F8 prints the deal sheet, Esc keeps the deal for the quote, Alt-W saves it with the
# quote and Alt-O brings it back; the checker prints the saved deal's figures, and its deal
# sheet as F8 prints it for the quote opened, headed with the customer, the quote's number, the
# date, the desk's salesperson and the dealer.
source "$(dirname "$0")/lib.sh" "$1"
mkdir -p "$XDG_CONFIG_HOME/vquote"
echo "salesperson = Anna Berg" >"$XDG_CONFIG_HOME/vquote/desk.cfg"

vq_start "$SOURCE/demo"
vq_tomenu
vq_demooptions
vq_wait_at 8 46 "Alt-D=Deal"

vq_keys M-d
vq_wait "THE DEAL"
vq_wait_at 9 2 "List total     13,445.00"
vq_wait_at 9 29 "Tax 6.250 % on 13,595.00"
# Each key moves the figures, before Enter.
vq_type "12,000"
vq_wait_at 10 2 "Selling price     12,000"
vq_wait_at 9 29 "Tax 6.250 % on 12,150.00"
vq_wait_at 11 2 "Discount        1,445.00"
vq_keys Enter
vq_wait_at 10 2 "Selling price  12,000.00"
# A non-number is refused with a message, and the last value stands. (Enter moved on to the
# discount; the margin is no field.)
vq_keys Down
vq_type "five hundred"
vq_keys Enter
vq_wait "Not an amount: type dollars and cents, e.g. 16,800.00"
vq_keys Space
vq_wait_gone "Not an amount"
vq_wait_at 13 2 "Manufacturer rebate 0.00"
vq_type "500"
vq_keys Enter
vq_wait_at 10 29 "Cash price: fees 225.00, rebates 500.00"
# The APR (seven fields on): the payment grid follows each key, 0 % is A / n.
vq_keys Down Down Down Down Down Down Down
vq_wait_at 21 2 "APR %               5.90"
vq_type "0"
vq_wait_at 21 2 "APR %                  0"
vq_wait_at 12 29 "APR 0.00%"
vq_wait_at 13 29 " 36   346.79      0.06   291.23"
vq_type ".5"
vq_wait_at 12 29 "APR 0.50%"
vq_keys BSpace BSpace BSpace
vq_type "5.90"
vq_keys Enter
vq_wait_at 12 29 "APR 5.90%"

vq_keys F8
vq_wait "Printed to PRN"
vq_wait_file PRN "DEAL SHEET"
vq_wait_file PRN "Rebate: Manufacturer rebate (not off the taxed amount)"
grep -q '^Selling price  *12,000.00$' "$WORK/PRN" || fail "selling price missing from the deal sheet"
grep -q 'LEASE' "$WORK/PRN" || fail "lease missing from the deal sheet"
if grep -q 'Margin' "$WORK/PRN"; then fail "the deal sheet shows the dealer's margin"; fi
grep -q '^Quote not saved  *Date: 20[0-9-]*$' "$WORK/PRN" || fail "the unsaved quote's sheet: no head: $(head -n 8 "$WORK/PRN")"
grep -q '^ *Salesperson: Anna Berg$' "$WORK/PRN" || fail "the sheet names no salesperson"

vq_keys Escape
vq_wait_gone "THE DEAL"
vq_wait "SELECT OPTIONS"
vq_keys M-d
vq_wait "THE DEAL"
vq_wait_at 10 2 "Selling price  12,000.00"
vq_wait_at 13 2 "Manufacturer reba 500.00"
vq_keys Escape
vq_wait "SELECT OPTIONS"

# Alt-W saves the deal with the quote; Alt-O brings both back.
vq_keys M-w
vq_wait "Reference"
vq_type "Mr Adeyemi"
vq_keys Enter
vq_wait "Customer's phone"
vq_keys Enter
vq_wait "Customer's e-mail"
vq_keys Enter
vq_wait "Quote saved to quotes/"
file=$(ls "$WORK/quotes")
[ -n "$file" ] || fail "no quote file"
head -n 1 "$WORK/quotes/$file" | grep -qx "vquote saved quote 2" || fail "a quote with a deal is not format 2"
grep -qx "deal price: 13445.00 11750.00 12000.00" "$WORK/quotes/$file" || fail "deal not saved: $(cat "$WORK/quotes/$file")"
vq_keys Space
vq_escape_to "UP/Down=Select ENTER/Right=choice"
vq_keys M-o
vq_wait "SAVED QUOTES"
vq_wait "Mr Adeyemi"
vq_keys Enter
vq_wait "SELECT OPTIONS"
vq_keys M-d
vq_wait "THE DEAL"
vq_wait_at 10 2 "Selling price  12,000.00"
vq_wait_at 13 2 "Manufacturer reba 500.00"
vq_wait_at 10 29 "Cash price: fees 225.00, rebates 500.00"
: >"$WORK/PRN"
vq_keys F8
vq_wait "Printed to PRN"
vq_wait_file PRN "DEAL SHEET"
vq_keys Escape
vq_wait "SELECT OPTIONS"
vq_escape_to "Price a vehicle"
vq_keys C-F10
vq_ended

# The checker prints every figure of the saved deal.
"$(dirname "$VQ")/vquote-check" --deal-file "$WORK/quotes/$file" "$WORK" >"$WORK/figures" || fail "--deal-file failed"
grep -qx "selling price: 12000.00" "$WORK/figures" || fail "selling price: $(cat "$WORK/figures")"
grep -qx "tax: 759.38" "$WORK/figures" || fail "tax: $(cat "$WORK/figures")"
grep -qx "cash price: 12484.38" "$WORK/figures" || fail "cash price: $(cat "$WORK/figures")"
"$(dirname "$VQ")/vquote-check" --deal-sheet "$WORK/quotes/$file" "$WORK" >"$WORK/sheet" || fail "--deal-sheet failed"
cmp "$WORK/sheet" "$WORK/PRN" >&2 || { diff "$WORK/sheet" "$WORK/PRN" >&2; fail "--deal-sheet is not F8's sheet"; }
day=$(sed -n 's/^date: \(.\{10\}\).*/\1/p' "$WORK/quotes/$file")
for want in "^ *Harbour Motors$" "^Quote 1, version 1  *Date: $day$" "^Customer: Mr Adeyemi  *Salesperson: Anna Berg$"; do
  grep -q "$want" "$WORK/sheet" || fail "--deal-sheet: no '$want': $(head -n 8 "$WORK/sheet")"
done
# No deal, no sheet.
grep -v '^deal ' "$WORK/quotes/$file" >"$WORK/nodeal.txt"
"$(dirname "$VQ")/vquote-check" --deal-sheet "$WORK/nodeal.txt" "$WORK" >/dev/null 2>"$WORK/err"
[ $? = 2 ] || fail "--deal-sheet of a quote without a deal: not status 2"
grep -q "no deal in this quote" "$WORK/err" || fail "--deal-sheet without a deal: $(cat "$WORK/err")"
echo "ok $NAME"
