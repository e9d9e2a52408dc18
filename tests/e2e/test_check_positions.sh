# vquote-check --positions: the demo's make files come back byte for byte; a renamed model's
# make file is repaired into one the checker passes; a model whose block cannot be told is
# reported and nothing is printed; and the checker's report of a position that starts a line
# inside a block, naming where that block starts.
source "$(dirname "$0")/checklib.sh" "$1"

for f in cars.94 fleet.94 trucks.94; do
  run --positions "$SOURCE/demo" "$f"
  expect_rc 0 "--positions on the demo's $f"
  cmp -s "$WORK/out" "$SOURCE/demo/$f" || fail "--positions changed the demo's $f"
done

# A longer model name moves every block after the lists; blocks are told by their order.
cp -R "$SOURCE/demo" "$WORK/renamed"
sed -i 's/^ Petrel coupe;/ Petrel coupe GT;/' "$WORK/renamed/cars.94"
run "$WORK/renamed"
expect_rc 1 "renamed model before repair"
run --positions "$WORK/renamed" cars.94
expect_rc 0 "--positions on the renamed model's make file"
cp "$WORK/out" "$WORK/renamed/cars.94"
run "$WORK/renamed"
expect_rc 0 "renamed model after repair"
expect_out "no problems in 3 make files and 30 models" "renamed model after repair"

# Zero-padded positions keep their width; a number of another width moves the blocks again.
mkdir "$WORK/pad"
printf 'D;Price;p;\nM;Autos;autos;\n' >"$WORK/pad/config.94"
: >"$WORK/pad/option.94"
printf 'Tarn\n A;AX;1;00000001\n B;BX;1;9\n*eof\nA block.\n\n>S\nA1;O;1;2;A one\n>O\n*eof\nB block.\n\n>S\nB1;O;1;2;B one\n>O\n' >"$WORK/pad/autos.94"
run --positions "$WORK/pad" autos.94
expect_rc 0 "--positions with padded positions"
expect_out "Tarn
 A;AX;1;00000038
 B;BX;1;74
*eof
A block.

>S
A1;O;1;2;A one
>O
*eof
B block.

>S
B1;O;1;2;B one
>O" "--positions with padded positions"
cp "$WORK/out" "$WORK/pad/autos.94"
run "$WORK/pad"
expect_out "no problems in 1 make file and 2 models" "padded positions after repair"

# Three positions for two blocks: which is whose cannot be told, so nothing is printed.
printf 'Tarn\n A;AX;1;43\n B;BX;1;79\n C;CX;1;50\n*eof\nA block.\n\n>S\nA1;O;1;2;A one\n>O\n*eof\nB block.\n\n>S\nB1;O;1;2;B one\n>O\n' >"$WORK/pad/autos.94"
run --positions "$WORK/pad" autos.94
expect_rc 1 "--positions with more positions than blocks"
[ -s "$WORK/out" ] && fail "--positions printed a make file it could not repair"
expect_err() {
  printf '%s\n' "$1" >"$WORK/want"
  diff -u "$WORK/want" "$WORK/err" >&2 || fail "$2: standard error differs"
}
expect_err "vquote-check: autos.94:4: model C: cannot tell which price block is its own: 2 blocks after the lists for 3 different positions (give each block one position, in the blocks' order)" \
  "--positions with more positions than blocks"

# A position on the '>S' line of its block: the information text, header, percentage and
# shipping above it are skipped without a word.
printf 'Tarn\n A;AX;1;50\n*eof\nA block.\n\n>HA header\n>s;100;\n>S\nA1;O;1;2;A one\n>O\n' >"$WORK/pad/autos.94"
run "$WORK/pad"
expect_rc 1 "position inside its block"
expect_out "autos.94:2: model A: price block position 50 starts line 8, which is not the first line of a block: its block seems to start at byte 21 (line 4); the lines above it (information, header, percentage, shipping) are not read (vquote-check --positions DIR MAKEFILE recomputes every position)
1 problem in 1 make file and 1 model" "position inside its block"

run --positions "$WORK/nowhere" autos.94
expect_rc 2 "--positions in a missing folder"
run --positions "$WORK/pad" gone.94
expect_rc 2 "--positions of a missing make file"
expect_err "vquote-check: cannot open the make file gone.94" "--positions of a missing make file"
# A sparse make file of 2 GB is refused at once, not read whole (nor held in memory).
mkdir "$WORK/sparse"
printf 'D;Price;p;\nM;Autos;autos;\n' >"$WORK/sparse/config.94"
printf 'Tarn\n A;AX;1;21\n*eof\nA block.\n\n>S\nA1;O;1;2;A one\n>O\n' >"$WORK/sparse/autos.94"
truncate -s 2G "$WORK/sparse/autos.94"
rc=$( (ulimit -v 1000000; timeout 20 "$CHECK" --positions "$WORK/sparse" autos.94 >"$WORK/out" 2>"$WORK/err"); echo $?)
expect_rc 2 "--positions on a sparse 2 GB make file"
grep -qF "autos.94 is larger than --positions reads (64 MiB)" "$WORK/err" || fail "sparse: $(cat "$WORK/err")"
run --version
expect_rc 0 "--version"
grep -qE '^vquote-check [0-9]+\.[0-9]+\.[0-9]+$' "$WORK/out" || fail "--version: $(cat "$WORK/out")"
echo "ok $NAME"
