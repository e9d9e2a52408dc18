# The program started as a new user would: --help and --version without a terminal, standard
# output or input that is no terminal, a terminal type that cannot address the cursor, the
# too-small notice on a narrow terminal, and a burst of resizes with keys that must never leave
# the notice up on a terminal that is big enough.
source "$(dirname "$0")/lib.sh" "$1"

# Neither needs a terminal, and neither writes a single control character.
for a in --help -h; do
  "$VQ" "$a" >"$WORK/help" 2>"$WORK/help.err" </dev/null || fail "$a: exit status $?"
  grep -q '^usage: vquote' "$WORK/help" || fail "$a: no usage line"
  for sw in "d, D" "b, B" "m, M" "s, S" "Q, q"; do
    grep -qF "  $sw  " "$WORK/help" || fail "$a: switch $sw not listed"
  done
  grep -qF "current folder" "$WORK/help" || fail "$a: does not say where the data files are read"
  LC_ALL=C grep -q $'\e' "$WORK/help" && fail "$a: escape codes in the output"
  [ -s "$WORK/help.err" ] && fail "$a: wrote to standard error"
done
"$VQ" d --version >"$WORK/version" </dev/null || fail "--version: exit status $?"
expect_eq "$(cat "$WORK/version")" "vquote Ver 2.6.0" "--version"

# Standard output into a file: refused before anything is drawn.
vq_shell basic
vq_launch ">out.txt 2>err.txt"
vq_wait "status=2"
[ -s "$WORK/out.txt" ] && fail "escape codes written into a file"
expect_eq "$(cat "$WORK/err.txt")" "vquote: standard output is not a terminal" "message for a file"

# Terminal types that cannot address the cursor, and one that does not exist.
for t in dumb no-such-terminal; do
  vq_type "clear; TERM=$t \"$VQ\" 2>err.txt; echo status=\$?"
  vq_keys Enter
  vq_wait "status=2"
  grep -qF "TERM=$t" "$WORK/err.txt" || fail "TERM=$t: message does not name it: $(cat "$WORK/err.txt")"
done
vq_terminal_clean

# At 20 columns the notice breaks between words, and every word of it is shown whole.
vq_shell basic 20 12
vq_launch
vq_wait "Enlarge it"
notice="vquote needs a terminal of at least 80 x 25 (this one is 20 x 12). Enlarge it to go on: drag its edge, or set 25 rows in its settings (26 for a window with tmux's status line)."
shown=$(vq_screen | sed 's/ *$//' | grep -v '^$' | tr '\n' ' ' | sed 's/ $//')
expect_eq "$shown" "$notice" "wrapped notice"
vq_screen | awk 'length > 19 { bad = 1 } END { exit bad }' || fail "a notice line reaches the last column"
tm resize-window -t vq -x 80 -y 25
vq_wait_at 24 30 "Hit any key to continue."
vq_keys Space
vq_wait "SELECT OPTION"

# Resizes as a window manager sends them while a window is dragged, with keys typed meanwhile
# (Up and Down do nothing harmful on the menu): the menu always comes back by itself.
for i in 1 2 3 4 5 6; do
  vq_keys Down Up Down Up
  tm resize-window -t vq -x 80 -y 24
  vq_keys Up Down
  tm resize-window -t vq -x 80 -y 25
  vq_keys Down Up
done
vq_wait "SELECT OPTION"
vq_wait_gone "Enlarge it"
vq_keys C-F10
vq_wait "status=0"
vq_terminal_clean
echo "ok $NAME"
