# "?" on the option screen of a catalogue of its own: the salesperson's sentences first (the
# price and why, what + would do), then the author's, where a conditional price names each of
# its conditions with whether it holds; an included option names the option that includes it;
# Esc gives the list back.
source "$(dirname "$0")/lib.sh" "$1"

vq_start explain
vq_tomenu
vq_tooptions
vq_wait_at 14 1 "   6  TOWBAR O "

vq_keys Down Down Down Down +         # the tow bar, one condition of the roof rails' price
vq_wait_at 14 1 "   6  TOWBAR S "
vq_wait_at 13 1 "   5  ROOFRL O   6 Roof rails                                   120    140"
vq_keys Up '?'
vq_wait "EXPLAIN OPTION"
vq_wait_at 11 4 "Option  #  5  ROOFRL  Roof rails"
# The salesperson's part first: its price and why, what + would do to the quote as it stands.
vq_wait_at 12 3 "Offered, not selected: + adds it."
vq_wait_at 13 3 "Price 120 / 140 (invoice / list), its price while #2 WINTER Winter package"
vq_wait_at 14 3 "  or #6 TOWBAR Detachable tow bar is on. Not charged now."
vq_wait_at 15 3 "Adding it (+) on the quote as it stands:"
vq_wait_at 17 3 "  adds 120 / 140: total 16 770 / 19 340"
vq_wait_at 18 3 "For the catalogue's author:"
# Then the author's: each condition with whether it holds, and the lines of the price file.
vq_keys Down Down Down Down Down
vq_wait_at 16 3 "Price 120/140 if any of these ('|' line, line 13):"
vq_wait_at 17 3 "  #2 WINTER Winter package: O offered, does not hold"
vq_wait_at 18 3 "  #6 TOWBAR Detachable tow bar: S selected, holds"
vq_wait_at 19 3 "  in effect"
vq_wait_at 20 3 "In effect: 120/140, the conditional price of line 13"
vq_keys Escape
vq_wait_gone "EXPLAIN OPTION"
vq_wait_at 13 1 "   5  ROOFRL O   6 Roof rails"
vq_wait_at 14 1 "   6  TOWBAR S "

vq_keys Up Up Up +                    # the winter package includes the heated seats
vq_wait_at 11 1 "   3  HEATST i   2 Heated front seats"
vq_keys Down '?'
vq_wait "EXPLAIN OPTION"
vq_wait_at 12 3 "Included at no charge in #2 WINTER Winter package."
vq_keys BSpace
vq_wait_gone "EXPLAIN OPTION"
vq_wait_at 11 1 "   3  HEATST i   2 Heated front seats"
vq_wait_at 24 8 "F1=Help"
