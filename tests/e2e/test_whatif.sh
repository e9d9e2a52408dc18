# The demo's Sorrel GL at the desk: "?" on the Luxury group with air conditioning chosen says
# what + then does, totals included; taking the air conditioning off says in the requirement
# box what went with it; F4 without it names the requirement; cruise control chosen on its own
# stays chosen after the Convenience group comes and goes, on screen, in a saved quote reopened,
# and in vquote-check --try and --quote.
source "$(dirname "$0")/lib.sh" "$1"
CHECK=$(dirname "$VQ")/vquote-check

find() {  # the search, kept where it lands
  vq_keys /
  vq_wait "Down/Up=next/previous  Enter=done  Esc=back"
  vq_type "$1"
  vq_wait "1 found"
  vq_keys Enter
  vq_wait_gone "Find:"
}

vq_start "$SOURCE/demo"
vq_tomenu
vq_wait_at 6 27 "Price a vehicle"
vq_keys Enter
vq_wait "Up/Down=move  ENTER=choice"
vq_keys Enter
vq_wait "F7=Dealer"
vq_keys Enter
vq_wait "Esc/Left=previous menu   F7=Dealer"
vq_keys Enter
vq_wait_at 0 30 "SELECT MODEL STYLE"
vq_keys Down Enter
vq_wait "SELECT OPTIONS"
vq_wait "SR4GL"

find "air conditioning"
vq_keys +
find "luxury group"
vq_keys '?'
vq_wait "EXPLAIN OPTION"
vq_wait_at 12 3 "Offered, not selected: + adds it."
vq_wait_at 13 3 "It requires #17 AC Air conditioning (now selected)."
vq_wait_at 14 3 "These requirements are met now."
vq_wait_at 16 3 "Adding it (+) on the quote as it stands:"
vq_keys Down Down Down Down Down Down Down Down Down Down
vq_wait_at 16 3 "  adds 1020 / 1190: total 15 039 / 17 245"
vq_keys Escape
vq_wait_gone "EXPLAIN OPTION"
vq_keys +
vq_wait_at 6 60 "  15039    17245"

# Off with the air conditioning: the box says the group went too, and why.
find "air conditioning"
vq_keys -
vq_wait "REQUIREMENT ERROR"
vq_wait "Option #17 AC Air conditioning is required."
vq_wait "Removed: #32 LUXGP Luxury group, which requires #17 AC Air conditioning"
vq_keys Escape
vq_wait_gone "REQUIREMENT ERROR"
vq_wait_at 6 60 "  13340    15275"

# F4 alone cannot keep the group: it says which requirement, in F6's words.
find "luxury group"
vq_keys F4
vq_wait "DISPLAY OPTIONS INFORMATION"
vq_wait_at 12 2 " Requires               # 17   Air conditioning"
vq_screen | grep -qF "No entries for this option." && fail "F4 says the group includes nothing"
vq_keys Escape
vq_wait_gone "DISPLAY OPTIONS INFORMATION"

# Cruise control, then the group that brings it, then the group off again.
find "cruise"
vq_keys +
vq_wait "  20         S     Cruise control"
find "convenience group"
vq_keys +
vq_wait "  20         s  23 Cruise control"
vq_keys -
vq_wait "  20         S     Cruise control"
vq_wait "  23  CONVGP O     Convenience group"
vq_keys M-w
vq_wait "Reference"
vq_type "Cruise kept"
vq_keys Enter
vq_wait "Customer's phone"
vq_keys Enter
vq_wait "Customer's e-mail"
vq_keys Enter
vq_wait "Quote saved to quotes/"
vq_keys Escape
vq_wait_gone "Quote saved"
vq_escape_to "Price a vehicle"
vq_keys Enter
vq_wait "Up/Down=move  ENTER=choice"
vq_keys Enter
vq_wait "F7=Dealer"
vq_keys M-o
vq_wait "SAVED QUOTES"
vq_wait "Cruise kept"
vq_keys Enter
vq_wait "SELECT OPTIONS"
find "cruise"
vq_wait "  20         S     Cruise control"

# The checker plays it the same way.
try=$("$CHECK" --try "$SOURCE/demo" cars.94 Aldara "Sorrel sedan/wagon" SR4GL +@20 +CONVGP -CONVGP) ||
  fail "--try: status $?"
grep -q "^ 19 #11     S O   0    185    215$" <<<"$try" || fail "--try: cruise control not selected: $(grep ' 19 ' <<<"$try")"
quote=$("$CHECK" --quote "$SOURCE/demo" cars.94 Aldara "Sorrel sedan/wagon" SR4GL 1 +@20 +CONVGP -CONVGP) ||
  fail "--quote: status $?"
grep -q "Cruise control" <<<"$quote" || fail "--quote: no cruise control on the printed quote"
echo "ok $NAME"
