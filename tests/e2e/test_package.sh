# The Debian package CPack builds from the install rules: its fields (name, the version
# --version prints, the curses library among the dependencies) and its files under /usr, the
# copyright, changelog and manual pages where and as Debian keeps them, no error from lintian
# where it is installed; its program runs from a package unpacked elsewhere and finds the demo
# that came with it.
source "$(dirname "$0")/lib.sh" "$1"
BUILD=$(dirname "$VQ")
OUT=$WORK/pkg

# Into a folder of the test's own, so the build folder and a "make package" are left alone.
cpack -G DEB -B "$OUT" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1 ||
  { cat "$WORK/cpack.log" >&2; fail "cpack"; }
version=$("$VQ" --version | sed 's/^vquote Ver //')
deb=$OUT/vquote_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no package $deb: $(ls "$OUT")"

dpkg-deb -f "$deb" >"$WORK/fields" || fail "dpkg-deb -f"
field() { sed -n "s/^$1: //p" "$WORK/fields"; }
expect_eq "$(field Package)" vquote "Package"
expect_eq "$(field Version)" "$version" "Version"
expect_eq "$(field Architecture)" "$(dpkg --print-architecture)" "Architecture"
field Maintainer | grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' || fail "Maintainer is no 'Name <address>': $(field Maintainer)"
field Maintainer | grep -qiE '@(localhost|[^>]*\.local(domain)?)>' && fail "Maintainer on a local address: $(field Maintainer)"
field Description | grep -q . || fail "no Description"
# The program needs only the terminfo part of curses.
field Depends | grep -qE '(^|, )(libncursesw?|libtinfo)[0-9]+( |,|$)' || fail "Depends names no curses library: $(field Depends)"
field Depends | grep -qE '(^|, )libc6( |,|$)' || fail "Depends names no C library: $(field Depends)"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | sort >"$WORK/files"
for f in /usr/bin/vquote /usr/bin/vquote-check /usr/share/man/man1/vquote.1.gz \
  /usr/share/man/man1/vquote-check.1.gz /usr/share/doc/vquote/README.md \
  /usr/share/doc/vquote/copyright /usr/share/doc/vquote/changelog.gz \
  /usr/share/vquote/demo/config.94 /usr/share/vquote/demo/VQ_conf.txt; do
  grep -qx -- "$f" "$WORK/files" || fail "package lacks $f"
done
[ "$(grep -c '^/usr/share/vquote/demo/' "$WORK/files")" = "$(ls "$SOURCE/demo" | grep -vxE 'PRN|quotes' | wc -l)" ] ||
  fail "package demo differs from demo/"
outside=$(grep -vE '^/usr(/|$)|^$' "$WORK/files")
[ -z "$outside" ] || fail "files outside /usr: $outside"
dpkg-deb -c "$deb" | awk '$2 != "root/root" {print}' | grep . && fail "files not owned by root"

# Unpacked under a folder of its own, the program finds its demo through its own location.
dpkg-deb -x "$deb" "$WORK/unpacked" || fail "dpkg-deb -x"
DOC=$WORK/unpacked/usr/share/doc/vquote
cmp -s "$DOC/copyright" "$SOURCE/LICENSE" || fail "the copyright file is not LICENSE"
for z in "$DOC/changelog.gz" "$WORK"/unpacked/usr/share/man/man1/*.gz; do
  gzip -t "$z" || fail "not gzip: $z"
done
# The changelog's first entry is this version, in Debian's form.
expect_eq "$(zcat "$DOC/changelog.gz" | head -1)" "vquote ($version) unstable; urgency=medium" "changelog's first line"
if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error "$deb" >"$WORK/lintian" 2>&1 || fail "lintian: $(grep -v '^running with root' "$WORK/lintian")"
  grep '^E: ' "$WORK/lintian" && fail "lintian reports errors"
fi
expect_eq "$("$WORK/unpacked/usr/bin/vquote" --version)" "vquote Ver $version" "packaged --version"
mkdir "$WORK/.empty"
VQ=$WORK/unpacked/usr/bin/vquote vq_start "$WORK/.empty" --demo
vq_tomenu
vq_keys Up Up Up Up Up Up Up Up Down Down Down Down Down Enter
vq_ended
echo "ok $NAME"
