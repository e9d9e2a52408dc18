# The manual pages: clean for groff's every warning (and mandoc's lint where it is installed),
# all the sections man readers look for, and no drift from --help: every switch, option and
# form that either program's --help lists appears in its page.
source "$(dirname "$0")/lib.sh" "$1"
CHECK=$(dirname "$VQ")/vquote-check
MAN=$SOURCE/man

# text PAGE [SECTION]: the page (or one section) as plain ASCII, blanks run together, lines
# joined where groff broke them.
text() {
  groff -man -Tascii -P-cbou "$MAN/$1.1" 2>/dev/null |
    awk -v s="${2:-}" 's == "" { print; next } /^[A-Z]/ { on = ($0 == s); next } on' | tr -s ' \n' '  '
}

for page in vquote vquote-check; do
  warn=$(groff -ww -man -z "$MAN/$page.1" 2>&1)
  [ -z "$warn" ] || fail "groff -ww warns on $page.1: $warn"
  if command -v mandoc >/dev/null 2>&1; then
    warn=$(mandoc -T lint -W warning "$MAN/$page.1" 2>&1)
    [ -z "$warn" ] || fail "mandoc lint on $page.1: $warn"
  fi
  for s in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" ENVIRONMENT EXAMPLES "SEE ALSO"; do
    grep -qx "\.SH \"*$s\"*" "$MAN/$page.1" || fail "$page.1 has no section $s"
  done
done

# has PAGE WHAT TEXT: the page (OPTS: its OPTIONS section) shows TEXT.
has() {
  local in=$PAGE
  [ "$2" = usage ] || [ "$2" = form ] || in=$OPTS
  grep -qF -- "$3" <<<"$in" || fail "$1.1 does not show $2 '$3' of --help"
}

"$VQ" --help >"$WORK/help" || fail "vquote --help: status $?"
PAGE=$(text vquote)
OPTS=$(text vquote OPTIONS)
# Usage lines in the page, the switch pairs ("d, D") and every whole-argument option
# in its OPTIONS.
sed -n 's/^usage: //p' "$WORK/help" | while IFS= read -r u; do has vquote "usage" "$u"; done || exit 1
grep -oE '^  [A-Za-z], [A-Za-z]  ' "$WORK/help" | sed 's/^  //; s/  $//' | while IFS= read -r sw; do
  has vquote "switch" "$sw"
done || exit 1
[ "$(grep -cE '^  [A-Za-z], [A-Za-z]  ' "$WORK/help")" -ge 5 ] || fail "vquote --help lists fewer switches than expected"
grep -oE '(^|[ ,])--?[a-z][a-z-]*' "$WORK/help" | sed 's/^[ ,]//' | sort -u | while IFS= read -r o; do
  has vquote "option" "$o"
done || exit 1

# The keys a salesperson asks about most, the printer command and the saved quotes, in the
# manual page, the README and the help window (F1) of the demo alike.
F1=$(tr -s ' \n' '  ' <"$SOURCE/demo/VQ_help.txt")
README=$(tr -s ' \n' '  ' <"$SOURCE/README.md")
for doc in PAGE README F1; do
  for k in '\?' / Alt-W Alt-O '\|lp -d office'; do
    grep -qE -- "(^| |\`|;|\()$k( |\`|,|;|\)|$)" <<<"${!doc}" || fail "$doc does not list '$k'"
  done
done
grep -qF "the printer and the quotes a salesperson saves" <<<"$PAGE" || fail "vquote.1 does not say saved quotes are output"

"$CHECK" --help >"$WORK/chelp" || fail "vquote-check --help: status $?"
PAGE=$(text vquote-check)
OPTS=$(text vquote-check OPTIONS)
# Every form, word for word as the usage gives it.
sed -nE 's/^(usage:| ) +//p' "$WORK/chelp" | grep '^vquote-check' | while IFS= read -r u; do
  has vquote-check "form" "$u"
done || exit 1
[ "$(grep -c 'vquote-check' "$WORK/chelp")" -ge 4 ] || fail "vquote-check --help lists fewer forms than expected"
grep -oE '(^|[ ,])--?[a-z][a-z-]*' "$WORK/chelp" | sed 's/^[ ,]//' | sort -u | while IFS= read -r o; do
  has vquote-check "option" "$o"
done || exit 1
echo "ok $NAME"
