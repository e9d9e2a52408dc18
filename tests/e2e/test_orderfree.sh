# Quotes that do not depend on where a line stands. The author's case: the demo's Sorrel with a
# weather group that includes tinted glass and the defroster, below air conditioning (whose
# price is lower with both on the car) and above it; --try and the printed quote charge the
# lower price either way. Then random catalogues laid out in two orders (orderfree.py).
source "$(dirname "$0")/checklib.sh" "$1"

M=(cars.94 Aldara "Sorrel sedan/wagon" SR4GL)
group='WTHRGP;O;210;245;Weather group: tinted glass, defroster\n WTHRGP;i;#2;#7'
for where in below above; do
  rm -rf "$WORK/demo" && cp -r "$SOURCE/demo" "$WORK/demo"
  if [ $where = below ]; then
    sed -i "/^#7;O;145;170;/a $group" "$WORK/demo/SORREL4S"
  else
    sed -i "/^AC;O;0;780;#1/i $group" "$WORK/demo/SORREL4S"
  fi
  grep -q '^WTHRGP' "$WORK/demo/SORREL4S" || fail "$where: the group was not put in"
  run "$WORK/demo"
  expect_rc 0 "$where: the checker on the demo with the group"
  run --try "$WORK/demo" "${M[@]}" +WTHRGP +AC
  expect_rc 0 "$where: --try"
  expect_eq "$(awk '$2 == "AC" { print $3, $6, $7 }' "$WORK/out")" "S 640 745" "$where: AC in --try"
  expect_eq "$(tail -1 "$WORK/out")" "style 12870 14790 shipping 395 395 options 925 1080 total 14190 16265" "$where: totals"
  run --quote "$WORK/demo" "${M[@]}" 1 +WTHRGP +AC
  expect_rc 0 "$where: --quote"
  grep -qx '  AC      Air conditioning                                       640\*   745' "$WORK/out" ||
    fail "$where: the printed quote does not charge AC 640 / 745: $(grep '  AC ' "$WORK/out")"
  grep -q 'TOTAL                      14190    16265' "$WORK/out" || fail "$where: the printed total"
done

# The checker names two options that can be on the quote together and act on one option in
# conflict, with both lines; options that rule each other out are no such pair, and neither is
# a style's price or an option not available on the style.
mkdir "$WORK/fight"
cp "$SOURCE/tests/e2e/fixtures/try_basic/"{VQ_conf.txt,config.94,autos.94} "$WORK/fight"
printf '#190;Prices subject to change.\n' >"$WORK/fight/option.94"
cat >"$WORK/fight/TERN4S" <<'TERN'
>HTarn Tern 1994
>s400;
>S
T2;O;13000;15000;Tern coupe
 T2;$;X;45;55
T4;O;17000;20000;Tern coupe 4x4
 T4;E;B
>O
A;O;100;120;Comfort group
 A;i;X
 A;$;X;0;0
B;O;200;240;Base group
 B;e;X
C;O;300;350;Sport group
 C;$;X;40;50
 C;s;C
D;O;10;12;Mats
 D;e;A
 D;e;X
 D;$;X;30;40
X;O;50;60;Fog lamps
TERN
run "$WORK/fight"
expect_rc 1 "a catalogue with conflicts"
expect_out "TERN4S:10: options 'A' and 'B' can be selected together on style 'T2' and act on 'X' in conflict: 'A' includes it (line 10), 'B' rules it out (line 13); with both, it is ruled out (decide which holds, or have one option rule the other out)
TERN4S:11: options 'A' and 'C' can be selected together on style 'T2' and act on 'X' in conflict: 'A' prices it 0/0 (line 11), 'C' 40/50 (line 15); with both, the lower list price holds, 0/0 (decide which holds, or have one option rule the other out)
TERN4S:15: options 'C' and 'D' can be selected together on style 'T2' and act on 'X' in conflict: 'C' prices it 40/50 (line 15), 'D' 30/40 (line 20); with both, the lower list price holds, 30/40 (decide which holds, or have one option rule the other out)
TERN4S:16: relation 's' of 'C' to itself
4 problems in 1 make file and 1 model" "the conflicts and the relation to itself"

python3 "$(dirname "$0")/orderfree.py" "$CHECK" "$WORK" 40 10 >"$WORK/of" 2>&1 || fail "$(cat "$WORK/of")"
exit 0
