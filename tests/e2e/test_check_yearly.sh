# The yearly update with vquote-check: the demo's regression file passes, a moved price is
# named at its line with both totals, --expect-write records what is missing, --diff lists
# exactly what changed, and --new-model gives a model the checker passes without overwriting.
source "$(dirname "$0")/checklib.sh" "$1"
DEMO=$SOURCE/demo

run --expect "$DEMO/expect.txt" "$DEMO"
expect_rc 0 "--expect on the demo"
expect_out "all 10 quotes as expected" "--expect on the demo"
# One quote, and a file of comments only, said as such.
grep -m1 '^cars.94;' "$DEMO/expect.txt" >"$WORK/one.txt"
run --expect "$WORK/one.txt" "$DEMO"
expect_rc 0 "--expect on one quote"
expect_out "1 quote as expected" "--expect on one quote"
printf '# nothing yet\n\n' >"$WORK/none.txt"
run --expect "$WORK/none.txt" "$DEMO"
expect_rc 0 "--expect on no quotes"
expect_out "no quotes in $WORK/none.txt" "--expect on no quotes"

# One price moved in a copy: the LN5SE's own price of the cassette radio.
cp -R "$DEMO" "$WORK/d"
sed -i 's/^ LN5SE;\$;#5;85;100/ LN5SE;$;#5;95;110/' "$WORK/d/LINNET4S"
line=$(grep -n '^cars.94;Aldara;Linnet hatchback;LN5SE;' "$WORK/d/expect.txt" | cut -d: -f1)
run --expect "$WORK/d/expect.txt" "$WORK/d"
expect_rc 1 "--expect with a price moved"
expect_out "$WORK/d/expect.txt:$line: Linnet hatchback LN5SE: totals expected 9345 / 10460, now 9355 / 10470; first entry whose price differs: '#5' expected 85 / 100, now 95 / 110
1 of 10 quotes differs" "--expect with a price moved"

# --expect-write fills in a line without totals, and leaves the recorded ones alone.
cp "$DEMO/expect.txt" "$WORK/e.txt"
sed -i "${line}s/;LN5SE;+#5;.*/;LN5SE;+#5;/" "$WORK/e.txt"
run --expect "$WORK/e.txt" "$DEMO"
expect_rc 1 "--expect with a line without totals"
grep -qxF "$WORK/e.txt:$line: no totals to compare (vquote-check --expect-write $WORK/e.txt records today's)" "$WORK/out" ||
  fail "--expect with a line without totals: $(cat "$WORK/out")"
run --expect-write "$WORK/e.txt" "$DEMO"
expect_rc 0 "--expect-write"
expect_out "$WORK/e.txt:$line: recorded 9345 / 10460
1 line recorded in $WORK/e.txt" "--expect-write"
cmp "$DEMO/expect.txt" "$WORK/e.txt" >&2 || fail "--expect-write: the file is not as the demo's"

# A choice the rules refuse is told with its line, and the quote is recorded without it.
printf '# refused\ncars.94;Aldara;Sorrel sedan/wagon;SR4GL;+TOWPKG;\n' >"$WORK/r.txt"
run --expect-write "$WORK/r.txt" "$DEMO"
expect_rc 0 "--expect-write with a refused choice"
expect_eq "$(cat "$WORK/err")" "$WORK/r.txt:2: the program says \"At least one option in class '1' is required.\"" \
  "--expect-write with a refused choice"
expect_eq "$(sed -n 2p "$WORK/r.txt")" "cars.94;Aldara;Sorrel sedan/wagon;SR4GL;+TOWPKG;13340 15275;SR4GL 12870 14790;EMIS 75 90;shipping 395 395" \
  "--expect-write with a refused choice"

# --expect-write tells a badly formed line as --expect does, and records nothing for it.
printf 'cars.94;Aldara;Sorrel sedan/wagon;SR4GL;+#5;13340 x\n' >"$WORK/b.txt"
run --expect-write "$WORK/b.txt" "$DEMO"
expect_rc 1 "--expect-write with a badly formed line"
expect_out "$WORK/b.txt:1: totals are INVOICE LIST and each entry after them ID INVOICE LIST, whole numbers
0 lines recorded in $WORK/b.txt" "--expect-write with a badly formed line"

# The year change: last year's regression file plays on this year's files, a moved price is
# still told, and a quote that cannot be played is counted apart from those that differ.
cp -R "$DEMO" "$WORK/y"
sed -i 's/^Y;94$/Y;95/' "$WORK/y/config.94"
for f in cars trucks fleet option; do mv "$WORK/y/$f.94" "$WORK/y/$f.95"; done
run --expect "$WORK/y/expect.txt" "$WORK/y"
expect_rc 0 "--expect across the year change"
expect_out "all 10 quotes as expected (10 lines name make files of another year: played at this catalogue's year, 95)" \
  "--expect across the year change"
