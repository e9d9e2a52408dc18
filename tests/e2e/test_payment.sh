# The loan payment table from the menu: typed amount, figures, F8 printout, back to the menu.
source "$(dirname "$0")/lib.sh" "$1"

vq_start basic
vq_tomenu
vq_keys Down Enter
vq_wait "DETERMINE MONTHLY PAYMENTS"
vq_wait_at 9 32 "Enter Loan Amount:"
vq_type "10000"
vq_keys Enter
vq_wait "Total Interest on Loan."
vq_wait_at 11 2 "12    847"
vq_wait_at 18 2 "12     163"
vq_wait_at 24 25 "F8=print    Any other key to continue"
vq_keys F8
vq_wait_file PRN "MONTHLY PAYMENT TABLE for \$10000 Loan"
vq_wait_file PRN "Total Interest on Loan."
grep -q '^  12    847' "$WORK/PRN" || fail "payment line missing from the printout"
vq_wait "SELECT OPTION"
vq_wait_gone "DETERMINE MONTHLY PAYMENTS"

# Commas between groups of three are read as the number they write; other text is refused and
# the amount asked for again.
vq_keys Enter
vq_wait_at 9 32 "Enter Loan Amount:"
vq_type "abc"
vq_keys Enter
vq_wait "Not an amount: abc (digits, commas between groups of three)."
vq_keys Space
vq_wait_gone "Not an amount"
vq_type "17,790"
vq_keys Enter
vq_wait "Total Interest on Loan."
vq_keys F8
vq_wait_file PRN "MONTHLY PAYMENT TABLE for \$17790 Loan"
vq_wait "SELECT OPTION"
vq_keys C-F10
vq_ended
echo "ok $NAME"
