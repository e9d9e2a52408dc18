# vquote-check --try-file and --quote-file on saved quotes of the demo: the same states and
# printout as --try and --quote with the same choices; a changed price list and a choice that
# no longer applies named on standard error (status 1); bad files refused (status 2).
# Usage: bash test_quotefile.sh <path to vquote>
source "$(dirname "$0")/checklib.sh" "$1"

cp -r "$SOURCE/demo" "$WORK/cat"
CHOICES=(+TOWPKG +PAYLD)
"$CHECK" --try "$WORK/cat" trucks.94 Brannock "Cairn pickup" CX4S "${CHOICES[@]}" >"$WORK/try.want" 2>/dev/null ||
  fail "--try on the demo"
"$CHECK" --quote "$WORK/cat" trucks.94 Brannock "Cairn pickup" CX4S 2 "${CHOICES[@]}" >"$WORK/quote.want" 2>/dev/null ||
  fail "--quote on the demo"
total=$(tail -n 1 "$WORK/try.want" | awk '{print $(NF-1), $NF}')

saved() {  # saved FILE TOTALS CHOICE...
  local f=$1 t=$2
  shift 2
  {
    echo "vquote saved quote 1"
    echo "reference: Test customer"
    echo "date: 2026-12-25 10:00"
    echo "make file: trucks.94"
    echo "make: Brannock"
    echo "model: Cairn pickup"
    echo "style: CX4S"
    echo "style name: Cairn"
    for c in "$@"; do echo "choice: $c"; done
    echo "totals: $t"
    echo "end"
  } >"$f"
}

saved "$WORK/q.txt" "$total" "${CHOICES[@]}"
run --try-file "$WORK/q.txt" "$WORK/cat"
expect_rc 0 "--try-file"
diff -u "$WORK/try.want" "$WORK/out" >&2 || fail "--try-file: states differ from --try"
[ -s "$WORK/err" ] && fail "--try-file: unexpected messages: $(cat "$WORK/err")"

# The file is named from the starting folder, the catalogue from DIR.
(cd "$WORK" && "$CHECK" --quote-file q.txt 2 cat >"$WORK/out" 2>"$WORK/err") || fail "--quote-file: status $?"
cmp "$WORK/quote.want" "$WORK/out" || fail "--quote-file: printout differs from --quote"

# A price list changed since, and a choice whose id has gone.
saved "$WORK/old.txt" "1 2" "${CHOICES[@]}" +GONE
run --try-file "$WORK/old.txt" "$WORK/cat"
expect_rc 1 "changed price list"
grep -qF "choice left out: action '+GONE': no option has the id 'GONE'" "$WORK/err" || fail "removed id not named: $(cat "$WORK/err")"
grep -qF "Price list changed: was 1 / 2" "$WORK/err" || fail "price change not named: $(cat "$WORK/err")"
diff -u "$WORK/try.want" "$WORK/out" >&2 || fail "the choices that apply are not played"

# Files that are no saved quote, or cut short, or a model no longer offered.
head -c 120 "$WORK/q.txt" >"$WORK/cut.txt"
run --try-file "$WORK/cut.txt" "$WORK/cat"
expect_rc 2 "cut file"
grep -qF "cut.txt: cut short" "$WORK/err" || fail "cut file: $(cat "$WORK/err")"
run --quote-file "$WORK/cat/trucks.94" 1 "$WORK/cat"
expect_rc 2 "another file"
grep -qF "line 1: not a saved quote" "$WORK/err" || fail "another file: $(cat "$WORK/err")"
run --try-file "$WORK" "$WORK/cat"
expect_rc 2 "a folder"
sed 's/^model: .*/model: Gone pickup/' "$WORK/q.txt" >"$WORK/nomodel.txt"
run --try-file "$WORK/nomodel.txt" "$WORK/cat"
expect_rc 2 "model gone"
grep -qF "Gone pickup" "$WORK/err" || fail "model gone: $(cat "$WORK/err")"
run --quote-file "$WORK/q.txt" 4 "$WORK/cat"
expect_rc 2 "bad choice"

# A make file the configuration does not name is never opened, however the file names it.
for mf in ../../../../etc/passwd /etc/shadow cat/trucks.94 trucks.94/../trucks.94 notes.txt; do
  sed "s|^make file: .*|make file: $mf|" "$WORK/q.txt" >"$WORK/elsewhere.txt"
  run --quote-file "$WORK/elsewhere.txt" 1 "$WORK/cat"
  expect_rc 2 "make file $mf"
  grep -qF "make file $mf is not one of the configuration's" "$WORK/err" || fail "make file $mf: $(cat "$WORK/err")"
done
# Of another model year, as the program reaches it by the year step: looked for, not refused.
sed "s|^make file: .*|make file: trucks.95|" "$WORK/q.txt" >"$WORK/nextyear.txt"
run --try-file "$WORK/nextyear.txt" "$WORK/cat"
expect_rc 2 "another year"
grep -qF "not one of the configuration's" "$WORK/err" && fail "another year refused: $(cat "$WORK/err")"

# The program's size limit: a file just over it is refused here too (256 KiB).
{
  head -n -2 "$WORK/q.txt"
  for ((i = 0; i < 26215; i++)); do echo "choice: +TOWPKG"; done
  tail -n 2 "$WORK/q.txt"
} | head -c 262145 >"$WORK/big.txt"
run --try-file "$WORK/big.txt" "$WORK/cat"
expect_rc 2 "too large"
grep -qF "too large" "$WORK/err" || fail "too large: $(cat "$WORK/err")"
[ -s "$WORK/out" ] && fail "nothing goes to standard output when unusable"
echo "ok"
