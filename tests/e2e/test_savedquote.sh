# Saved quotes on a real terminal: Alt-W on the option screen writes the quote into quotes/,
# Alt-O on the makes reopens it with the same summary; after the price file changed, the
# reopened quote says so.
source "$(dirname "$0")/lib.sh" "$1"

to_options() {  # from the main menu to the first style's option screen
  vq_wait_at 6 27 "Price a vehicle"
  vq_keys Enter
  vq_wait "Up/Down=move  ENTER=choice"
  vq_keys Enter
  vq_wait "F7=Dealer"
}

vq_start "$SOURCE/demo"
vq_tomenu
to_options
vq_keys Enter
vq_wait "Esc/Left=previous menu   F7=Dealer"
vq_keys Enter
vq_wait_at 0 30 "SELECT MODEL STYLE"
vq_keys Enter
vq_wait "SELECT OPTIONS"
vq_keys + Down +
sleep 0.3
summary=$(for r in 3 4 5 6; do vq_row "$r"; done)
vq_keys M-w
vq_wait "Reference"
vq_type "Mrs Okafor"
vq_keys Enter
vq_wait "Customer's phone"
vq_type "555-0100"
vq_keys Enter
vq_wait "Customer's e-mail"
vq_keys Enter
vq_wait "Quote saved to quotes/"
file=$(ls "$WORK/quotes")
[ -n "$file" ] || fail "no quote file"
grep -q "^reference: Mrs Okafor$" "$WORK/quotes/$file" || fail "reference not saved"
grep -q "^phone: 555-0100$" "$WORK/quotes/$file" || fail "phone not saved"
grep -q "^e-mail:" "$WORK/quotes/$file" && fail "an e-mail not given is saved"
grep -q "^number: 1$" "$WORK/quotes/$file" || fail "the first quote is not number 1"
vq_keys Escape
vq_keys Escape
vq_wait_at 0 30 "SELECT MODEL STYLE"
vq_keys Escape
vq_wait_at 0 25 "SELECT MAKE AND MODEL"
vq_keys Escape
vq_wait "UP/Down=Select ENTER/Right=choice"

vq_keys M-o
vq_wait "SAVED QUOTES"
vq_wait "Mrs Okafor"
vq_keys Enter
vq_wait "SELECT OPTIONS"
sleep 0.3
again=$(for r in 3 4 5 6; do vq_row "$r"; done)
expect_eq "$again" "$summary" "reopened summary"
vq_screen | grep -q "Price list changed" && fail "unchanged price list reported as changed"

# The price list changes: the first model's shipping charge goes up.
grep -q "^model: Sorrel sedan/wagon$" "$WORK/quotes/$file" || fail "not the first model: $(cat "$WORK/quotes/$file")"
sed 's/^>s395;/>s400;/' "$SOURCE/demo/SORREL4S" >"$WORK/SORREL4S"
tm kill-session -t vq >/dev/null 2>&1
tm new-session -d -s vq -x 80 -y 25 -c "$WORK" "\"$VQ\"; exec sleep 60"
vq_tomenu
to_options
vq_keys M-o
vq_wait "Mrs Okafor"
vq_keys Enter
vq_wait "Price list changed: was"
echo "ok $NAME"
