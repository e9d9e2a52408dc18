# The deal on the customer's copy, at a real terminal: Alt-D, a selling price and a rebate typed,
# Esc, then F8's customer's copy prints the deal's figures and writes them into the PDF too; the
# dealer's invoice total and margin are on neither, and the checker's copy of the saved quote is
# the printout.
# Usage: bash test_copy_deal.sh <path to vquote>
source "$(dirname "$0")/lib.sh" "$1"
command -v pdftotext >/dev/null || fail "poppler-utils missing (tools/deps.sh)"

vq_start "$SOURCE/demo"
vq_tomenu
vq_demooptions
vq_wait_at 8 46 "Alt-D=Deal"

vq_keys M-d
vq_wait "THE DEAL"
vq_type "12,000"
vq_keys Enter
vq_wait_at 10 2 "Selling price  12,000.00"
vq_keys Down
vq_wait_at 13 2 "Manufacturer rebate 0.00"
vq_type "500"
vq_keys Enter
vq_wait_at 10 29 "Cash price: fees 225.00, rebates 500.00"
vq_keys Escape
vq_wait_gone "THE DEAL"
vq_wait "SELECT OPTIONS"

vq_keys F8
vq_wait "SELECT PRINT OPTION"
vq_keys Down Down Down Enter
vq_wait "Save this quote. Reference"
vq_type "Ms Okonjo"
vq_keys Enter
vq_wait "Customer's phone"
vq_keys Enter
vq_wait "Customer's e-mail"
vq_keys Enter
vq_wait "PDF copy: "
vq_wait_file PRN "PRICE QUOTATION"

quote=$(ls "$WORK"/quotes/*.txt)
pdf=${quote%.txt}.pdf
pdftotext -layout "$pdf" "$WORK/pdf.txt" || fail "pdftotext cannot read the PDF"
grep -q '^  Selling price  *12,000.00$' "$WORK/PRN" || fail "printout: no selling price line: $(cat "$WORK/PRN")"
grep -q '^  Rebate: Manufacturer rebate  *-500.00$' "$WORK/PRN" || fail "printout: no rebate line"
# The checker's copy of the saved quote is the printout, deal and all, byte for byte.
(cd "$WORK" && "$(dirname "$VQ")/vquote-check" --customer-copy "$quote" . >"$WORK/copy.want") ||
  fail "--customer-copy: status $?"
cmp "$WORK/copy.want" "$WORK/PRN" >&2 || { diff "$WORK/copy.want" "$WORK/PRN" >&2; fail "printout differs"; }
# The figures the deal screen and the checker give for this deal.
"$(dirname "$VQ")/vquote-check" --deal-file "$quote" "$WORK" >"$WORK/figures" || fail "--deal-file failed"
for n in discount tax "cash price" "amount financed" "payment 36" "payment 84" "lease payment" "drive-off"; do
  v=$(grep "^$n: " "$WORK/figures" | sed 's/^[^:]*: //')
  [ -n "$v" ] || fail "--deal-file gives no '$n'"
  case $v in ?????????*) fail "'$n' $v: wider than the test formats" ;; ?????.??) v="${v:0:2},${v:2}" ;; ????.??) v="${v:0:1},${v:1}" ;; esac
  for f in PRN pdf.txt; do grep -qF -- "$v" "$WORK/$f" || fail "$f: $n $v missing"; done
done
for t in "Tax 6.250 % on 12,150.00" "12,484.38" "36 monthly payments at 5.90 % APR" "Due at signing" "Ms Okonjo" \
  "Quote 1, version 1" "Gross capitalised cost" "Adjusted capitalised cost" "Finance charge" \
  "Payments are estimates, subject to credit approval." "Taxes, title, license and dealer preparation are not included."; do
  for f in PRN pdf.txt; do grep -qF -- "$t" "$WORK/$f" || fail "$f: '$t' missing"; done
done
for f in PRN pdf.txt; do
  grep -qF "11,750.00" "$WORK/$f" && fail "$f: the invoice total"
  grep -qiF "margin" "$WORK/$f" && fail "$f: the margin"
  grep -qF '*' "$WORK/$f" && fail "$f: an estimate mark"
done
vq_keys Escape
vq_escape_to "Price a vehicle"
vq_keys C-F10
vq_ended
echo "ok $NAME"
