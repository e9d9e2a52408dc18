# Side by side on the demo's Sorrel: Alt-C with air conditioning and the power group chosen
# shows for every style the totals --try gives for the same choices on it, F8 prints it for the
# customer or the desk, and Enter switches the quote to a style, naming what it leaves out; two
# saved quotes that differ in one option and the style list those two
# differences first, in the saved-quotes list (C) and from vquote-check --compare; the deal saved
# with one shows its cash price and payments as --deal-file gives them, blank for the other.
source "$(dirname "$0")/lib.sh" "$1"
CHECK=$(dirname "$VQ")/vquote-check
MODEL="Sorrel sedan/wagon"
CHOICES=(+AC +PWRGRP)

vq_start "$SOURCE/demo"
vq_tomenu
vq_tomakes
vq_keys Enter
vq_wait "Esc/Left=previous menu"
vq_keys Enter
vq_wait "SELECT MODEL STYLE"
vq_keys Down Enter
vq_wait "SELECT OPTIONS"
for words in "air conditioning" "power group"; do
  vq_keys /
  vq_type "$words"
  vq_keys Enter
  sleep 0.2
  vq_keys +
  sleep 0.2
done
vq_wait_at 6 60 "  14504    16620"

vq_keys M-c
vq_wait "STYLES WITH THE SAME CHOICES"
vq_wait_at 21 2 "Total list"
# The figures of one foot row, as "a b c d".
foot() { vq_screen | grep "^║ $1 " | sed 's/║//g; s/^ *'"$1"' *//; s/  */ /g; s/ *$//'; }
styles=$(vq_row 2 | sed 's/║//g; s/^ *//; s/  */ /g; s/ *$//')
expect_eq "$styles" "SR4DL SR4GL SR5GL SR4LX" "style columns"
k=0
for style in $styles; do
  k=$((k + 1))
  read -r _ sc sl _ hc hl _ oc ol _ tc tl < <("$CHECK" --try "$WORK" cars.94 Aldara "$MODEL" "$style" "${CHOICES[@]}" 2>/dev/null | tail -n 1)
  for row in "Style:$sl" "Options:$ol" "Shipping:$hl" "Total list:$tl" "Total invoice:$tc"; do
    label=${row%%:*}
    have=$(foot "$label" | cut -d' ' -f"$k")
    expect_eq "$have" "${row#*:}" "$style $label"
  done
done
# The styles' names go on over a second row. The LX has the air conditioning as standard and
# no power group: those cells are bright.
vq_wait_at 4 24 "4-door sedan, 4-door sedan, 5-door wagon,"
vq_wait_at 6 2 "AC Air conditioning   chosen    780 chosen    780 chosen    780 standard"
vq_screen_e | sed -n 7p | grep -qF $'\e[97mstandard' || fail "the LX's standard air conditioning not bright"
vq_screen_e | sed -n 8p | grep -qF $'\e[97munavailable' || fail "the DL's missing power group not bright"

# F8 asks for whom: the customer's (the first answer) prints no invoice figure; one page, the
# cells unlike the GL's marked after them, none of the GL's own.
vq_keys F8
vq_wait "PRINT THE COMPARISON"
vq_wait_at 10 22 "For the customer: no invoice figures"
vq_wait_at 11 22 "For the desk: every figure"
vq_keys Down Up Enter
vq_wait "Printed to"
vq_wait_gone "PRINT THE COMPARISON"
vq_wait_file PRN "* differs from SR4GL"
grep -qF "PWRGRP Power group: w unavailable*  chosen    565 chosen    565 unavailable*" "$WORK/PRN" ||
  fail "printed comparison: $(cat "$WORK/PRN")"
grep -qF "Total list                    14225*        16620         17420*        17735*" "$WORK/PRN" ||
  fail "customer's comparison: no list totals: $(cat "$WORK/PRN")"
grep -qi "invoice" "$WORK/PRN" && fail "customer's comparison shows the invoice: $(cat "$WORK/PRN")"
grep -q "14504" "$WORK/PRN" && fail "customer's comparison shows the invoice total"
[ "$(tr -cd '\f' <"$WORK/PRN" | wc -c)" = 1 ] || fail "printed comparison: not one page"
# The desk's: every figure, as before.
: >"$WORK/PRN"
vq_keys F8
vq_wait "PRINT THE COMPARISON"
vq_keys d
vq_wait_file PRN "Total invoice                 12429*        14504         15194*        15478*"

# Enter on the LX: the quote is the LX's with the same choices; the message rows name the power
# group it cannot have (its air conditioning is standard there: no loss, not named).
vq_keys Right Right Enter
vq_wait_gone "STYLES WITH THE SAME CHOICES"
vq_wait_at 23 3 "Not on SR4LX, left out: PWRGRP Power group: windows, locks, mirrors."
vq_wait_at 3 2 "SR4LX"
vq_wait "SELECT OPTIONS"
vq_keys Space
vq_wait_gone "Not on SR4LX"
lx=$("$CHECK" --try "$WORK" cars.94 Aldara "$MODEL" SR4LX "${CHOICES[@]}" 2>/dev/null | tail -n 1)
vq_wait_at 6 60 "$(printf '%7s  %7s' "$(echo "$lx" | awk '{print $(NF-1)}')" "$(echo "$lx" | awk '{print $NF}')")"
vq_escape_to "Price a vehicle"

