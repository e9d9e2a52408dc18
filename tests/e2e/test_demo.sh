# The demo catalogue that `make run` starts on: its logo, its menu, its two text files.
source "$(dirname "$0")/lib.sh" "$1"

vq_start "$SOURCE/demo"
vq_wait "N E W   V E H I C L E   P R I C E   Q U O T E S"
vq_tomenu
vq_wait_at 6 27 "Price a vehicle"
vq_wait_at 8 27 "Loan payments"
vq_wait_at 9 27 "Read me first"
vq_wait_at 10 27 "Terms of sale"
vq_wait_at 11 27 "Quit"

vq_keys Down Down Down Enter
vq_wait "WELCOME TO VQUOTE"
vq_keys Escape
vq_wait "SELECT OPTION"
vq_keys Down Enter
vq_wait "TERMS OF SALE"
vq_keys Escape
vq_wait "SELECT OPTION"
vq_keys Down Enter
vq_ended
echo "ok $NAME"
