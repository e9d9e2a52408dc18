# The customer's copy from the print menu on a real terminal, with desk settings: F8's fourth
# choice asks the reference (one with quotes, ';', '$()' and blanks), phone and e-mail, saves
# the quote, prints the copy to the desk's printer, writes the PDF beside the saved quote and
# hands its path to the desk's PDF command as one argument, no shell reading any of it.
# Usage: bash test_customercopy.sh <path to vquote>
source "$(dirname "$0")/lib.sh" "$1"
command -v pdftotext >/dev/null || fail "poppler-utils missing (tools/deps.sh)"
CHECK=$(dirname "$VQ")/vquote-check

mkdir -p "$XDG_CONFIG_HOME/vquote"
cat >"$WORK/rec.sh" <<'SH'
#!/bin/sh
for a in "$@"; do printf '[%s]\n' "$a"; done >"$(dirname "$0")/args.txt"
SH
chmod +x "$WORK/rec.sh"
cat >"$XDG_CONFIG_HOME/vquote/desk.cfg" <<CFG
# The front desk
salesperson = Anna Berg
printer = desk.prn
pdf command = "$WORK/rec.sh" --to 'the office'
CFG

vq_start "$SOURCE/demo"
vq_tomenu
vq_keys Enter
vq_wait "Passenger cars"
vq_keys Enter
vq_wait "F7=Dealer"
vq_keys Enter
vq_wait "Esc/Left=previous menu   F7=Dealer"
vq_keys Enter
vq_wait_at 0 30 "SELECT MODEL STYLE"
vq_keys Enter
vq_wait "SELECT OPTIONS"
vq_keys Down Down Down +
vq_keys M-t
vq_wait " COLOUR "
# The demo's note under "Appearance and protection" is no colour: typing one comes first.
expect_eq "$(vq_at 7 20 15)" "Type the colour" "the colour list's first line"
vq_keys Enter
vq_wait "Type the colour, Enter keeps it"
vq_type "Harbour blue"
vq_keys Enter
vq_wait " TRIM "
vq_keys Escape
vq_wait_gone " TRIM "
# The typed colour was echoed in the message rows only.
expect_eq "$(vq_at 0 0 1)" "╔" "the summary's corner after typing the colour"

vq_keys F8
vq_wait "SELECT PRINT OPTION"
expect_eq "$(vq_at 17 17 34)" "Customer's Copy (printout and PDF)" "item 4"
vq_keys Down Down Down Enter
vq_wait "Save this quote. Reference"
REF="O'Brien; \"Dana\" \$(touch pwned) \`touch pwned2\` & co"
vq_type "$REF"
vq_keys Enter
vq_wait "Customer's phone"
vq_type "555-0100"
vq_keys Enter
vq_wait "Customer's e-mail"
vq_type "dana@example.com"
vq_keys Enter
vq_wait "handed to rec.sh"

quote=$(ls "$WORK"/quotes/*.txt)
pdf=${quote%.txt}.pdf
[ -f "$pdf" ] || fail "no PDF beside $quote"
grep -qxF "reference: $REF" "$quote" || fail "reference not saved as typed"
grep -qx "number: 1" "$quote" || fail "the quote has no number"
grep -qx "colour: Harbour blue" "$quote" || fail "colour not saved"
# The command got its own words, then the file, each an argument of its own; nothing ran.
printf '[--to]\n[the office]\n[./quotes/%s]\n' "$(basename "$pdf")" >"$WORK/args.want"
vq_wait_file args.txt "$(basename "$pdf")"
diff -u "$WORK/args.want" "$WORK/args.txt" >&2 || fail "the PDF command's arguments"
[ -e "$WORK/pwned" ] || [ -e "$WORK/pwned2" ] && fail "the reference ran a command"

# The printout is the checker's copy of the saved quote, byte for byte, to the desk's printer.
vq_wait_file desk.prn "PRICE QUOTATION"
[ -e "$WORK/PRN" ] && fail "the catalogue's printer was used, not the desk's"
(cd "$WORK" && "$CHECK" --customer-copy "$quote" . >"$WORK/copy.want" 2>/dev/null) || fail "--customer-copy: status $?"
cmp "$WORK/copy.want" "$WORK/desk.prn" >&2 || { diff "$WORK/copy.want" "$WORK/desk.prn" >&2; fail "printout differs"; }
pdftotext -layout "$pdf" "$WORK/pdf.txt" || fail "pdftotext cannot read the PDF"
for t in "Anna Berg" "Harbour blue" "555-0100" "dana@example.com" "$REF" "Total list price"; do
  grep -qF -- "$t" "$WORK/desk.prn" || fail "printout: '$t' missing"
  grep -qF -- "$t" "$WORK/pdf.txt" || fail "PDF: '$t' missing"
done

# A second copy of the quote as it stands keeps its number and saved file.
vq_keys Escape
vq_keys F8
vq_wait "SELECT PRINT OPTION"
vq_keys Down Down Down Enter
vq_wait "handed to rec.sh"
expect_eq "$(ls "$WORK"/quotes/*.txt | wc -l)" 1 "saved quotes after the second copy"
vq_keys Escape
vq_keys Escape
vq_wait_at 0 30 "SELECT MODEL STYLE"
echo "ok $NAME"
