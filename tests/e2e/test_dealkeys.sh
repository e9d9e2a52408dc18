# The deal screen's own keys in a terminal: F1 shows them in the help window (PgDn pages it,
# Esc gives the deal back as it was, a price being typed taken first), the border names F1;
# Alt-W there saves the quote with its deal as it does on the option screen.
source "$(dirname "$0")/lib.sh" "$1"

vq_start "$SOURCE/demo"
vq_tomenu
vq_demooptions
vq_keys M-d
vq_wait "THE DEAL"
vq_wait_at 24 1 " F1=Help  t=taxed c=capitalised  F2 F3=switch  F4=Target  F8=Print  Esc=Back "
vq_type "12,000"
vq_keys F1
vq_wait "THE DEAL SCREEN - KEYS"
vq_wait_at 15 12 "Up, Down, Tab  the field above, the field below"
vq_wait_at 23 24 "Home/PgDn/PgUp=scroll  Esc=exit"
vq_keys NPage
vq_wait "F8             prints the deal sheet"
vq_keys NPage
vq_wait "Alt-W          saves the quote with its deal"
vq_keys Escape
vq_wait_gone "Home/PgDn/PgUp=scroll"
vq_wait_at 10 2 "Selling price  12,000.00"
vq_wait_at 9 2 "List total     13,445.00"

vq_keys M-w
vq_wait "Reference"
vq_type "Ms Osei"
vq_keys Enter
vq_wait "Customer's phone"
vq_keys Enter
vq_wait "Customer's e-mail"
vq_keys Enter
vq_wait "Quote saved to quotes/"
vq_keys Space
vq_wait_gone "Quote saved to"
vq_wait_at 0 2 " Quote: Ms Osei "
vq_wait "THE DEAL"
file=$(ls "$WORK/quotes")
[ -n "$file" ] || fail "no quote file"
grep -qx "deal price: 13445.00 11750.00 12000.00" "$WORK/quotes/$file" || fail "deal not saved: $(cat "$WORK/quotes/$file")"
# Saved: leaving asks nothing.
vq_keys Escape
vq_wait "SELECT OPTIONS"
vq_escape_to "Price a vehicle"
vq_keys C-F10
vq_ended
echo "ok $NAME"
