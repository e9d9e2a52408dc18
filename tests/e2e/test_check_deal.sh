# vquote-check on the deal lines of the configuration: each bad value told at its file and line.
source "$(dirname "$0")/checklib.sh" "$1"

C="$WORK/cat"
mkdir "$C"
printf 'D;Price a vehicle;p;\nM;Autos;autos;\nFC;VQ_conf.txt;\n' >"$C/config.94"
printf '#1;Tinted glass\n' >"$C/option.94"
printf ' A logo\n' >"$C/VQ_logo.dat"
printf 'Help.\n' >"$C/VQ_help.txt"
printf 'Tarn\n A;AX;10;0\n' >"$C/autos.94"
printf 'Tarn A.\n\n>S\nA1;O;1000;1200;Sedan\n>O\n' >"$C/AXS"
printf '%s\n' 'X;tax;6.25;' 'X;fee;Documentation fee;150.00;taxed;capitalised;' 'X;residual;36;58;' >"$C/VQ_conf.txt"
run "$C"
expect_rc 0 "good deal lines"

printf '%s\n' 'X;tax;six;' 'X;fee;Documentation fee;' 'X;residual;36;104;' 'X;apr;5.90;' >"$C/VQ_conf.txt"
run "$C"
expect_rc 1 "bad deal lines"
expect_out 'VQ_conf.txt:1: tax rate "six" is no number of at most 3 decimals up to 99.999: ignored
VQ_conf.txt:2: fee '"'"'Documentation fee'"'"' has no amount (X;fee;name;amount;taxed;capitalised;): ignored
VQ_conf.txt:3: residual 104 % is above 100 %: ignored
3 problems in 1 make file and 1 model' "bad deal lines"

# --deal-file: the worked example of the README, saved with a quote of a car listed at 17,310.
printf 'Tarn A.\n\n>S\nA1;O;15500;17310;Sedan\n>O\n' >"$C/AXS"
cp "$FIX/deal_quote/worked.txt" "$WORK/deal.txt"
run --deal-file "$WORK/deal.txt" "$C"
expect_rc 0 "--deal-file"
for want in "taxable amount: 11950.00" "tax: 746.88" "cash price: 17271.88" "amount financed: 9271.88" \
  "payment 36: 281.65" "payment 48: 217.33" "payment 60: 178.82" "payment 72: 153.22" "payment 84: 135.00" \
  "finance charge 36: 867.52"; do
  grep -qxF "$want" "$WORK/out" || fail "--deal-file: no line '$want' in: $(cat "$WORK/out")"
done
# Every line is one name and its value; "finance" and "lease", where there is none, say why.
bad=$(grep -vE '^[^:]+: [^ :]+$' "$WORK/out" | grep -vE '^(finance|lease): [A-Z]')
[ -z "$bad" ] || fail "--deal-file: lines not 'name: value': $bad"

# A quote without a deal says so.
grep -v '^deal ' "$WORK/deal.txt" | sed 's/saved quote 2/saved quote 1/' >"$WORK/nodeal.txt"
run --deal-file "$WORK/nodeal.txt" "$C"
expect_rc 2 "--deal-file without a deal"
grep -q "no deal in this quote" "$WORK/err" || fail "--deal-file without a deal: $(cat "$WORK/err")"

# Down and trade leave this one's lease below its residual: no lease figure, and why.
run --deal-file "$WORK/deal.txt" "$C"
grep -qxF "lease: Lease not possible: the reduction leaves 9,145.00, below the residual 10,039.80" "$WORK/out" ||
  fail "--deal-file: no lease sentence in: $(cat "$WORK/out")"
grep -q "^lease payment:" "$WORK/out" && fail "--deal-file: a lease payment below the residual"

# Saved deals of the three kinds that meant nothing: a cash down above the cash price, a lease
# below its residual, a discount kept over a list that fell. No figure shown is negative.
sed 's/^deal trade: .*/deal trade: 0.00 0.00 30000.00/' "$WORK/deal.txt" >"$WORK/down.txt"
sed 's/^totals: .*/totals: 15575 17385/; s/^deal price: .*/deal price: 17385.00 15575.00 0.00/' "$WORK/deal.txt" \
  >"$WORK/discount.txt"
