# vquote-check --dump: one model's tables in the dump's line formats, each entry followed by its
# relation entries and its price-change entries; the reasons it cannot load one.
source "$(dirname "$0")/checklib.sh" "$1"
# Every run here is a dump.
run() {
  "$CHECK" --dump "$@" >"$WORK/out" 2>"$WORK/err"
  rc=$?
}

# A block inside the make file: an estimated invoice, entries with both relation and
# price-change entries ("$", and "&" and "|" with their condition slots, 254 for none).
run "$FIX/check_clean" autos.94 Tarn "Fell coupe"
expect_rc 0 "Fell coupe"
diff -u "$FIX/check_dump/fell.txt" "$WORK/out" >&2 || fail "Fell coupe: dump differs"
[ -s "$WORK/err" ] && fail "Fell coupe: problems reported: $(cat "$WORK/err")"

# A price file of its own with problems: the dump shows what was kept (a voided duplicate "z",
# the first of two entries with one id, a cut id), the problems go to standard error.
run "$FIX/check_bad" bad.94 Tarn "Brook sedan"
expect_rc 0 "Brook sedan"
diff -u "$FIX/check_dump/brook_bad.txt" "$WORK/out" >&2 || fail "Brook sedan: dump differs"
grep -qxF "BROOK4S:11: relation 'i' of '#1' to '#4' is given twice: voided" "$WORK/err" ||
  fail "Brook sedan: problem lines missing"

# A block inside the make file: its problems name the make file's lines.
run "$FIX/check_bad" bad.94 Tarn "Pool wagon"
expect_rc 0 "Pool wagon"
grep -qxF "bad.94:17: option 'RR': status 'Q' is not one a price file gives (O, S, s, I, E, P, p, d, C, c)" "$WORK/err" ||
  fail "Pool wagon: problem lines missing"

# Models it cannot dump: status 2 and one line saying why, nothing on standard output.
while IFS='|' read -r dir args want; do
  eval "run \"\$FIX/$dir\" $args"
  expect_rc 2 "$args"
  [ -s "$WORK/out" ] && fail "$args: wrote tables"
  printf '%s\n' "$want" | diff -u - "$WORK/err" >&2 || fail "$args: message differs"
done <<'EOF'
check_bad|bad.94 Tarn Nofile|vquote-check: bad.94:4: model Nofile: cannot open its price file NOFILES (the program says "NO INFORMATION FOR THIS MODEL")
check_clean|autos.94 Nope "Fell coupe"|vquote-check: autos.94 has no make "Nope"
check_clean|autos.94 Tarn "Fell sedan"|vquote-check: make "Tarn" of autos.94 has no model "Fell sedan"
check_clean|motos.94 Tarn "Fell coupe"|vquote-check: cannot open the make file motos.94 (nor motos.94b)
check_dump|autos.94 Tarn "Fell coupe"|vquote-check: config.94: cannot open the configuration file
EOF
echo "ok $NAME"
