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

python3 "$(dirname "$0")/orderfree.py" "$CHECK" "$WORK" 40 10 >"$WORK/of" 2>&1 || fail "$(cat "$WORK/of")"
exit 0
