# make install into a staging folder: every file where it belongs, the installed program's
# version, its manual pages shown by man without warnings, --demo on the installed demo; make
# uninstall then takes away exactly what was installed, and the real install's list survives.
source "$(dirname "$0")/lib.sh" "$1"
BUILD=$(dirname "$VQ")
ROOT=$WORK/root
P=$ROOT/usr/local
mkdir "$ROOT"
# The staged install's list in the build folder goes with the test, however it ends.
trap 'rm -f "$BUILD/installed${ROOT//\//_}.txt"; vq_cleanup' EXIT

manifests() { ls "$BUILD"/installed*.txt 2>/dev/null | sort; }
before=$(manifests)
# make's targets work on build/; a test run from another build folder checks that one.
[ "$BUILD" -ef "$SOURCE/build" ] || exit 0
make -s -C "$SOURCE" install DESTDIR="$ROOT" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log" >&2; fail "make install"; }

want=(bin/vquote bin/vquote-check share/man/man1/vquote.1.gz share/man/man1/vquote-check.1.gz
  share/doc/vquote/README.md share/doc/vquote/copyright share/doc/vquote/changelog.gz
  share/vquote/vim/vquote.vim)
for f in "$SOURCE"/docs/*.md; do [ -f "$f" ] && want+=("share/doc/vquote/$(basename "$f")"); done
for f in "${want[@]}"; do [ -f "$P/$f" ] || fail "not installed: $f"; done
[ -x "$P/bin/vquote" ] && [ -x "$P/bin/vquote-check" ] || fail "programs not executable"
diff -r -x PRN -x quotes "$SOURCE/demo" "$P/share/vquote/demo" >&2 || fail "installed demo differs from demo/"
# The installed syntax file marks a tab-indented relation line and trailing blanks as errors.
if command -v vim >/dev/null 2>&1; then
  printf 'AC;O;0;780;Air\n\tAC;i;#4\nAC;O;1;2;x  \n AC;N;#4\n' >"$WORK/T4S"
  vim -Nu NONE -Es -c "source $P/share/vquote/vim/vquote.vim" -c "redir! > $WORK/syn" \
    -c 'echo synIDattr(synID(1,1,1),"name") synIDattr(synID(2,2,1),"name") synIDattr(synID(3,11,1),"name") synIDattr(synID(4,5,1),"name")' \
    -c "redir END" -c 'qa!' "$WORK/T4S"
  expect_eq "$(tr -d '\n' <"$WORK/syn")" "vqId vqTabError vqBlankError vqCode" "vim syntax groups"
fi
# Nothing outside the prefix.
[ "$(ls -A "$ROOT")" = usr ] && [ "$(ls -A "$ROOT/usr")" = local ] || fail "files outside /usr/local: $(ls -A "$ROOT")"

version=$(sed -n 's/^project(vquote VERSION \([0-9.]*\).*/\1/p' "$SOURCE/CMakeLists.txt")
expect_eq "$("$P/bin/vquote" --version)" "vquote Ver $version" "installed --version"
expect_eq "$("$VQ" --version)" "vquote Ver $version" "built --version"

for page in vquote vquote-check; do
  f=$P/share/man/man1/$page.1.gz
  MANWIDTH=80 man -l "$f" >"$WORK/$page.txt" 2>"$WORK/$page.err" || fail "man -l $page.1: status $?"
  [ -s "$WORK/$page.err" ] && fail "man -l $page.1 warns: $(cat "$WORK/$page.err")"
  grep -q "^NAME" "$WORK/$page.txt" || fail "man -l $page.1 shows no NAME"
  # Both pages under the prefix's manual path, as man finds them once installed.
  MANPATH=$P/share/man MANWIDTH=80 man "$page" 2>/dev/null | grep -q "^SYNOPSIS" || fail "man $page: not found under the prefix"
done

# The installed program finds the installed demo beside it, not the source tree's: a staged
# copy told apart by its menu. Its printer file lands in the start folder.
sed -i 's/^D;Read me first;/D;Read me, staged;/' "$P/share/vquote/demo/config.94"
mkdir "$WORK/.empty"
VQ=$P/bin/vquote vq_start "$WORK/.empty" --demo
vq_tomenu
vq_wait_at 9 27 "Read me, staged"
vq_keys C-F1
vq_wait "PRINT INFORMATION"
vq_type "from the installed demo"
vq_keys Enter
vq_wait "Printed to"
vq_keys Down Down Down Down Down Enter
vq_ended
[ -f "$WORK/PRN" ] || fail "--demo: no printer file in the start folder"
[ -e "$P/share/vquote/demo/PRN" ] && fail "--demo wrote into the installed demo"

# Uninstall: no file left, no folder of its own left, the real install's list untouched.
make -s -C "$SOURCE" uninstall DESTDIR="$ROOT" >"$WORK/uninstall.log" 2>&1 || { cat "$WORK/uninstall.log" >&2; fail "make uninstall"; }
left=$(find "$ROOT" -type f)
[ -z "$left" ] || fail "left after uninstall: $left"
for d in share/doc/vquote share/vquote; do [ -e "$P/$d" ] && fail "folder left after uninstall: $d"; done
[ -d "$P/bin" ] || fail "uninstall removed a folder it did not make its own"
expect_eq "$(manifests)" "$before" "install lists in the build folder"
echo "ok $NAME"
