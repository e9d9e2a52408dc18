# The option screen's lines on the demo: a highlighted line not offered shows its number, adding
# an option that comes only with a package names the package, and a typed price that the
# package's own price replaces loses its estimate mark.
source "$(dirname "$0")/lib.sh" "$1"

vq_start "$SOURCE/demo"
vq_tomenu
vq_keys Enter
vq_wait "Passenger cars"
vq_keys Enter
vq_wait "SELECT MAKE AND MODEL"
vq_keys Enter
vq_wait "Esc/Left=previous menu"
vq_keys Enter
vq_wait "SELECT MODEL STYLE"
vq_keys Down Enter                    # SR4GL
vq_wait "SELECT OPTIONS"
vq_wait_at 14 0 "║$(printf '%78s' '')║"

# Entry 9 is not offered: empty, but where the highlight stands it shows its number.
vq_keys Down Down Down Down
vq_wait_at 14 0 "║   9$(printf '%74s' '')║"
# In the highlight's colours: white behind the number (the plain line is on blue).
vq_screen_e | sed -n 15p | grep -qF "47m   9 " || fail "the highlighted empty line is not in the highlight's colours"
vq_keys Down
vq_wait_at 15 1 "  10  M5     I "
vq_wait_at 14 0 "║$(printf '%78s' '')║"

# The trailer hitch comes only with the towing package.
vq_keys Down Down Down
vq_wait_at 18 1 "  13         p     Trailer hitch, class II"
vq_keys +
vq_wait_at 23 3 "Comes only with #12 TOWPKG Trailer towing package"
vq_keys Space
vq_wait_gone "Comes only with"
vq_wait_at 18 1 "  13         p     Trailer hitch, class II                        0      0"

# Its price typed, then the package that includes it chosen: the typed price and its mark go.
vq_keys M-p
vq_wait "Enter new List Price:"
vq_type "300"
vq_keys Enter
vq_wait "Enter to continue."
vq_keys Enter
vq_wait_gone "Enter to continue."
vq_wait_at 18 1 "  13         p 999 Trailer hitch, class II                      300*   300"
vq_keys Up Up Up Up Up Up Enter       # 2.0 litre engine
vq_wait_at 12 1 "   7  E20    S "
vq_keys Down Down Down Down +         # automatic
vq_wait_at 16 1 "  11  AT4    S "
vq_keys Down +                        # the towing package
vq_wait_at 17 1 "  12  TOWPKG S "
vq_wait_at 18 1 "  13         i  12 Trailer hitch, class II                        0      0"

vq_leave_unsaved
vq_wait "SELECT MODEL STYLE"
vq_escape_to "Terms of sale"
vq_keys C-F10
vq_ended
echo "ok $NAME"
