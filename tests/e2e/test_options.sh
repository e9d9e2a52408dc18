# A quote on the demo from the main menu: make file, make, model, style, five options with one
# requirement error on the way and a typed price; the summary read back from the terminal; Esc
# back to the style list, and the next choice of the style starts from the prices as loaded.
source "$(dirname "$0")/lib.sh" "$1"

vq_start "$SOURCE/demo"
vq_tomenu
vq_keys Enter
vq_wait "Passenger cars"
vq_keys Enter
vq_wait "SELECT MAKE AND MODEL"
vq_keys Enter                         # the make: on to its models
vq_wait "Esc/Left=previous menu"
vq_keys Enter
vq_wait "SELECT MODEL STYLE"
vq_keys Down Enter
vq_wait "SELECT OPTIONS"
vq_wait_at 0 33 "PRICE SUMMARY"
vq_wait_at 3 2 "SR4GL    Sorrel GL 4-door sedan, 1.8L"
vq_wait_at 6 60 "  13340    15275"
vq_wait_at 17 1 "  12  TOWPKG O     Trailer towing package"

# The towing package needs a larger engine and the automatic: neither is there yet.
vq_keys Down Down Down Down Down Down Down +
vq_wait "REQUIREMENT ERROR"
vq_wait_at 4 20 "At least one option in class '1' is required."
vq_keys Escape
vq_wait_gone "REQUIREMENT ERROR"
vq_wait_at 5 60 "     75       90"
vq_wait_at 17 1 "  12  TOWPKG O "

vq_keys Up Up Up Up Up Enter          # 2.0 litre engine
vq_wait_at 12 1 "   7  E20    S "
vq_wait_at 11 1 "   6  E18    e   7"
vq_keys Down Down Down Down +         # automatic
vq_wait_at 16 1 "  11  AT4    S "
vq_keys Down +                        # the towing package, now accepted
vq_wait_at 17 1 "  12  TOWPKG S "
vq_wait_at 18 1 "  13         i  12 Trailer hitch"
vq_keys Down Down Down +              # heavy-duty battery
vq_wait_at 20 1 "  15         S "
vq_keys Down Down Enter               # air conditioning, then its price typed
vq_wait_at 22 1 "  17  AC     S "
vq_keys M-p
vq_wait "Enter new List Price:"
vq_type "700"
vq_keys Enter
vq_wait "Enter to continue."
vq_keys Enter
vq_wait_gone "Enter to continue."
vq_wait_at 22 1 "  17  AC     S 999 Air conditioning                             609*   700"

vq_wait_at 3 60 "  12870    14790"
vq_wait_at 4 60 "    395      395"
vq_wait_at 5 60 "   1989     2320"
vq_wait_at 6 60 "  15254    17505"
vq_wait_at 7 21 "Prices subject to change without notice"

vq_leave_unsaved
vq_wait "SELECT MODEL STYLE"
vq_wait_at 5 3 "SR4GL   Sorrel GL 4-door sedan, 1.8L                       12870   14790"
vq_keys Enter
vq_wait "SELECT OPTIONS"
vq_wait_at 5 60 "     75       90"
vq_wait_at 6 60 "  13340    15275"
vq_wait_at 12 1 "   7  E20    O "
vq_wait_at 22 1 "  17  AC     O     Air conditioning                             679*   780"

vq_keys Escape
vq_wait "SELECT MODEL STYLE"
vq_escape_to "Terms of sale"
vq_keys C-F10
vq_ended
echo "ok $NAME"