figures='^(selling price|cash price|amount financed|payment [0-9]+|total of payments [0-9]+|box payment [0-9 a-z]+|gross capitalised cost|adjusted capitalised cost|depreciation|rent charge|base payment|lease payment|drive-off): '
for f in down deal discount; do
  run --deal-file "$WORK/$f.txt" "$C"
  [ "$rc" -le 1 ] || fail "--deal-file $f: status $rc: $(cat "$WORK/err")"
  neg=$(grep -E "$figures-" "$WORK/out")
  [ -z "$neg" ] || fail "--deal-file $f: negative figures: $neg"
  run --customer-copy "$WORK/$f.txt" "$C"
  [ "$rc" -le 1 ] || fail "--customer-copy $f: status $rc: $(cat "$WORK/err")"
  neg=$(grep -E '^ *(Selling price|Cash price|Amount financed|[0-9]+ months|Capitalised cost|Due at signing|First payment) .* -[0-9]' "$WORK/out")
  [ -z "$neg" ] || fail "--customer-copy $f: negative figures: $neg"
done
run --deal-file "$WORK/down.txt" "$C"
grep -qxF "finance: Cash down above the cash price less the trade-in: at most 17,584.38" "$WORK/out" ||
  fail "--deal-file down: $(cat "$WORK/out")"
run --customer-copy "$WORK/down.txt" "$C"
grep -qF "  Cash down above the cash price less the trade-in: at most 17,584.38" "$WORK/out" ||
  fail "--customer-copy down: $(cat "$WORK/out")"
grep -q "months at" "$WORK/out" && fail "--customer-copy down: a finance payment: $(cat "$WORK/out")"
run --customer-copy "$WORK/deal.txt" "$C"
grep -qxF "  Lease not possible: the reduction leaves 9,145.00, below the residual" "$WORK/out" ||
  fail "--customer-copy lease: $(cat "$WORK/out")"
run --deal-file "$WORK/discount.txt" "$C"
expect_rc 1 "--deal-file discount (the list fell)"
grep -qxF "selling price: 0.00" "$WORK/out" || fail "--deal-file discount: $(cat "$WORK/out")"

# --compare of two quotes with deals: the cash price and every payment after the totals, the
# figures --deal-file gives for each file; they differ, so status 1. Without a deal: blanks.
# Both are the README's lease: 1,000.00 down, no trade.
sed 's/^deal trade: .*/deal trade: 0.00 0.00 1000.00/' "$WORK/deal.txt" >"$WORK/lease.txt"
sed 's/^deal price: .*/deal price: 17310.00 15500.00 16500.00/; s/^reference: .*/reference: Lower price/' \
  "$WORK/lease.txt" >"$WORK/deal2.txt"
cp "$WORK/lease.txt" "$WORK/deal.txt"
(cd "$C" && "$CHECK" --compare "$WORK/deal.txt" "$WORK/deal2.txt" >"$WORK/cmp" 2>"$WORK/err")
expect_eq "$?" 1 "--compare of two deals"
# The cells of one row of the comparison, as "a b", without separators or marks.
cells() { grep "^$1  " "$WORK/cmp" | cut -c22- | tr -d '*,' | sed 's/^ *//; s/  */ /g'; }
k=0
for f in deal.txt deal2.txt; do
  k=$((k + 1))
  run --deal-file "$WORK/$f" "$C"
  expect_rc 0 "--deal-file $f"
  value() { sed -n "s/^$1: //p" "$WORK/out"; }
  for row in "Cash price:cash price" "Finance 36 months:payment 36" "Finance 60 months:payment 60" \
    "Finance 84 months:payment 84" "Lease $(value "lease term") months:lease payment"; do
    have=$(cells "${row%%:*}" | cut -d' ' -f"$k")
    expect_eq "$have" "$(value "${row#*:}")" "--compare $f ${row%%:*}"
  done
done
# The second quote's payments marked after them, the first's, which it is set against, never.
expect_eq "$(grep '^Finance 48 months' "$WORK/cmp")" "Finance 48 months             388.72         381.25*" "--compare marks"
grep -q '^[^*]\{21\} *[^ *]*\*' "$WORK/cmp" && fail "--compare: a cell of the first column marked: $(cat "$WORK/cmp")"
(cd "$C" && "$CHECK" --compare "$WORK/deal.txt" "$WORK/nodeal.txt" >"$WORK/cmp" 2>"$WORK/err")
expect_eq "$?" 1 "--compare of a deal and no deal"
expect_eq "$(grep '^Cash price' "$WORK/cmp")" "Cash price                 17,584.38 *" "--compare without a deal"
# A lease that is none is no payment in its cell.
(cd "$C" && "$CHECK" --compare "$WORK/down.txt" "$WORK/deal.txt" >"$WORK/cmp" 2>"$WORK/err")
expect_eq "$(grep '^Lease 36 months' "$WORK/cmp")" "Lease 36 months         not possible         249.74*" "--compare, no lease"
expect_eq "$(grep '^Finance 36 months' "$WORK/cmp")" "Finance 36 months         no payment         503.78*" "--compare, no finance"
