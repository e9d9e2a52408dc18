# The deal's figures hold or are refused, in the real program: the money factor typed survives
# F2 twice; a discount kept over a list that fell holds the price at 0.00 and saves a quote that
# reopens; a long e-mail is kept whole.
source "$(dirname "$0")/lib.sh" "$1"

vq_start "$SOURCE/demo"
vq_tomenu
vq_demooptions

# Air conditioning on, a discount of the whole list, back, air conditioning off.
vq_keys Down Down Down Down Down Down Down +
vq_wait "AC     S     Air conditioning"
vq_wait "TOTAL:                               12429    14225"
vq_keys M-d
vq_wait "THE DEAL"
vq_keys Down
vq_type "14,225"
vq_keys Enter
vq_wait_at 10 2 "Selling price       0.00"
# The money factor, fifteen fields on: typed 0.002501, F2 shows its APR, F2 again the factor.
for i in $(seq 15); do vq_keys Down; done
vq_wait_at 23 2 "Money factor    0.002500"
vq_type "0.002501"
vq_keys Enter Up
vq_wait_at 22 2 "Money factor    0.002501"
vq_keys F2
vq_wait_at 22 2 "Lease APR %       6.0024"
vq_keys F2
vq_wait_at 22 2 "Money factor    0.002501"
vq_keys Escape
vq_wait "SELECT OPTIONS"
vq_keys -
vq_wait "TOTAL:                               11750    13445"
vq_keys M-d
vq_wait "The discount no longer fits the list total: the selling price stays 0.00"
vq_keys Space
vq_wait_gone "no longer fits"
vq_wait_at 10 2 "Selling price       0.00"
vq_wait_at 11 2 "Discount       13,445.00"
vq_keys Escape
vq_wait "SELECT OPTIONS"

long="bartholomew.featherstonehaugh@long-company-name.example.co.uk"
vq_keys M-w
vq_wait "Reference"
vq_type "Mr Featherstonehaugh"
vq_keys Enter
vq_wait "Customer's phone"
vq_keys Enter
vq_wait "Customer's e-mail, up to 254 characters"
vq_type "$long"
vq_wait_at 24 3 "$long"
vq_keys Enter
vq_wait "Quote saved to quotes/"
file=$(ls "$WORK/quotes")
grep -qx "e-mail: $long" "$WORK/quotes/$file" || fail "e-mail not kept whole: $(cat "$WORK/quotes/$file")"
grep -qx "deal price: 13445.00 11750.00 0.00" "$WORK/quotes/$file" || fail "deal: $(cat "$WORK/quotes/$file")"
grep -qx "deal lease: 36 58.00 factor 0.002501 695.00 capitalised 0.00 payment" "$WORK/quotes/$file" ||
  fail "money factor: $(cat "$WORK/quotes/$file")"
vq_keys Space
vq_escape_to "UP/Down=Select ENTER/Right=choice"
vq_keys M-o
vq_wait "SAVED QUOTES"
vq_wait "Mr Featherstonehaugh"
vq_keys Enter
vq_wait "SELECT OPTIONS"
vq_keys M-d
vq_wait "THE DEAL"
vq_wait_at 10 2 "Selling price       0.00"
vq_keys Escape
vq_wait "SELECT OPTIONS"
vq_escape_to "Price a vehicle"
vq_keys C-F10
vq_ended

# The checker reads it too, and its copy carries the whole e-mail.
"$(dirname "$VQ")/vquote-check" --customer-copy "$WORK/quotes/$file" "$WORK" >"$WORK/copy" ||
  fail "--customer-copy failed: $?"
grep -qF "$long" "$WORK/copy" || fail "copy: $(cat "$WORK/copy")"
