# The checks that hold the house's habits catch what they are for, each on a small tree of its
# own: tools/layers.sh a curses header outside the curses backend and an include up a layer
# however it is written, tools/format.sh a file that is not formatted.
source "$(dirname "$0")/lib.sh" "$1"
T=$WORK/tree
mkdir -p "$T/tools" "$T/tests/screens"
for layer in platform deal catalogue rules store documents pdf screens shell; do mkdir -p "$T/src/$layer"; done
cp "$SOURCE/tools/layers.sh" "$SOURCE/tools/format.sh" "$SOURCE/.clang-format" "$T/tools/"
mv "$T/tools/.clang-format" "$T/"
clean() { printf '// %s\n#include <vector>\n\nint f() { return 1; }\n' "$1" >"$T/$1"; }
for f in src/platform/screen.cpp src/platform/curses_terminal.cpp src/rules/rules.cpp \
  src/screens/session.cpp src/shell/startup.cpp tests/screens/session_test.cpp; do
  clean "$f"
done
bash "$T/tools/layers.sh" >"$WORK/out" 2>&1 || fail "layers on a clean tree: $(cat "$WORK/out")"
bash "$T/tools/format.sh" >"$WORK/out" 2>&1 || fail "format on a clean tree: $(cat "$WORK/out")"

# Each row: a file, the include added to it, and what the layers check must say of it ("" when
# it lets the include through). An include is refused outside the curses backend for a curses
# header, and up a layer however it is written; down or level is fine.
while IFS='|' read -r file inc says; do
  clean "$file"
  printf '%s\n' "$inc" >>"$T/$file"
  if bash "$T/tools/layers.sh" >"$WORK/out" 2>&1; then
    [ -z "$says" ] || fail "layers let $file $inc through"
  else
    [ -n "$says" ] || fail "layers refused $file $inc: $(cat "$WORK/out")"
    grep -q "^layers: $file$says" "$WORK/out" || fail "layers on $file said: $(cat "$WORK/out")"
  fi
  clean "$file"
done <<'ROWS'
src/platform/curses_terminal.cpp|#include <curses.h>|
src/platform/curses_terminal.cpp|#include <term.h>|
src/platform/screen.cpp|#include <curses.h>| includes a curses header
src/rules/rules.cpp|#include <ncursesw/curses.h>| includes a curses header
src/screens/session.cpp|  #  include <term.h>| includes a curses header
src/shell/startup.cpp|#include "ncurses.h"| includes a curses header
tests/screens/session_test.cpp|#include <ncurses.h>| includes a curses header
src/screens/session.cpp|#include <termios.h>|
src/catalogue/diag.cpp|#include "screens/session.h"|:5: includes .*, a layer above it
src/catalogue/diag.cpp|#include <screens/session.h>|:5: includes .*, a layer above it
src/catalogue/diag.cpp|#include "../screens/session.h"|:5: includes .*, a layer above it
src/rules/rules.cpp|  #  include "./../shell/app.h"|:5: includes .*, a layer above it
src/deal/deal.cpp|#include <catalogue/config.h>|:5: includes .*, a layer above it
src/documents/compare.cpp|#include "store/savedquote.h"|
src/screens/session.cpp|#include <rules/rules.h>|
src/deal/deal.cpp|#include <vector>|
ROWS

# One line out of the style fails the check and names the file; --fix formats it.
printf 'int g( int x ) {return x;}\n' >>"$T/src/screens/session.cpp"
bash "$T/tools/format.sh" >"$WORK/out" 2>&1 && fail "format let an unformatted file through"
grep -qx "format: not formatted: src/screens/session.cpp" "$WORK/out" || fail "format said: $(cat "$WORK/out")"
bash "$T/tools/format.sh" --fix || fail "format --fix"
grep -qx 'int g(int x) { return x; }' "$T/src/screens/session.cpp" || fail "--fix left: $(tail -1 "$T/src/screens/session.cpp")"
bash "$T/tools/format.sh" >"$WORK/out" 2>&1 || fail "format after --fix: $(cat "$WORK/out")"
echo "ok $NAME"
