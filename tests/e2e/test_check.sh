# vquote-check over whole catalogues: a clean one, one with a problem of each kind, and folders
# it cannot use. The checker only reads, so it runs on the fixtures in place.
source "$(dirname "$0")/checklib.sh" "$1"

run "$FIX/check_clean"
expect_rc 0 "clean catalogue"
expect_out "no problems in 1 make file and 2 models" "clean catalogue"

# Without DIR the current folder is read.
(cd "$FIX/check_clean" && "$CHECK" >"$WORK/out" 2>"$WORK/err") || fail "clean catalogue from its own folder"
expect_out "no problems in 1 make file and 2 models" "clean catalogue from its own folder"

# One problem of each kind: configuration lines the program drops or cannot use, universal
# numbers, missing make, price and menu files, skipped and misplaced lines, unknown codes, ids
# not found or given twice, texts cut, a full price-change table; a block inside the make file
# (its problems on the make file's lines) and a price file found by its lower-case name.
run "$FIX/check_bad"
expect_rc 1 "catalogue with problems"
expect_out "config.94:2: make-file line with an empty file name
config.94:5: text before the buffer line (ms): ignored
config.94:6: menu entry 'Read me': cannot open its file readme.txt
config.94:7: line of unknown kind 'd': ignored
config.94:8: cannot open the second configuration file second.txt: it is not read
option.94:1: universal text number 0 is outside 1 to 253: line ignored
option.94:3: universal text 7 is defined again: the later text wins
.94: cannot open the make file (nor .94b)
ghost.94: cannot open the make file (nor ghost.94b)
bad.94:1: model line before the first make: ignored
bad.94:4: model Nofile: cannot open its price file NOFILES
bad.94:5: model Far: price block position 99999 is past the end of the file (308 bytes) (vquote-check --positions DIR MAKEFILE recomputes every position)
bad.94:6: model Mid: price block position 40 is not at the start of a line: the nearest line starts are byte 34 (line 3) and byte 59 (line 4) (vquote-check --positions DIR MAKEFILE recomputes every position)
bad.94:9: make Empty has no models
bad.94:14: style description longer than 42 characters: cut to \"Pool 5-door wagon, with a description too \"
bad.94:16: relation line with no entry above it in its section: dropped
bad.94:17: option 'RR': status 'Q' is not one a price file gives (O, S, s, I, E, P, p, d, C, c)
BROOK4S:2: information reference #300 is not a universal text number (1 to 253): an empty line
BROOK4S:6: relation code 'i' belongs under an option, not a style
BROOK4S:7: style line: the field after the id does not begin with 'O': ignored
BROOK4S:9: option '#1': universal text 1 is not loaded
BROOK4S:10: id 'NOPE' not found: no 'i' relation to it
BROOK4S:11: relation 'i' of '#1' to '#4' is given twice: voided
BROOK4S:12: unknown relation code 'q': line ignored (the codes are i e o s N n 1 2 u r P under an option, I O E C p d D s U under a style, and $ & | for prices)
BROOK4S:13: id 'GONE' not found: '\$' line ignored
BROOK4S:15: id '#4' is defined more than once (first at line 14): relations and price changes naming it reach that first entry
BROOK4S:16: id longer than 7 characters: cut to \"LONGIDE\"
full4s:137: price-change table full (130 entries): line dropped
28 problems in 1 make file and 6 models" "catalogue with problems"

# File names as the program opens them: a prefix with a DOS backslash, names in the wrong case.
cp -R "$FIX/check_clean" "$WORK/dos"
mkdir "$WORK/dos/prices"
mv "$WORK/dos/BROOK4S" "$WORK/dos/prices/brook4s"
echo " #4;q;#1" >>"$WORK/dos/prices/brook4s"
printf 'Tarn\n Gone;GONE4;1;0\n' >"$WORK/dos/more.94"
printf 'D;Price a vehicle;p;\nM;Autos;AUTOS;\nM;More;MORE;\nL;PRICES\\;\n' >"$WORK/dos/config.94"
run "$WORK/dos"
expect_rc 1 "DOS file names"
expect_out "prices/brook4s:10: unknown relation code 'q': line ignored (the codes are i e o s N n 1 2 u r P under an option, I O E C p d D s U under a style, and $ & | for prices)
more.94:2: model Gone: cannot open its price file prices/GONE4S
2 problems in 2 make files and 3 models" "DOS file names"

