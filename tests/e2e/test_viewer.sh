# The text viewer on a real terminal: scrolling keys, the status, F8 to the PRN file, Esc back.
source "$(dirname "$0")/lib.sh" "$1"

vq_start basic
vq_tomenu
vq_keys Enter
vq_wait "Note line 01"
vq_wait_at 1 2 "Note line 01"
vq_wait_at 23 2 "Note line 23"
vq_wait_at 24 15 "Arrows/PgUp/PgDn=Move    Esc=Exit   F8=Print"
vq_wait_at 24 66 "  23 of 40"

vq_keys Down
vq_wait_at 1 2 "Note line 02"
vq_wait_at 24 66 "  24 of 40"
vq_keys PageDown
vq_wait_at 1 2 "Note line 20"
vq_wait_at 21 2 "Note line 40"
vq_wait_at 24 66 "  40 of 40"
vq_keys Home
vq_wait_at 1 2 "Note line 01"

vq_keys F8
vq_wait_file PRN "Note line 40"
cmp -s "$WORK/PRN" "$WORK/notes.txt" || fail "printout differs from the file: $(head -c 200 "$WORK/PRN")"

vq_keys End
vq_wait_at 1 2 "Note line 20"
vq_wait_at 21 2 "Note line 40"
vq_wait_at 22 2 "           "
vq_keys PageUp
vq_wait_at 1 2 "Note line 02"
vq_wait_at 24 66 "  24 of 40"
vq_keys Up
vq_wait_at 1 2 "Note line 01"
vq_keys BSpace
vq_wait "SELECT OPTION"
vq_wait_gone "Note line"

# A lone Esc reaches the program at once, not after the second that curses waits by default
# for the rest of a key sequence. Best of three, so a busy machine does not decide.
best=999999
for try in 1 2 3; do
  vq_keys Enter
  vq_wait_at 1 2 "Note line 01"
  t0=${EPOCHREALTIME/./}
  vq_keys Escape
  for ((i = 0; i < 1000; i++)); do
    vq_screen | grep -qF "SELECT OPTION" && break
    sleep 0.005
  done
  t=$(((${EPOCHREALTIME/./} - t0) / 1000))
  [ "$t" -lt "$best" ] && best=$t
done
[ "$best" -lt 400 ] || fail "Esc took $best ms to leave the viewer"
vq_keys C-F10
vq_ended
echo "ok $NAME"
