# A printer that is a command: each quote reaches its standard input byte for byte as
# vquote-check --quote prints it, a short note says where it went, and a command that fails
# (a queue that refuses the job) is a print error.
source "$(dirname "$0")/lib.sh" "$1"
CHECK=$(dirname "$VQ")/vquote-check
FIX=$E2E/fixtures/quote_basic

# withprinter NAME: the fixture with that printer line.
withprinter() {
  rm -rf "$WORK/fix"
  mkdir "$WORK/fix"
  cp -R "$FIX/." "$WORK/fix/"
  grep -v '^PP;' "$FIX/config.94" >"$WORK/fix/config.94"
  printf 'PP;%s;\n' "$1" >>"$WORK/fix/config.94"
}

tooptions() {
  vq_tomenu
  vq_keys Enter
  vq_wait_at 0 25 "SELECT MAKE AND MODEL  1994"
  vq_keys Enter
  vq_wait "Esc/Left=previous menu   F7=Dealer"
  vq_keys Enter
  vq_wait_at 0 30 "SELECT MODEL STYLE"
  vq_keys Enter
  vq_wait "PRICE SUMMARY"
}

printquote() {
  vq_keys F8
  vq_wait "SELECT PRINT OPTION"
  vq_keys Enter
  vq_wait_gone "SELECT PRINT OPTION"
}

withprinter '|cat >> piped.txt'
vq_start "$WORK/fix"
tooptions
printquote
vq_wait_at 23 3 "Printed to |cat >> piped.txt"
printquote
vq_wait_at 23 3 "Printed to |cat >> piped.txt"
for i in 1 2; do "$CHECK" --quote "$FIX" autos.94 Tarn "Tern coupe" T2 1; done >"$WORK/expected" \
  || fail "vquote-check --quote failed"
cmp "$WORK/expected" "$WORK/piped.txt" >&2 || fail "the command did not get the bytes of --quote"
[ ! -e "$WORK/printer.txt" ] || fail "a file was printed to"

withprinter '|cat >/dev/null && exit 1'
vq_start "$WORK/fix"
tooptions
vq_keys F8
vq_wait "SELECT PRINT OPTION"
vq_keys Enter
vq_wait_at 23 3 "No printer or print error."
vq_keys Space
vq_wait_gone "No printer or print error."
vq_wait "SELECT OPTIONS"

# A command has no terminal: /dev/tty is refused to it, so it cannot write over the screen.
withprinter '|cat >/dev/null && ( (echo x >/dev/tty) 2>/dev/null && echo tty || echo no ) >t'
vq_start "$WORK/fix"
tooptions
printquote
vq_wait_at 23 3 "Printed to |cat"
expect_eq "$(cat "$WORK/t")" "no" "/dev/tty opened by a printer command"

# Esc leaves the wait for a command that has the whole printout; what came of it is said later.
withprinter '|cat >/dev/null && sleep 2 && exit 1'
vq_start "$WORK/fix"
tooptions
vq_keys F8
vq_wait "SELECT PRINT OPTION"
vq_keys Enter
sleep 0.5
vq_keys Escape
vq_wait_gone "SELECT PRINT OPTION"
[ "$(vq_at 23 3 26)" = "No printer or print error." ] && fail "Esc did not leave the wait"
vq_wait_at 23 3 "No printer or print error."

# SIGTERM while a command finishes: no process of it is left, nor one it started.
tag="9$$"
withprinter "|cat >/dev/null && sleep $tag & sleep $tag"
vq_start "$WORK/fix"
tooptions
vq_keys F8
vq_wait "SELECT PRINT OPTION"
vq_keys Enter
sleep 0.5
pgrep -f "sleep $tag" >/dev/null || fail "the command was not running"
kill -TERM "$(pgrep -P "$(tm display -p -t vq '#{pane_pid}')" -x vquote)"
vq_wait_file vq.status 143
sleep 0.2
if pgrep -f "sleep $tag" >/dev/null; then
  pkill -KILL -f "sleep $tag"
  fail "a printer command outlived the program"
fi
echo "ok $NAME"