# Configuration lines the program cuts or drops without a word: each line and its report (none
# for the buffer line the others need).
cp -R "$FIX/check_clean" "$WORK/conf"
: >"$WORK/want"
while IFS='|' read -r line want; do
  printf '%s\n' "$line" >>"$WORK/conf/config.94"
  [ -n "$want" ] && printf 'config.94:%s: %s\n' "$(wc -l <"$WORK/conf/config.94")" "$want" >>"$WORK/want"
done <<'EOF'
D;A menu text of more than 24;p;|menu text longer than 24 characters: cut to "A menu text of more than"
D;Odd;x;|menu entry 'Odd': kind 'x' is not one of f, p, d, l, q: choosing it shows a configuration error
M;A make-file title over 25 characters;autos;|make-file title longer than 25 characters: cut to "A make-file title over 25"
P;PRN;|printer line: the device is read from the fourth character, so it is "RN" (write P?;device;)
FX;other.txt;|'F' line of unknown kind 'X' (only FH, FO, FL, FC, FQ): ignored
Y;abc|year "abc" is not a year number: the year is 90
Y;94|
ms;100;|
ms;200;|second buffer line (ms): ignored
f30;Footer;|text number 30 has no slot: line ignored
m1;A message of more than eighty characters is cut at 80 on the screen and on paper too;|text longer than 80 characters: cut to "A message of more than eighty characters is cut at 80 on the screen and on paper"
EOF
run "$WORK/conf"
expect_rc 1 "configuration lines"
grep -v 'problems in' "$WORK/out" | diff -u "$WORK/want" - >&2 || fail "configuration lines: reports differ"

# A folder without the first configuration file, and one that does not exist.
mkdir "$WORK/empty"
run "$WORK/empty"
expect_rc 2 "missing configuration"
[ -s "$WORK/out" ] && fail "missing configuration: wrote a report"
grep -qF "config.94: cannot open the configuration file" "$WORK/err" || fail "missing configuration: no message"
run "$WORK/nowhere"
expect_rc 2 "missing folder"
grep -qF "cannot enter folder" "$WORK/err" || fail "missing folder: no message"

# The universal option file is missing, the rest still checked.
cp -R "$FIX/check_clean" "$WORK/nouniv"
rm "$WORK/nouniv/option.94"
run "$WORK/nouniv"
expect_rc 1 "missing universal option file"
# One cause, one report: the references it leaves empty are counted, not listed.
head -n 1 "$WORK/out" | grep -qxF "option.94: cannot open the universal option file: 5 references to its texts are left empty: pricing does not start without it (an empty file will do when no #n is used)" ||
  fail "missing universal option file: first line is '$(head -n 1 "$WORK/out")'"
grep -qF "is not loaded" "$WORK/out" && fail "missing universal option file: references listed one by one"

# Binary bytes and endless lines in every file: problems, never a crash.
cp -R "$FIX/check_clean" "$WORK/junk"
for f in config.94 option.94 autos.94 BROOK4S; do
  head -c 20000 /dev/urandom >>"$WORK/junk/$f"
  awk 'BEGIN { for (i = 0; i < 3000; i++) printf "x;"; print "" }' >>"$WORK/junk/$f"
done
run "$WORK/junk"
[ "$rc" = 0 ] || [ "$rc" = 1 ] || fail "junk catalogue: exit status $rc"

for args in "--bogus" "a b" "--dump only"; do
  # shellcheck disable=SC2086
  run $args
  expect_rc 2 "usage error ($args)"
  grep -qF "usage: vquote-check" "$WORK/err" || fail "usage error ($args): no usage text"
done
echo "ok $NAME"