# Two saved quotes: the GL with the heavy-duty battery, the DL without it.
saved() {  # saved FILE REFERENCE DATE STYLE CHOICE...
  local f=$1 ref=$2 date=$3 style=$4
  shift 4
  {
    echo "vquote saved quote 1"
    echo "reference: $ref"
    echo "date: $date"
    echo "make file: cars.94"
    echo "make: Aldara"
    echo "model: $MODEL"
    echo "style: $style"
    echo "style name: Sorrel"
    for c in "$@"; do echo "choice: $c"; done
    echo "totals: 1 2"
    echo "end"
  } >"$f"
}
mkdir -p -m 700 "$WORK/quotes"
saved "$WORK/quotes/a.txt" "Mrs Okafor" "2026-12-25 11:00" SR4GL +AC +#50
saved "$WORK/quotes/b.txt" "Mr Dahl" "2026-12-25 10:00" SR4DL +AC
# The GL's quote with a deal: its cash price and payments follow the totals, blank for the DL.
sed -i 's/saved quote 1/saved quote 2/; /^end$/d' "$WORK/quotes/a.txt"
cat >>"$WORK/quotes/a.txt" <<'DEAL'
deal price: 16625.00 14500.00 16000.00
deal trade: 0.00 0.00 2000.00
deal fee: 150.00 taxed capitalised Documentation fee
deal finance: 6.250 tradecredit 5.90 2000.00 3000.00 5000.00 36 48 60 72 84
deal lease: 36 58.00 factor 0.002500 695.00 capitalised 0.00 payment
end
DEAL
dealfig() { "$CHECK" --deal-file "$WORK/quotes/a.txt" "$WORK" 2>/dev/null | sed -n "s/^$1: //p"; }

vq_tomakes
vq_keys M-o
vq_wait "SAVED QUOTES"
vq_wait "Space=mark  C=compare"
vq_keys C
vq_wait "Mark two to four quotes with Space, then C compares them."
vq_keys Escape
vq_keys Space Down Space
vq_wait_at 5 2 "√"
vq_at 4 2 1 | grep -q "√" || fail "first quote not marked"
vq_keys C
vq_wait "SAVED QUOTES COMPARED"
# Each column headed by its reference, version and day, as wide as the vehicle's name.
vq_wait_at 2 24 "Mrs Okafor                Mr Dahl"
vq_wait_at 3 24 "version 1                 version 1"
vq_wait_at 4 24 "2026-12-25                2026-12-25"
vq_wait_at 6 2 "Style                 SR4GL                     SR4DL  "
vq_wait_at 7 2 "Heavy-duty battery    chosen     55             offered  "
vq_wait_at 8 2 "Vehicle               Aldara Sorrel sedan/wagon Aldara Sorrel sedan/wagon"
vq_wait_at 16 2 "Cash price"
for row in "16:cash price" "17:payment 36" "21:payment 84" "22:lease payment"; do
  expect_eq "$(vq_at "${row%%:*}" 24 25 | tr -d ', ')" "$(dealfig "${row#*:}")" "deal row ${row#*:}"
  expect_eq "$(vq_at "${row%%:*}" 50 25)" "                         " "deal row ${row#*:} of the quote without a deal"
done
vq_keys Escape
vq_wait_gone "SAVED QUOTES COMPARED"
vq_wait "SAVED QUOTES"
vq_at 4 2 1 | grep -q "√" || fail "marks not kept"
vq_at 5 2 1 | grep -q "√" || fail "marks not kept"

# The same comparison from the checker: the two differences first, status 1; alike, status 0.
(cd "$WORK" && "$CHECK" --compare quotes/a.txt quotes/b.txt >"$WORK/out" 2>"$WORK/err")
expect_eq "$?" 1 "--compare of differing quotes"
expect_eq "$(sed -n 5p "$WORK/out")" "                      version 1                 version 1" "--compare version heads"
expect_eq "$(sed -n 8p "$WORK/out")" "Style                 SR4GL                     SR4DL*" "--compare first difference"
expect_eq "$(sed -n 9p "$WORK/out")" "Heavy-duty battery    chosen     55             offered*" "--compare second difference"
expect_eq "$(sed -n 10p "$WORK/out" | cut -c1-7)" "Vehicle" "--compare first row alike"
grep -q "^Total invoice " "$WORK/out" || fail "--compare without the desk's invoice total"
# The first column (25 wide from column 23, its mark after it) is never marked.
cut -c23-48 "$WORK/out" | grep -qF '*' && fail "--compare marks the first column: $(cat "$WORK/out")"
[ "$(grep -c '\*$' "$WORK/out")" -ge 2 ] || fail "--compare marks no difference: $(cat "$WORK/out")"
# For the customer: the same, no invoice figure; still status 1.
(cd "$WORK" && "$CHECK" --compare --customer quotes/a.txt quotes/b.txt >"$WORK/cust" 2>"$WORK/err")
expect_eq "$?" 1 "--compare --customer of differing quotes"
expect_eq "$(grep -v '^Total invoice ' "$WORK/out")" "$(cat "$WORK/cust")" "--compare --customer is the desk's less the invoice"
grep -qi "invoice" "$WORK/cust" && fail "--compare --customer shows the invoice: $(cat "$WORK/cust")"
(cd "$WORK" && "$CHECK" --compare quotes/a.txt quotes/a.txt >/dev/null 2>&1)
expect_eq "$?" 0 "--compare of one quote with itself"
(cd "$WORK" && "$CHECK" --compare quotes/a.txt cars.94 >/dev/null 2>"$WORK/err")
expect_eq "$?" 2 "--compare of a file that is no quote"
grep -qF "line 1: not a saved quote" "$WORK/err" || fail "no reason: $(cat "$WORK/err")"
(cd "$WORK" && "$CHECK" --compare quotes/a.txt >/dev/null 2>&1)
expect_eq "$?" 2 "--compare of one file"
echo "ok $NAME"