sed -i 's/^ LN5SE;\$;#5;85;100/ LN5SE;$;#5;95;110/' "$WORK/y/LINNET4S"
printf 'cars.94;Aldara;Linnet hatch;LN5SE;;9345 10460\n' >>"$WORK/y/expect.txt"
run --expect "$WORK/y/expect.txt" "$WORK/y"
expect_rc 1 "--expect across the year change, one moved and one not played"
expect_out "$WORK/y/expect.txt:$line: Linnet hatchback LN5SE: totals expected 9345 / 10460, now 9355 / 10470; first entry whose price differs: '#5' expected 85 / 100, now 95 / 110
$WORK/y/expect.txt:$(wc -l <"$WORK/y/expect.txt"): cannot be played: make \"Aldara\" of cars.95 has no model \"Linnet hatch\"
1 of 11 quotes differs, 1 not played (11 lines name make files of another year: played at this catalogue's year, 95)" \
  "--expect across the year change, one moved and one not played"

# --diff: one option added with its relations, one removed, one repriced, one withdrawn, a
# relation of an entry that stays, the destination charge, and nothing else.
cp -R "$DEMO" "$WORK/n"
sed -i 's/^#13;O;48;55;$/#13;O;52;60;/; /^#3;O;35;45;$/d; s/^#73;O;0;195;$/#73;E;0;195;\nMATS;O;40;50;Rubber floor mats\n MATS;N;#13\n MATS;e;#4/; s/^>s360;/>s380;/; s/^ LN5SE;O;#15$/ LN5SE;O;#15;#13/' "$WORK/n/LINNET4S"
run --diff "$DEMO" "$WORK/n"
expect_rc 1 "--diff"
expect_out "Aldara Linnet hatchback: 1 entry added, 1 entry removed, 2 prices moved, 1 status changed, 1 relation changed
  destination charge changed: 360 / 360 -> 380 / 380 (every quote moves by 20 / 20)
  option added: MATS 40 / 50 \"Rubber floor mats\"
      MATS;N;#13
      MATS;e;#4
  option removed: #3 35 / 45 \"Front and rear floor mats\"
  price moved: #13 48 / 55 -> 52 / 60
  status changed: #73 O -> E (withdrawn)
  relation appeared: LN5SE;O;#13
1 model changed, 29 unchanged, 0 added, 0 removed" "--diff"
# An edited '&' line is one change; an estimated invoice keeps its mark; a second entry of an id
# is named by its number and text.
cp -R "$DEMO" "$WORK/o3"
sed -i 's/^#12;O;115;135;$/&\n#12;O;20;25;/' "$WORK/o3/SORREL4S"
cp -R "$WORK/o3" "$WORK/n3"
sed -i 's/^ AC;&;640;745;#2;#7;/ AC;\&;650;755;#2;#7;/; s/^#12;O;20;25;$/#12;O;21;26;/; s/^SR4LX;O;0;17250;/SR4LX;O;0;17290;/' "$WORK/n3/SORREL4S"
run --diff "$WORK/o3" "$WORK/n3"
expect_rc 1 "--diff of edits"
expect_out "Aldara Sorrel sedan/wagon: 2 prices moved, 1 price change changed
  price moved: SR4LX 15008* / 17250 -> 15042* / 17290
  price moved: entry 22 #12 \"Tilt steering wheel\" 20 / 25 -> 21 / 26
  price change changed: AC & 640 / 745 with #2, #7 -> & 650 / 755 with #2, #7
1 model changed, 29 unchanged, 0 added, 0 removed" "--diff of edits"
# A model renamed, one added, one whose price file went missing.
cp -R "$DEMO" "$WORK/n4"
sed -i 's/^ Linnet hatchback;/ Linnet Hatchback;/' "$WORK/n4/cars.94"
rm "$WORK/n4/GARRON4S"
run --new-model "$WORK/n4" trucks.94 Brannock "Heron wagon"
run --diff "$DEMO" "$WORK/n4"
expect_rc 1 "--diff of models"
expect_out "Aldara Linnet Hatchback: renamed from Aldara Linnet hatchback
Brannock Heron wagon: model added (20 styles and options)
  style ST1 18000 / 20700 \"Heron wagon base style\"
  style ST2 19500 / 22400 \"Heron wagon luxury style\"
Marwick Garron 4x4: its price file GARRON4S is missing: the model is not read
2 models changed, 28 unchanged, 1 added, 0 removed" "--diff of models"
run --diff "$DEMO" "$DEMO"
expect_rc 0 "--diff of a catalogue with itself"

# --new-model: the checker passes the result; a second time nothing is written.
cp -R "$DEMO" "$WORK/m"
run --new-model "$WORK/m" trucks.94 Brannock "Heron wagon"
expect_rc 0 "--new-model"
expect_out 'wrote HERONWA4S; added model "Heron wagon" (file HERONWA4) under make "Brannock" in trucks.94' "--new-model"
run "$WORK/m"
expect_rc 0 "checker after --new-model"
expect_out "no problems in 3 make files and 31 models" "checker after --new-model"
# The make file's own block moved with the new line, and still prices as before.
run --try "$WORK/m" trucks.94 Brannock "Drover van" DRP +E57 +TOWPKG +#5
grep -qxF "style 16608 19200 shipping 640 640 options 932 1080 total 18180 20920" "$WORK/out" || fail "Drover van after --new-model"
cp -R "$WORK/m" "$WORK/m2"
run --new-model "$WORK/m" trucks.94 Brannock "Heron wagon"
expect_rc 2 "--new-model of a model already there"
diff -r "$WORK/m" "$WORK/m2" >&2 || fail "--new-model of a model already there changed files"
# A make the file does not have is added, and said to be new.
run --new-model "$WORK/m" trucks.94 Branock "Heron wagon"
expect_rc 0 "--new-model under a make not there"
expect_out 'wrote HERONWB4S; added model "Heron wagon" (file HERONWB4) under a new make "Branock" in trucks.94' \
  "--new-model under a make not there"
echo "ok $NAME"
