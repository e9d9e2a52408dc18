# The checker writes only where it means to: --expect-write and --customer-copy's PDF are written
# whole beside the name and renamed into place, a link planted at a name they use is replaced,
# never followed (its victim stays byte for byte); the PDF never goes over the quote, a data
# file or what is no plain file; --new-model gives a model line to a configured make file only.
# Usage: bash test_check_writes.sh <path to vquote>
source "$(dirname "$0")/checklib.sh" "$1"

cp -r "$SOURCE/demo" "$WORK/cat"
rm -rf "$WORK/cat/PRN" "$WORK/cat/quotes"
printf 'the victim\n' >"$WORK/victim"
chmod 644 "$WORK/victim"
cp "$WORK/victim" "$WORK/victim.want"
samevictim() { cmp -s "$WORK/victim" "$WORK/victim.want" || fail "$1: the victim was written"; }

# --expect-write: a link at FILE.new and a file of the user's of that name are left alone.
printf 'trucks.94;Brannock;Drover van;DRC;\n' >"$WORK/exp.txt"
chmod 640 "$WORK/exp.txt"
ln -s "$WORK/victim" "$WORK/exp.txt.new"
run --expect-write "$WORK/exp.txt" "$WORK/cat"
expect_rc 0 "--expect-write"
samevictim "--expect-write"
[ -L "$WORK/exp.txt.new" ] || fail "the link at FILE.new was touched"
[ ! -L "$WORK/exp.txt" ] || fail "FILE ended as a link"
grep -q '^trucks.94;Brannock;Drover van;DRC;;14919 17160;' "$WORK/exp.txt" || fail "totals not recorded"
expect_eq "$(stat -c %a "$WORK/exp.txt")" 640 "FILE's mode"
rm "$WORK/exp.txt.new"
printf 'mine\n' >"$WORK/exp.txt.new"
printf 'trucks.94;Brannock;Drover van;DRP;\n' >>"$WORK/exp.txt"
run --expect-write "$WORK/exp.txt" "$WORK/cat"
expect_rc 0 "--expect-write again"
expect_eq "$(cat "$WORK/exp.txt.new")" mine "the user's FILE.new"
[ "$(ls -A "$WORK" | grep -c '^\.new-')" = 0 ] || fail "a scratch file was left"

# --customer-copy --pdf.
"$CHECK" --try "$WORK/cat" trucks.94 Brannock "Drover van" DRC >"$WORK/try" 2>/dev/null || fail "--try"
{
  printf 'vquote saved quote 1\nreference: Lee\ndate: 2027-01-02 10:00\nmake file: trucks.94\n'
  printf 'make: Brannock\nmodel: Drover van\nstyle: DRC\n'
  echo "totals: $(tail -n 1 "$WORK/try" | awk '{print $(NF-1), $NF}')"
  echo end
} >"$WORK/q.txt"
cp "$WORK/q.txt" "$WORK/q.want"
cp "$WORK/cat/config.94" "$WORK/config.want"
ln -s "$WORK/victim" "$WORK/link.pdf"
run --customer-copy "$WORK/q.txt" "$WORK/cat" --pdf "$WORK/link.pdf"
expect_rc 0 "--pdf over a link"
samevictim "--pdf over a link"
[ -f "$WORK/link.pdf" ] && [ ! -L "$WORK/link.pdf" ] || fail "the link was not replaced by the PDF"
head -c 5 "$WORK/link.pdf" | grep -q '%PDF-' || fail "no PDF written"
expect_eq "$(stat -c %a "$WORK/link.pdf")" 600 "the PDF's mode"
mkfifo "$WORK/fifo"
mkdir "$WORK/folder"
while IFS='|' read -r path why; do
  run --customer-copy "$WORK/q.txt" "$WORK/cat" --pdf "$path"
  expect_rc 2 "--pdf $path"
  grep -qF -- "$why" "$WORK/err" || fail "--pdf $path: wanted '$why', have '$(cat "$WORK/err")'"
