# A printer that never takes the printout: a FIFO without a reader does not open, and one whose
# reader stops reading gives up F8 on a file bigger than the pipe within the bound (3 s without
# progress); the program answers keys again and ends normally.
source "$(dirname "$0")/lib.sh" "$1"

mkdir "$WORK/fix"
cp -R "$E2E/fixtures/basic/." "$WORK/fix/"
printf 'P1;printer.fifo;\n' >>"$WORK/fix/VQ_conf.txt"
# 190 KB of notes: more than a pipe holds.
for ((i = 1; i <= 2500; i++)); do printf 'Note line %02d %s\r\n' "$i" "$(printf '%060d' "$i")"; done >"$WORK/fix/notes.txt"

mkfifo "$WORK/printer.fifo"
vq_start "$WORK/fix"
vq_wait_at 23 3 "Printer open error.  printer.fifo: a pipe or device with nobody reading"
vq_keys Space
vq_tomenu
vq_keys C-F1
vq_wait "PRINT INFORMATION"
vq_type "lost"
vq_keys Enter
vq_wait_at 23 3 "No printer or print error."
vq_keys Space
vq_keys C-F10
vq_ended

# A reader that holds the FIFO open and never reads.
sleep 120 <>"$WORK/printer.fifo" &
holder=$!
trap 'kill $holder 2>/dev/null; vq_cleanup' EXIT
vq_start "$WORK/fix"
vq_tomenu
vq_keys Enter
vq_wait "Note line 01"
start=$(date +%s%N)
vq_keys F8
vq_wait_at 23 3 "No printer or print error."
took=$((($(date +%s%N) - start) / 1000000))
[ "$took" -ge 2500 ] || fail "gave up after $took ms, before the bound"
[ "$took" -lt 6000 ] || fail "took $took ms to give up"
vq_keys Space
vq_wait_gone "No printer or print error."
vq_keys Escape
vq_wait "SELECT OPTION"
vq_keys C-F10
vq_ended
echo "ok $NAME"
