# "/" on the option screen of a catalogue of its own: two words find the one option that has
# both, also when the list hides it (standard equipment with F3 off), saying what was turned
# on; Enter keeps the highlight there, Esc puts it back.
source "$(dirname "$0")/lib.sh" "$1"

vq_start explain
vq_tomenu
vq_tooptions
vq_wait_at 15 1 "   7  BLUE   I     Blue interior lighting"

# Two words, in either order, found in code or description: only the seat covers have both.
vq_keys /
vq_wait "Down/Up=next/previous  Enter=done  Esc=back"
vq_type "blue seat"
vq_wait_at 23 3 "Find: blue seat"
vq_wait_at 23 62 "1 found"
vq_keys Enter
vq_wait_gone "Find:"
vq_keys +
vq_wait_at 16 1 "   8  SEATCV S "

# Standard equipment hidden: the search lists it again and says why it was not listed.
vq_keys F3
vq_wait_gone "Blue interior lighting"
vq_keys /
vq_type "LIGHT blue"
vq_wait_at 24 3 "#7 BLUE Blue interior was not listed (standard equipment): F3 turned on."
vq_wait "Blue interior lighting"
vq_keys Escape
vq_wait_gone "Find:"
vq_wait_gone "Blue interior lighting"
vq_keys /
vq_type "ambient"
vq_wait "F3 turned on."
vq_keys Enter
vq_wait_gone "Find:"
vq_wait_at 15 1 "   7  BLUE   I     Blue interior lighting"
vq_wait_at 5 60 "     80       95"
