# The demo catalogue stays clean for the checker, and its showcase rules do what the price
# files' comments say: the Tallis pickup's convenience group, towing class, plough preparation
# and two-tone paint.
source "$(dirname "$0")/checklib.sh" "$1"
DEMO=$SOURCE/demo

(cd "$DEMO" && "$CHECK" >"$WORK/out" 2>"$WORK/err")
rc=$?
[ "$rc" = 0 ] || fail "checker on the demo: status $rc: $(cat "$WORK/out" "$WORK/err")"
[ "$(cat "$WORK/out")" = "no problems in 3 make files and 30 models" ] || fail "checker summary: $(cat "$WORK/out")"

# try STYLE ACTION...: the Tallis pickup with those actions; stdout in out, stderr in err.
try() {
  "$CHECK" --try "$DEMO" fleet.94 Marwick "Tallis pickup" "$@" >"$WORK/out" 2>"$WORK/err"
  rc=$?
  [ "$rc" = 0 ] || fail "--try $*: status $rc: $(cat "$WORK/err")"
}
# has ID STATUS INVOICE LIST: the entry's line in the last output.
has() {
  grep -qE "^ *[0-9]+ $1 +$2 .* $3 +$4\$" "$WORK/out" || fail "$1: wanted status $2 at $3/$4, have: $(grep -E " $1 " "$WORK/out")"
}
said() { grep -qF -- "$1" "$WORK/err" || fail "wanted the message: $1 (have: $(cat "$WORK/err"))"; }

[ "$("$CHECK" --dump "$DEMO" fleet.94 Marwick "Tallis pickup" | grep -cE '^ +[0-9]+ +[SE] E T[RXC][24][SL][WL] ')" = 24 ] ||
  fail "the Tallis pickup should have 24 styles"

# The convenience group needs air conditioning, then selects its members at no charge.
try TR2SW +CONVGP
said "is required."
has CONVGP O 620 705
try TR2SW +#1 +CONVGP
has CONVGP S 620 705
has '#8' s 0 0
has '#9' s 0 0

# Towing needs one of the V8 engines; the plough preparation is a 4x4 offer.
try TR2SW +TOWPKG
said "At least one option in class 'n' is required."
try TR4SW +E57 +TOWPKG +#50 +PLOW
has TOWPKG S 360 410
has '#54' i 0 0
has HDSUSP s 0 0
try TR2SW +PLOW
has PLOW E 155 175

# Two-tone paint costs less with the body side mouldings, which the SL has as standard.
try TR2SW +#71
has '#71' S 200 230
try TR2SL +#71
has '#71' S 145 165
echo "ok $NAME"
