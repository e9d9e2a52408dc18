# A printer that takes nothing (/dev/full opens, every write fails): the print-a-line box, the
# viewer's F8 and the payment table's F8 each say "No printer or print error." instead of
# passing a lost printout off as printed.
source "$(dirname "$0")/lib.sh" "$1"

mkdir "$WORK/fix"
cp -R "$E2E/fixtures/basic/." "$WORK/fix/"
printf 'P1;/dev/full;\n' >>"$WORK/fix/VQ_conf.txt"
vq_start "$WORK/fix"
vq_tomenu

vq_keys C-F1
vq_wait "PRINT INFORMATION"
vq_type "Customer: J. Smith"
vq_keys Enter
vq_wait_at 23 3 "No printer or print error."
vq_keys Space
vq_wait_gone "PRINT INFORMATION"
vq_wait_gone "No printer or print error."

vq_keys Enter
vq_wait "Note line 01"
vq_keys F8
vq_wait_at 23 3 "No printer or print error."
vq_keys Space
vq_wait_gone "No printer or print error."
vq_keys Escape
vq_wait "SELECT OPTION"

vq_keys Down Enter
vq_wait_at 9 32 "Enter Loan Amount:"
vq_type "10000"
vq_keys Enter
vq_wait_at 24 25 "F8=print    Any other key to continue"
vq_keys F8
vq_wait_at 23 3 "No printer or print error."
vq_keys Space
vq_wait "SELECT OPTION"
vq_keys C-F10
vq_ended
echo "ok $NAME"
