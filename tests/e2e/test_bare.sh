# A folder without any data file: the start-up messages, an empty menu, its error, the default
# printer, created by the first printout.
source "$(dirname "$0")/lib.sh" "$1"

vq_start bare
vq_wait "IO error config.94"
vq_wait_at 23 3 "IO error config.94"
vq_wait_at 24 3 "Hit any key to continue."
vq_keys Space
vq_wait "Error with LOGO file."
vq_wait_gone "IO error"
vq_wait_gone "Ver 2.6.0"
vq_keys Space
vq_wait "SELECT OPTION"
vq_wait_at 5 25 "╔═════════SELECT OPTION═══════╗"
vq_wait_at 6 25 "╚═Up/Down=move  ENTER=choice══╝"
[ ! -e "$WORK/PRN" ] || fail "start-up created the printer file PRN"
vq_keys C-F1
vq_wait "PRINT INFORMATION"
vq_type "first line"
vq_keys Enter
vq_wait_file PRN "first line"
vq_wait_at 23 3 "Printed to PRN"

vq_keys Enter
vq_wait "Configuration error.  Call Brask Software"
vq_keys Space
vq_wait_gone "Configuration error."
vq_keys C-F10
vq_ended
echo "ok $NAME"
