# The checks that hold the house's habits catch what they are for, each on a small tree of its
# own: tools/layers.sh a curses header outside the curses backend, tools/format.sh a file that
# is not formatted.
source "$(dirname "$0")/lib.sh" "$1"
T=$WORK/tree
mkdir -p "$T/tools" "$T/src/platform" "$T/src/pricing" "$T/src/quote" "$T/src/shell" "$T/tests/quote"
cp "$SOURCE/tools/layers.sh" "$SOURCE/tools/format.sh" "$SOURCE/.clang-format" "$T/tools/"
mv "$T/tools/.clang-format" "$T/"
clean() { printf '// %s\n#include <vector>\n\nint f() { return 1; }\n' "$1" >"$T/$1"; }
for f in src/platform/screen.cpp src/platform/curses_terminal.cpp src/pricing/rules.cpp \
  src/quote/session.cpp src/shell/startup.cpp tests/quote/session_test.cpp; do
  clean "$f"
done
bash "$T/tools/layers.sh" >"$WORK/out" 2>&1 || fail "layers on a clean tree: $(cat "$WORK/out")"
bash "$T/tools/format.sh" >"$WORK/out" 2>&1 || fail "format on a clean tree: $(cat "$WORK/out")"

# Each row: a file, the include added to it, whether the layers check must refuse it.
while IFS='|' read -r file inc refused; do
  clean "$file"
  printf '%s\n' "$inc" >>"$T/$file"
  if bash "$T/tools/layers.sh" >"$WORK/out" 2>&1; then
    [ "$refused" = no ] || fail "layers let $file $inc through"
  else
    [ "$refused" = yes ] || fail "layers refused $file $inc: $(cat "$WORK/out")"
    grep -q "^layers: $file includes a curses header" "$WORK/out" || fail "layers on $file said: $(cat "$WORK/out")"
  fi
  clean "$file"
done <<'ROWS'
src/platform/curses_terminal.cpp|#include <curses.h>|no
src/platform/curses_terminal.cpp|#include <term.h>|no
src/platform/screen.cpp|#include <curses.h>|yes
src/pricing/rules.cpp|#include <ncursesw/curses.h>|yes
src/quote/session.cpp|  #  include <term.h>|yes
src/shell/startup.cpp|#include "ncurses.h"|yes
tests/quote/session_test.cpp|#include <ncurses.h>|yes
src/quote/session.cpp|#include <termios.h>|no
ROWS

# One line out of the style fails the check and names the file; --fix formats it.
printf 'int g( int x ) {return x;}\n' >>"$T/src/quote/session.cpp"
bash "$T/tools/format.sh" >"$WORK/out" 2>&1 && fail "format let an unformatted file through"
grep -qx "format: not formatted: src/quote/session.cpp" "$WORK/out" || fail "format said: $(cat "$WORK/out")"
bash "$T/tools/format.sh" --fix || fail "format --fix"
grep -qx 'int g(int x) { return x; }' "$T/src/quote/session.cpp" || fail "--fix left: $(tail -1 "$T/src/quote/session.cpp")"
bash "$T/tools/format.sh" >"$WORK/out" 2>&1 || fail "format after --fix: $(cat "$WORK/out")"
echo "ok $NAME"
