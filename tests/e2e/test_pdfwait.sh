# The PDF command's wait on a real terminal: a command that takes its time, then fails. Esc
# stops the wait (other keys typed meanwhile are dropped), the command goes on, and its failure
# comes when it ends and stands in the message rows until a key typed after it; a command still
# running when the program ends goes with it, and whatever it started too.
# Usage: bash test_pdfwait.sh <path to vquote>
source "$(dirname "$0")/lib.sh" "$1"

tag="8$$"
mkdir -p "$XDG_CONFIG_HOME/vquote"
cat >"$WORK/slow.sh" <<SH
#!/bin/sh
sleep $tag &
sleep "\$(cat "$WORK/delay")"
exit 3
SH
chmod +x "$WORK/slow.sh"
echo 2 >"$WORK/delay"
cat >"$XDG_CONFIG_HOME/vquote/desk.cfg" <<CFG
printer = desk.prn
pdf command = ./slow.sh
CFG

# copy: from the option screen, the customer's copy of the quote (saved the first time).
copy() {
  vq_keys F8
  vq_wait "SELECT PRINT OPTION"
  vq_keys Down Down Down Enter
  if [ "${1:-}" = first ]; then
    vq_wait "Save this quote. Reference"
    vq_type "Wait test"
    vq_keys Enter
    vq_wait "Customer's phone"
    vq_keys Enter
    vq_wait "Customer's e-mail"
    vq_keys Enter
  fi
  vq_wait_at 23 3 "Handing the PDF copy to slow.sh ..."
  expect_eq "$(vq_at 24 3 57)" "Esc stops waiting; what comes of it is said when it ends." "the wait's second row"
}

running() { pgrep -f "sleep $tag" >/dev/null || pgrep -f slow.sh >/dev/null; }

vq_start "$SOURCE/demo"
vq_tomenu
vq_demooptions
copy first
vq_type "x"
vq_keys Escape
vq_wait_gone "Handing the PDF copy"
expect_eq "$(vq_at 23 3 19)" "Printed to desk.prn" "the rows after Esc"
running || fail "the command did not go on after Esc"
vq_wait_at 23 3 "PDF command failed: ./slow.sh ended with status 3"
running && fail "the command's job outlived it"
sleep 1
expect_eq "$(vq_at 23 3 19)" "PDF command failed:" "the failure a second later"
vq_wait "SELECT OPTIONS"
vq_keys Down
vq_wait_gone "PDF command failed"

# Not left: the failure waits for a key, and the x typed during the wait is not that key.
copy
vq_type "x"
vq_wait_at 23 3 "PDF command failed: ./slow.sh ended with status 3"
sleep 0.5
expect_eq "$(vq_at 24 3 24)" "Hit any key to continue." "the failure's prompt"
vq_keys Space
vq_wait_gone "PDF command failed"

# Left, and the program ends before the command: nothing of it is left.
echo 30 >"$WORK/delay"
copy
vq_keys Escape
vq_wait_gone "Handing the PDF copy"
running || fail "the command did not go on after Esc"
# Esc back to the main menu, then Ctrl-F10.
for ((i = 0; i < 8; i++)); do
  [ "$(vq_at 5 35 13)" = "SELECT OPTION" ] && break
  vq_keys Escape
  sleep 0.3
done
vq_wait_at 5 35 "SELECT OPTION"
running || fail "the command ended before the program did"
vq_keys C-F10
vq_ended
if running; then
  ps -eo pid,args | grep -E "slow.sh|sleep $tag" | grep -v grep >&2
  pkill -KILL -f "sleep $tag"
  fail "the PDF command or what it started outlived the program"
fi
echo "ok $NAME"
