# vquote-check --customer-copy: a saved quote of ten options from the demo as text and as PDF.
# Every chosen option's list price and the list total are in both (pdftotext for the PDF), no
# invoice figure and no '*' in either; one valid Letter page, A4 when the configuration says so;
# a copy too long for a page carries on on a numbered second one.
# Usage: bash test_check_copy.sh <path to vquote>
source "$(dirname "$0")/checklib.sh" "$1"
command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null || fail "poppler-utils missing (tools/deps.sh)"

cp -r "$SOURCE/demo" "$WORK/cat"
rm -rf "$WORK/cat/PRN" "$WORK/cat/quotes"
CHOICES=(+E57 +AT4 +TOWPKG +HDSUSP +#60 +#61 +#62 +#70 +#1 +#8)
"$CHECK" --try "$WORK/cat" fleet.94 Marwick "Tallis pickup" TR2SL "${CHOICES[@]}" >"$WORK/try" 2>/dev/null ||
  fail "--try on the demo"
{
  echo "vquote saved quote 2"
  echo "reference: Dana O'Brien"
  echo "date: 2027-01-02 10:00"
  echo "make file: fleet.94"
  echo "make: Marwick"
  echo "model: Tallis pickup"
  echo "style: TR2SL"
  for c in "${CHOICES[@]}"; do echo "choice: $c"; done
  echo "totals: $(tail -n 1 "$WORK/try" | awk '{print $(NF-1), $NF}')"
  echo "number: 12"
  echo "colour: Harbour blue"
  echo "end"
} >"$WORK/q.txt"

run --customer-copy "$WORK/q.txt" "$WORK/cat" --pdf "$WORK/q.pdf"
expect_rc 0 "--customer-copy"
[ -s "$WORK/err" ] && fail "unexpected messages: $(cat "$WORK/err")"
cp "$WORK/out" "$WORK/copy.txt"
# No font found (an empty font configuration): no PDF, and which font is missing.
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$WORK/nofonts.conf"
FONTCONFIG_FILE="$WORK/nofonts.conf" run --customer-copy "$WORK/q.txt" "$WORK/cat" --pdf "$WORK/none.pdf"
expect_rc 2 "--customer-copy without a font"
grep -qF 'no font "Sans 9" found' "$WORK/err" || fail "without a font: $(cat "$WORK/err")"
[ -e "$WORK/none.pdf" ] && fail "a PDF made without a font"
pdftotext -layout "$WORK/q.pdf" "$WORK/pdf.txt" || fail "pdftotext cannot read the PDF"
info=$(pdfinfo "$WORK/q.pdf") || fail "pdfinfo: not a valid PDF"
grep -q "^Pages: *1$" <<<"$info" || fail "ten options do not keep to one page: $info"
grep -q "^Page size: *612 x 792 pts" <<<"$info" || fail "not Letter: $info"

money() { printf "%'d.00" "$1"; }  # as the copy writes amounts
export LC_NUMERIC=en_US.UTF-8
[ "$(money 12345)" = "12,345.00" ] || money() {
  local n=$1 s=""
  while [ ${#n} -gt 3 ]; do s=",${n: -3}$s"; n=${n:0:${#n}-3}; done
  echo "$n$s.00"
}

# The chosen entries' invoice and list prices, and the totals, from --try.
read -r _ scost slist _ shcost shlist _ ocost olist _ tcost tlist < <(tail -n 1 "$WORK/try")
lists=("$slist" "$olist" "$tlist" "$shlist")
invoices=("$ocost" "$tcost")
while read -r _ id st _ _ cost list; do
  case $st in S | s) ;; *) continue ;; esac
  [ "$list" -gt 0 ] && lists+=("$list")
  invoices+=("${cost%\*}")
done < <(sed '$d' "$WORK/try" | awk 'NF == 7')
[ ${#lists[@]} -ge 14 ] || fail "fewer list prices than the quote has: ${lists[*]}"
# Every list price and none of the invoice figures in each of the files given.
holds() {
for f in "$@"; do
  for l in "${lists[@]}"; do grep -qF -- "$(money "$l")" "$WORK/$f" || fail "$f: list price $(money "$l") missing"; done
  for c in "${invoices[@]}"; do
    # An invoice equal to a list price on the copy cannot be told from it.
    printf '%s\n' "${lists[@]}" | grep -qx -- "$c" && continue
    # Whole: the lease's 18,745.00 is no invoice figure 745.00.
    m=$(money "$c")
    grep -qE -- "(^|[^0-9,.])${m//./\\.}([^0-9]|$)" "$WORK/$f" && fail "$f: invoice figure $m"
    # As a number of its own: a deal's amounts (3,198.43) hold runs of digits of every kind.
    grep -qE -- "(^|[^0-9,.])$c([^0-9,.]|$)" "$WORK/$f" && fail "$f: invoice figure $c"
  done
  grep -qF '*' "$WORK/$f" && fail "$f: an estimate mark"
  for t in "Marwick" "Tallis pickup" "Dana O'Brien" "Harbour blue" "Harbour Motors" "Trailer towing package"; do
    grep -qF -- "$t" "$WORK/$f" || fail "$f: '$t' missing"
  done
done
}
holds copy.txt pdf.txt
# The package's members are named under it in both.
grep -A2 "Trailer towing package" "$WORK/copy.txt" | grep -q "^     .*included$" || fail "package members not under it"

# The same quote with a deal: every figure of the deal the customer is told, in both, still on
# one page; the dealer's margin nowhere.
sed '/^end$/d' "$WORK/q.txt" >"$WORK/qd.txt"
cat >>"$WORK/qd.txt" <<QUOTE
deal price: $tlist.00 $tcost.00 $((tlist - 811)).00
deal rebate: 750.00 notaxcredit Manufacturer rebate
deal rebate: 0.00 notaxcredit Loyalty
deal trade: 6400.00 2150.50 2500.00
deal fee: 150.00 taxed capitalised Documentation fee
deal fee: 75.00 untaxed signing Title and registration
deal finance: 6.250 tradecredit 5.90 2000.00 3000.00 5000.00 36 48 60 72 84
deal lease: 36 58.00 factor 0.002500 695.00 capitalised 350.00 payment
end
QUOTE
run --customer-copy "$WORK/qd.txt" "$WORK/cat" --pdf "$WORK/qd.pdf"
expect_rc 0 "--customer-copy with a deal"
cp "$WORK/out" "$WORK/dcopy.txt"
pdftotext -layout "$WORK/qd.pdf" "$WORK/dpdf.txt" || fail "pdftotext cannot read the PDF with a deal"
# The whole lease and every term as a customer checks them take a second page; it is headed
# with the quote as the first is.
pages=$(pdfinfo "$WORK/qd.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" -le 2 ] || fail "ten options and a deal take $pages pages"
for p in $(seq 1 "$pages"); do
  head=$(pdftotext -f "$p" -l "$p" -layout "$WORK/qd.pdf" - | head -n 1)
  grep -qF "Harbour Motors · Quote 12, version 1 · Dana O'Brien · 2027-01-02" <<<"$head" ||
    fail "page $p of the deal's copy names no quote: $head"
done
run --deal-file "$WORK/qd.txt" "$WORK/cat"
expect_rc 0 "--deal-file"
fig() { grep "^$1: " "$WORK/out" | sed 's/^[^:]*: //'; }
cents() { # 12345.60 -> 12,345.60
  local n=${1%.*} s=""
  while [ ${#n} -gt 3 ]; do s=",${n: -3}$s"; n=${n:0:${#n}-3}; done
  echo "$n$s.${1#*.}"
}
figures=()
for n in "selling price" discount "rebate Manufacturer rebate" "fee Documentation fee" "fee Title and registration" \
  "taxable amount" tax "cash price" "trade allowance" "trade payoff" "cash down" "amount financed" \
  "payment 36" "payment 48" "payment 60" "payment 72" "payment 84" "lease payment" "adjusted capitalised cost" \
  residual "drive-off" "fees at signing" "tax at signing" "security deposit" "gross capitalised cost" \
  "capitalised cost reduction" "lease total of payments" "total of payments 36" "finance charge 36" \
  "total of payments 84" "finance charge 84" depreciation "rent charge" "base payment" "payment tax"; do
  v=$(fig "$n")
  [ -n "$v" ] || fail "--deal-file gives no '$n'"
  figures+=("$(cents "$v")")
done
holds dcopy.txt dpdf.txt
for f in dcopy.txt dpdf.txt; do
  for v in "${figures[@]}"; do grep -qF -- "$v" "$WORK/$f" || fail "$f: deal figure $v missing"; done
  m=$(fig margin)
  grep -qF -- "$(cents "$m")" "$WORK/$f" && fail "$f: the margin $m"
  grep -qE -- "(^|[^0-9,.])${m%.00}([^0-9,.]|$)" "$WORK/$f" && fail "$f: the margin $m"
  grep -q "Loyalty" "$WORK/$f" && fail "$f: a rebate of nothing"
  # The dealership's disclaimer under the deal, then the catalogue's footers, kept.
  said=$(grep -n "Payments are estimates, subject to credit approval." "$WORK/$f" | cut -d: -f1)
  foot=$(grep -n "Taxes, title, license and dealer preparation are not included." "$WORK/$f" | cut -d: -f1)
  last=$(grep -n "Due at signing" "$WORK/$f" | tail -n 1 | cut -d: -f1)
  [ -n "$said" ] && [ -n "$foot" ] && [ "$said" -lt "$foot" ] && [ "$last" -lt "$said" ] ||
    fail "$f: the disclaimer ($said) under the deal ($last), the footers ($foot) after it"
done

# A4 from the configuration.
echo "CP;A4;" >>"$WORK/cat/VQ_conf.txt"
run --customer-copy "$WORK/q.txt" "$WORK/cat" --pdf "$WORK/a4.pdf"
expect_rc 0 "--customer-copy on A4"
pdfinfo "$WORK/a4.pdf" | grep -q "^Page size: *595.* x 841.* pts (A4)" || fail "CP;A4; gives no A4 page: $(pdfinfo "$WORK/a4.pdf")"

# Forty options and the footers: a second page, numbered, carrying on with the rest.
mkdir "$WORK/long"
{
  echo "D;Price a vehicle;p;"
  echo "M;Autos;autos;"
  echo "ms;3000;"
  for i in $(seq 0 24); do echo "f$i;Footer line $i of the long quote;"; done
} >"$WORK/long/config.94"
printf 'Tarn;Tarn Motors\n Long sedan;LONG4;12;0\n*eof\n' >"$WORK/long/autos.94"
printf '#1;Air conditioning\n' >"$WORK/long/option.94"
{
  printf '>HTarn Long 1994\n>s300;\n>S\nL4;O;10000;12000;Long 4-door sedan\n>O\n'
  for i in $(seq 1 40); do echo "O$i;O;$((100 + i));$((200 + i));Option number $i"; done
} >"$WORK/long/LONG4S"
{
  printf 'vquote saved quote 2\nreference: Long\ndate: 2027-01-02 10:00\nmake file: autos.94\n'
  printf 'make: Tarn\nmodel: Long sedan\nstyle: L4\n'
  for i in $(seq 1 40); do echo "choice: +O$i"; done
  printf 'totals: 0 0\nnumber: 3\nend\n'
} >"$WORK/long.txt"
run --customer-copy "$WORK/long.txt" "$WORK/long" --pdf "$WORK/long.pdf"
expect_rc 1 "--customer-copy of the long quote (its totals changed)"
pdfinfo "$WORK/long.pdf" | grep -q "^Pages: *2$" || fail "the long copy is not two pages"
pdftotext -f 2 -l 2 -layout "$WORK/long.pdf" "$WORK/p2.txt"
grep -q "Page 2 of 2" "$WORK/p2.txt" || fail "page 2 carries no page number"
head -n 1 "$WORK/p2.txt" | grep -q "Quote 3, version 1 · Long · 2027-01-02" || fail "page 2 names no quote: $(head -n 1 "$WORK/p2.txt")"
grep -qF "Footer line 24" "$WORK/p2.txt" || fail "page 2 does not carry on to the end"
pdftotext -f 1 -l 1 "$WORK/long.pdf" - | grep -q "Page 1 of 2" || fail "page 1 carries no page number"
# The copy's configuration lines are checked with the rest.
cp -r "$FIX/check_clean" "$WORK/bad"
printf 'CN;Harbour Motors;\nCP;Legal;\nCV;soon;\nCZ;x;\nCA;1;\nCA;2;\nCA;3;\nCA;4;\n' >>"$WORK/bad/config.94"
run "$WORK/bad"
expect_rc 1 "a catalogue with bad copy lines"
n=$(grep -c "" "$FIX/check_clean/config.94")
expect_out "config.94:$((n + 2)): paper (CP) \"Legal\" is neither A4 nor Letter: ignored
config.94:$((n + 3)): days the prices hold (CV) \"soon\" is not a number: ignored
config.94:$((n + 4)): 'C' line of unknown kind 'Z' (only CN, CA, CT, CD, CV, CP, CS, CX): ignored
config.94:$((n + 8)): more than 3 dealer address lines (CA): line ignored
4 problems in 1 make file and 2 models" "bad copy lines"
echo "ok $NAME"
