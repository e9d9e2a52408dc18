# The deal worked backward at a real terminal: on the demo's Sorrel GL with the demo's deal
# lines, a target of 250.00 a month over 60 months solved for the cash down and taken with
# Enter gives a deal whose 60-month payment is at most 250.00 on the screen, on the deal sheet
# and on the customer's copy; the checker's --solve gives the same answer for the saved quote.
source "$(dirname "$0")/lib.sh" "$1"

vq_start "$SOURCE/demo"
vq_tomenu
vq_tomakes
vq_keys Enter
vq_wait "Esc/Left=previous menu"
vq_keys Enter
vq_wait "SELECT MODEL STYLE"
vq_keys Down Enter
vq_wait "SELECT OPTIONS"
vq_wait "Sorrel GL"

vq_keys M-d
vq_wait "THE DEAL"
vq_wait "F4=Target"
vq_keys F4
vq_wait "PAYMENT TARGET"
vq_type "250"
vq_keys F2 F2
vq_wait "60 months, finance"
vq_keys Enter
vq_wait "gives the 60-month payment"
down=$(vq_screen | sed -n 's/.*│ Cash down  *\([0-9,.]*\) │.*/\1/p')
[ -n "$down" ] || fail "no cash down beside the target: $(vq_screen)"
vq_keys Enter
vq_wait "Taken: cash down"
# At most 250.00 and above 0.00 down: the car costs more than 60 payments of 250.00.
cents() { tr -d ',.' <<<"$1" | sed 's/^0*//'; }
pay=$(vq_screen | sed -n "s/.*The deal's 60-month payment  *\([0-9,.]*\) │.*/\1/p")
[ -n "$pay" ] || fail "no payment beside the answer taken"
[ "$(cents "$pay")" -le 25000 ] || fail "the screen's 60-month payment $pay is above 250.00"
[ "$(cents "$down")" -gt 0 ] || fail "down $down: no down payment was needed"
vq_keys Enter
vq_wait_gone "PAYMENT TARGET"
vq_wait "Financed: down $down"

vq_keys F8
vq_wait "Printed to PRN"
vq_wait_file PRN "DEAL SHEET"
sheet=$(sed -n 's/^ *60  *\([0-9,.]*\) .*/\1/p' "$WORK/PRN" | head -n 1)
[ "$sheet" = "$pay" ] || fail "deal sheet: 60-month payment '$sheet', the screen $pay"
grep -q "^Cash down  *$down$" "$WORK/PRN" || fail "deal sheet: no cash down $down"
vq_keys Escape
vq_wait_gone "THE DEAL"
vq_wait "SELECT OPTIONS"

: >"$WORK/PRN"
vq_keys F8
vq_wait "SELECT PRINT OPTION"
vq_keys Down Down Down Enter
vq_wait "Save this quote. Reference"
vq_type "Ms Target"
vq_keys Enter
vq_wait "Customer's phone"
vq_keys Enter
vq_wait "Customer's e-mail"
vq_keys Enter
vq_wait "PDF copy: "
vq_wait_file PRN "PRICE QUOTATION"
copy=$(sed -n 's/^ *60 monthly payments at 5.90 % APR  *\([0-9,.]*\)$/\1/p' "$WORK/PRN")
[ "$copy" = "$pay" ] || fail "customer's copy: 60-month payment '$copy', the screen $pay: $(cat "$WORK/PRN")"
vq_keys Escape
vq_escape_to "Price a vehicle"
vq_keys C-F10
vq_ended

quote=$(ls "$WORK"/quotes/*.txt)
"$(dirname "$VQ")/vquote-check" --solve "$quote" "$WORK" --payment 250 --term 60 --finance --down >"$WORK/solved" ||
  fail "--solve failed"
expect="down: $(tr -d ',' <<<"$down")
payment 60: $(tr -d ',' <<<"$pay")"
[ "$(cat "$WORK/solved")" = "$expect" ] || fail "--solve: $(cat "$WORK/solved"), the screen: $expect"
echo "ok $NAME"