done <<LIST
$WORK/q.txt|the quote itself
$WORK/cat/config.94|a file the program reads
$WORK/cat/../cat/trucks.94|a file the program reads
$WORK/fifo|not a plain file
$WORK/folder|not a plain file
LIST
cmp -s "$WORK/q.txt" "$WORK/q.want" || fail "the quote was written over"
cmp -s "$WORK/cat/config.94" "$WORK/config.want" || fail "the configuration was written over"
# Run from the quote's folder, the quote by its plain name.
(cd "$WORK" && "$CHECK" --customer-copy q.txt cat --pdf ./q.txt >/dev/null 2>"$WORK/err")
expect_eq "$?" 2 "--pdf ./q.txt"
cmp -s "$WORK/q.txt" "$WORK/q.want" || fail "the quote was written over by ./q.txt"

# --new-model: only a make file the configuration names, inside the folder.
cp -r "$WORK/cat" "$WORK/nm"
mkdir -p "$WORK/elsewhere"
printf 'Other;Other\n*eof\n' >"$WORK/elsewhere4"
for f in config.94 VQ_dlr.dat ../elsewhere4; do
  [ -e "$WORK/nm/$f" ] && cp "$WORK/nm/$f" "$WORK/before"
  run --new-model "$WORK/nm" "$f" Brannock Newone
  expect_rc 2 "--new-model on $f"
  grep -qF "is not one the configuration names: one of " "$WORK/err" || fail "--new-model on $f: $(cat "$WORK/err")"
  [ -e "$WORK/nm/$f" ] && { cmp -s "$WORK/nm/$f" "$WORK/before" || fail "--new-model wrote $f"; }
done
grep -q Newone "$WORK/elsewhere4" && fail "--new-model wrote outside the folder"
run --new-model "$WORK/nm" trucks.94 Brannock Newone
expect_rc 0 "--new-model on a configured make file"

# Paper gets no byte a printer acts on: dealer lines and a deal's fee and rebate names are
# reported with their line, and each such byte is printed as a blank.
cp -r "$WORK/cat" "$WORK/ctl"
sed -i 's/^CN;Harbour Motors;/CN;Harbour\x1b[2J Motors;/; s/^CA;Port Ellis;/CA;Port\aEllis;/' "$WORK/ctl/VQ_conf.txt"
sed -i 's/^PP;PRN;/PP;.\/VQ_conf.txt;/' "$WORK/ctl/VQ_conf.txt"
run "$WORK/ctl"
grep -qxF 'VQ_conf.txt:27: dealer name holds control characters: each printed as a blank' "$WORK/out" ||
  fail "CN not reported: $(cat "$WORK/out")"
grep -qxF 'VQ_conf.txt:29: dealer address holds control characters: each printed as a blank' "$WORK/out" ||
  fail "CA not reported"
grep -qF 'the printer ./VQ_conf.txt is refused: VQ_conf.txt is a file the program reads' "$WORK/out" ||
  fail "the printer by ./ not reported: $(grep printer "$WORK/out")"
sed '/^end$/d' "$WORK/q.txt" >"$WORK/qd.txt"
printf 'deal price: 17160.00 14919.00 16500.00\ndeal rebate: 500.00 notaxcredit Bell\arebate\n' >>"$WORK/qd.txt"
printf 'deal fee: 75.00 untaxed signing Title\x1b[5i\ndeal trade: 0.00 0.00 0.00\n' >>"$WORK/qd.txt"
printf 'deal finance: 6.250 tradecredit 5.90 0.00 0.00 0.00 36\n' >>"$WORK/qd.txt"
printf 'deal lease: 36 58.00 factor 0.002500 0.00 capitalised 0.00 payment\nend\n' >>"$WORK/qd.txt"
run --customer-copy "$WORK/qd.txt" "$WORK/ctl"
expect_rc 0 "--customer-copy with control characters"
grep -qxF "$WORK/qd.txt:10: rebate name holds control characters: each printed as a blank" "$WORK/err" ||
  fail "the rebate name not reported: $(cat "$WORK/err")"
grep -qxF "$WORK/qd.txt:11: fee name holds control characters: each printed as a blank" "$WORK/err" ||
  fail "the fee name not reported"
# The form feed that ends the copy is the printer's own.
LC_ALL=C grep -q "$(printf '[\001-\010\013\015-\037]')" "$WORK/out" && fail "a control byte reached the copy"
grep -qF 'Harbour [2J Motors' "$WORK/out" || fail "the dealer's name: $(head -3 "$WORK/out")"
grep -qF 'Title [5i' "$WORK/out" || fail "the fee's name"
echo "ok $NAME"
