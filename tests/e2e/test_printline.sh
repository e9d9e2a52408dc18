# Ctrl-F1 from the menu and from the viewer: the print-a-line box, the printed line, the screen back.
source "$(dirname "$0")/lib.sh" "$1"

vq_start basic
vq_tomenu
vq_keys C-F1
vq_wait "PRINT INFORMATION"
vq_wait_at 6 2 "0....:....1....:....2"
vq_type "Customer: J. Smith"
vq_wait_at 7 2 "Customer: J. Smith"
vq_keys Enter
vq_wait_file PRN "Customer: J. Smith"
vq_wait_gone "PRINT INFORMATION"
vq_wait_at 6 25 "║ Read notes                  ║"

vq_keys Enter
vq_wait "Note line 01"
vq_keys C-F1
vq_wait "PRINT INFORMATION"
vq_type "Stock 4711"
vq_keys Enter
vq_wait_file PRN "Stock 4711"
vq_wait_at 5 2 "Note line 05"
expect_eq "$(cat "$WORK/PRN")" $'Customer: J. Smith\nStock 4711' "printed lines"

vq_keys Escape
vq_wait "SELECT OPTION"
vq_keys C-F10
vq_ended
echo "ok $NAME"
