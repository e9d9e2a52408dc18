# The demo's F1 help on the option screen, read page by page as a salesperson would, names every
# Alt key the option screen and the saved-quotes list answer, the customer's copy and the marks
# of the saved-quotes list; so does the README.
source "$(dirname "$0")/lib.sh" "$1"

vq_start "$SOURCE/demo"
vq_tomenu
vq_demooptions
vq_keys F1
vq_wait "CHOOSING OPTIONS - HELP"
: >"$WORK/help"
for i in $(seq 1 20); do
  vq_screen | sed -n '14,23p' | cut -c11-70 >>"$WORK/help"
  vq_keys PageDown
  sleep 0.1
done
vq_keys Escape
vq_wait_gone "CHOOSING OPTIONS - HELP"

keys=$(grep -ohE 'Key::Alt[A-Z]\b' "$SOURCE"/src/screens/optionscreen.cpp "$SOURCE"/src/screens/savedquotes.cpp |
  sed 's/Key::Alt/Alt-/' | sort -u)
[ -n "$keys" ] || fail "no Alt keys found in the source"
for k in $keys; do
  grep -q -- "$k" "$WORK/help" || fail "F1 help does not name $k"
  grep -q -- "$k" "$SOURCE/README.md" || fail "README does not name $k"
done
for t in "Customer's" "Space marks" "C compares"; do
  tr -s ' \n' '  ' <"$WORK/help" | grep -qF -- "$t" || fail "F1 help does not say: $t"
done
echo "ok $NAME"
