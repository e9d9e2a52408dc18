# A printer that is a file the program reads or writes is refused at start with the reason, by
# whatever name (a link, ./, ..): the desk settings file, a saved quote, a new name in the
# quotes folder, a configuration file; nothing printed reaches it. A desk setting over its limit
# is refused with its line, never used cut.
source "$(dirname "$0")/lib.sh" "$1"

DESK=$XDG_CONFIG_HOME/vquote/desk.cfg
mkdir -p "$XDG_CONFIG_HOME/vquote" "$WORK/saved"
printf 'vquote saved quote 1\nend\n' >"$WORK/saved/q.txt"
ln -s "$DESK" "$WORK/desklink"

# refused PRINTER WHY: the printer refused with WHY; a printed line reaches nothing.
refused() {
  printf 'quotes = saved\nprinter = %s\n' "$1" >"$DESK"
  cp "$DESK" "$WORK/desk.want"
  cp "$WORK/saved/q.txt" "$WORK/q.want"
  vq_start basic
  vq_wait_at 23 3 "Printer open error.  $2"
  vq_keys Space
  vq_tomenu
  vq_keys C-F1
  vq_wait "PRINT INFORMATION"
  vq_type "printed"
  vq_keys Enter
  vq_wait_at 23 3 "No printer or print error."
  vq_keys Space
  vq_keys C-F10
  vq_ended
  cmp -s "$DESK" "$WORK/desk.want" || fail "printer $1: the desk settings were written"
  cmp -s "$WORK/saved/q.txt" "$WORK/q.want" || fail "printer $1: the saved quote was written"
  [ "$(ls "$WORK/saved")" = q.txt ] || fail "printer $1: a file was made in the quotes folder"
  cmp -s "$WORK/config.94" "$E2E/fixtures/basic/config.94" || fail "printer $1: config.94 was written"
}
refused desklink "${DESK:0:50}"
refused "saved/q.txt" "saved/q.txt is in the quotes folder"
refused "./saved/../saved/n" "./saved/../saved/n is in the quotes folder"
refused "saved/../config.94" "config.94 is a file the program reads"
# A link planted where the printer file would be made is not followed.
rm -f "$WORK/victim.txt"
printf 'printer = prn.txt\n' >"$DESK"
vq_start basic
ln -s "$WORK/victim.txt" "$WORK/prn.txt"
vq_tomenu
vq_keys C-F1
vq_wait "PRINT INFORMATION"
vq_type "printed"
vq_keys Enter
vq_wait_at 23 3 "No printer or print error."
vq_keys Space
vq_keys C-F10
vq_ended
[ -e "$WORK/victim.txt" ] && fail "the printer followed a link planted at its name"

# Over its limit: refused with the line and why (the whole text: tests/catalogue/desk_test.cpp).
long=$(printf 'mail-quote --to %065d@example.com' 0)
printf '# desk\npdf command = %s\n' "$long" >"$DESK"
vq_start basic
vq_wait_at 23 3 "$DESK:2: pdf"
vq_wait_at 24 3 "command longer than 80 characters: not taken"
vq_keys Space
vq_tomenu
vq_keys C-F10
vq_ended
echo "ok $NAME"
