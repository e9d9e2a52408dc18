# A day's quote on the demo, as a salesperson saves it: "/ac" lands on air conditioning, keys
# that change nothing are no choices, the saved quote's reference stands on the summary's
# border, Esc with unsaved choices asks first and Alt-W there saves the next version without
# typing the reference; the saved-quotes list shows the style and the latest version, V every one.
source "$(dirname "$0")/lib.sh" "$1"

vq_start "$SOURCE/demo"
vq_tomenu
vq_keys Enter
vq_wait "Passenger cars"
vq_tooptions
vq_wait_at 3 2 "SR4DL"

vq_keys /
vq_type "ac"
vq_wait_at 23 3 "Find: ac"
vq_keys Enter
vq_wait_gone "Find:"
vq_keys +
vq_wait "  AC     S "
# Refused: AC is chosen already; the option below it was never chosen; the towing package is
# not available on the DL (the search lists it with Alt-L).
vq_keys +
vq_keys Down -
vq_wait "Option not selected"
vq_keys Space
vq_wait_gone "Option not selected"
vq_keys /
vq_type "towpkg"
vq_keys Enter
vq_wait_gone "Find:"
vq_wait "  TOWPKG E "
vq_keys +
sleep 0.3
vq_wait "  TOWPKG E "
vq_keys /
vq_type "ac"
vq_keys Enter
vq_wait_gone "Find:"
vq_keys Down

vq_keys M-w
vq_wait "Reference (customer, note)"
vq_type "Mrs Okafor"
vq_keys Enter
vq_wait "Customer's phone"
vq_keys Enter
vq_wait "Customer's e-mail"
vq_keys Enter
vq_wait "Quote saved to quotes/"
vq_keys Space
vq_wait_at 0 2 " Quote: Mrs Okafor "
file=$(ls "$WORK/quotes")
expect_eq "$(grep '^choice:' "$WORK/quotes/$file")" "choice: +AC" "the choices saved"

# Changed again: Esc asks on one line, Alt-W there offers the reference and saves version 2.
vq_keys Down +
sleep 0.3
vq_keys Escape
vq_wait_at 24 3 "Esc again leaves without saving; Alt-W saves"
vq_wait "SELECT OPTIONS"
vq_keys M-w
vq_wait "Reference (customer, note)"
vq_wait_at 24 3 "Mrs Okafor"
vq_keys Enter
vq_wait "Customer's phone"
vq_keys Enter
vq_wait "Customer's e-mail"
vq_keys Enter
vq_wait "(version 2)"
vq_keys Space
vq_wait_at 0 2 " Quote: Mrs Okafor, version 2 "
expect_eq "$(ls "$WORK/quotes" | wc -l)" 2 "quote files"
grep -lq "^replaces: $file$" "$WORK"/quotes/* || fail "no version names $file"

# Saved: Esc leaves at once.
vq_keys Escape
vq_wait_at 0 30 "SELECT MODEL STYLE"
vq_keys Escape
vq_wait "SELECT MAKE AND MODEL"
vq_keys M-o
vq_wait "SAVED QUOTES"
vq_wait_at 3 3 "REFERENCE                VEHICLE           STYLE        TOTAL  V SAVED"
vq_wait_at 4 3 "Mrs Okafor               Aldara Sorrel "
vq_wait_at 4 64 "  2 20"
vq_screen | sed -n 6p | grep -q "Mrs Okafor" && fail "the earlier version is listed"
vq_keys v
vq_wait_at 5 3 "Mrs Okafor               Aldara Sorrel "
vq_wait_at 5 64 "  1 20"
vq_keys Escape
vq_wait_gone "SAVED QUOTES"
vq_escape_to "Terms of sale"
vq_keys C-F10
vq_ended
echo "ok $NAME"
