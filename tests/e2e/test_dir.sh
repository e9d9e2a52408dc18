# --dir on a read-only copy of the demo: a quote priced and printed lands in the folder the
# program was started in, the catalogue is left as it was; --demo from the build folder; a
# folder that cannot be entered is refused before the terminal is touched.
source "$(dirname "$0")/lib.sh" "$1"
CHECK=$(dirname "$VQ")/vquote-check
CAT=$WORK/catalogue
EMPTY=$WORK/.empty
mkdir "$EMPTY"
cp -R "$SOURCE/demo" "$CAT"
chmod -R a-w "$CAT"
trap 'chmod -R u+w "$WORK" 2>/dev/null; vq_cleanup' EXIT
snapshot() { (cd "$CAT" && find . -printf '%p %s %T@ %m\n' | sort); }
snapshot >"$WORK/before"

# on_models yes|no: wait until the model column has the highlight, or has lost it; the make
# screen drops keys typed ahead, so each key waits for the one before.
on_models() {
  for ((i = 0; i < 200; i++)); do
    if vq_screen_e | grep -qF $'\e[47mSorrel sedan/wagon'; then [ "$1" = yes ] && return; else [ "$1" = no ] && return; fi
    sleep 0.05
  done
  fail "model column highlighted: wanted $1"
}

# quote DIRARG: price the first car's first style, print choices 1 and 3, then quit.
quote() {
  rm -f "$WORK/PRN"
  vq_start "$EMPTY" --dir "$1"
  vq_wait "N E W   V E H I C L E   P R I C E   Q U O T E S"
  vq_tomenu
  vq_keys Enter
  vq_wait "Marwick full line"
  vq_keys Enter
  vq_wait_at 0 25 "SELECT MAKE AND MODEL  1994"
  vq_keys Enter
  on_models yes
  vq_keys Enter
  vq_wait_at 0 30 "SELECT MODEL STYLE"
  vq_keys Enter
  vq_wait "PRICE SUMMARY"
  for keys in "Enter" "Down Down Enter"; do
    vq_keys F8
    vq_wait "SELECT PRINT OPTION"
    vq_keys $keys
    vq_wait_gone "SELECT PRINT OPTION"
  done
  vq_keys Escape
  vq_wait_at 0 30 "SELECT MODEL STYLE"
  vq_keys Escape
  on_models yes
  vq_keys Escape
  on_models no
  vq_keys Escape
  vq_wait_gone "SELECT MAKE AND MODEL"
  vq_keys Escape
  vq_wait "SELECT OPTION"
  vq_keys Up Up Up Up Up Up Up Up Down Down Down Down Down Enter
  vq_ended
  for c in 1 3; do "$CHECK" --quote "$CAT" cars.94 Aldara "Sorrel sedan/wagon" SR4DL $c; done >"$WORK/expected" ||
    fail "vquote-check --quote failed"
  [ -f "$WORK/PRN" ] || fail "--dir $1: no printer file in the start folder: $(ls -A "$WORK")"
  cmp "$WORK/expected" "$WORK/PRN" >&2 || fail "--dir $1: printer file differs from --quote"
  snapshot | diff "$WORK/before" - >&2 || fail "--dir $1: the catalogue folder changed"
}
quote "$CAT"
quote catalogue

# From the build folder --demo finds the source tree's demo, wherever it is started.
rm -f "$WORK/PRN"
vq_start "$EMPTY" --demo
vq_wait "N E W   V E H I C L E   P R I C E   Q U O T E S"
vq_tomenu
vq_wait_at 9 27 "Read me first"
# A printed line makes the printer file.
vq_keys C-F1
vq_wait "PRINT INFORMATION"
vq_type "from the demo"
vq_keys Enter
vq_wait "Printed to"
vq_keys Down Down Down Down Down Enter
vq_ended
[ -e "$SOURCE/demo/PRN" ] && [ "$SOURCE/demo/PRN" -nt "$WORK/before" ] && fail "--demo made a printer file in the demo folder"
[ -f "$WORK/PRN" ] || fail "--demo: no printer file in the start folder"

# Unusable command lines: status 2, one message, and the usage for a wrong line.
# usage_err ARGS... -- MESSAGE
for c in "--dir $WORK/nowhere|vquote: cannot enter folder $WORK/nowhere: No such file or directory" \
  "--dir $CAT/config.94|vquote: cannot enter folder $CAT/config.94: Not a directory" \
  "--dir|vquote: --dir needs a folder" \
  "--dir $CAT --demo|vquote: --dir and --demo name the catalogue folder once only"; do
  args=${c%%|*}
  # shellcheck disable=SC2086
  "$VQ" $args >"$WORK/out" 2>"$WORK/err" </dev/null
  rc=$?
  expect_eq "$rc" 2 "status of vquote $args"
  expect_eq "$(head -1 "$WORK/err")" "${c#*|}" "message of vquote $args"
  [ -s "$WORK/out" ] && fail "vquote $args wrote to standard output"
done
grep -q '^usage: vquote' "$WORK/err" || fail "a wrong command line gives no usage"
echo "ok $NAME"
