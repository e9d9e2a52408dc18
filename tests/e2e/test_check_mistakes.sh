# vquote-check on the mistakes a catalogue author makes: numbers read only in part, a byte-order
# mark, a missing universal file, positions in a CR LF make file, relation lines that name the
# wrong owner or their own entry, ids with a blank inside, long runs of one message, files that
# differ only in case or are no files, and the exact report for each; then the same faults
# through --dump and --try, an FC line naming its own file, output that cannot be written and
# the largest catalogue the tables allow.
source "$(dirname "$0")/checklib.sh" "$1"

# Price files that are no files cannot live in git: a folder, a FIFO, a loop of links, a device.
M="$WORK/mistakes"
cp -R "$FIX/check_mistakes" "$M"
mkdir "$M/DIRXS"
mkfifo "$M/FIFOXS"
ln -s LOOPXS "$M/LOOPXS"
ln -s /dev/null "$M/DEVXS"

run "$M"
expect_rc 1 "catalogue of mistakes"
expect_out "$(cat <<'END'
config.94:2: buffer size "2000x" is read as 2000
config.94:3: text number "1x" is read as 1
config.94:4: year "94a" is read as 94
option.94: cannot open the universal option file: 3 references to its texts are left empty: pricing does not start without it (an empty file will do when no #n is used)
autos.94:3: model price "13x" is read as 13
autos.94:5: model Inside: price block position 192 is the start of its block (byte 204, line 13) only when the 12 CR bytes before it are not counted: the file has CR LF line ends and positions count every byte, CR included, so the program reads from the wrong place (save the file with LF line ends, or vquote-check --positions DIR MAKEFILE recomputes every position)
autos.94:6: model Minus: negative price block position
autos.94:8: model Dir: cannot open its price file DIRXS: it is a folder
autos.94:9: model Fifo: cannot open its price file FIFOXS: it is a FIFO (named pipe), not a file
autos.94:10: model Loop: cannot open its price file LOOPXS: a loop of symbolic links
autos.94:11: model Dev: cannot open its price file DEVXS: it is a device, not a file
autos.94:13: information line "Inside block." is dropped as the separator before the first '>' line: end the information text with an empty line
autos.94:18: relation 'i' of 'Z' to itself
BROOK4S:1: information line "#005" is dropped as the separator before the first '>' line: end the information text with an empty line
BROOK4S:4: percentage "87.5" is read as 87
BROOK4S:7: option cost "59O" is read as 59
BROOK4S:8: option cost "6,000" is read as 6
BROOK4S:9: option cost "12.50" is read as 12
BROOK4S:10: option cost "abc" is read as 0
BROOK4S:11: option 'E': status 'Q' is not one a price file gives (O, S, s, I, E, P, p, d, C, c)
BROOK4S:13: relation line names 'X' but stands under 'F': it belongs to 'F' (move it under 'X' if it is that entry's)
BROOK4S:14: relation 'i' of 'F' to itself
BROOK4S:15: id "AB C" has a blank inside: it is read as 'AB'
BROOK4S:17: relation 'i' of 'G' to itself, inherited through 'u' from 'H'
BROOK4S:20: id 'AB C' has a blank inside: a relation naming it reaches 'AB', another entry
BROOK4S:22: option 'K': status, cost and list must each end with ';': ignored
BROOK4S:23: relation line under a dropped line: belongs to no entry of its own, so it is read as one of 'AB', the entry above that line
BROOK4S:24: relation line under a dropped line: belongs to no entry of its own, so it is read as one of 'AB', the entry above that line
BROOK4S:24: price change list price "x6" is read as 0
BROOK4S:26: id 'NOPE' not found: no 'i' relation to it
BROOK4S:27: id 'NOPE' not found: no 'i' relation to it
BROOK4S:28: id 'NOPE' not found: no 'i' relation to it
BROOK4S:29: ... and 3 more of the same
FELL4S:1: the file begins with a UTF-8 byte-order mark: its first line is read as a scrambled line (save the file without one)
CASE4S: names differ only in case from this file's: case4s (one file on the system the catalogue was written for); CASE4S is read
CASE4S:2: no '>O' line: the model has no options, every entry line is read as a style (put '>O' above the first option)
38 problems in 1 make file and 10 models
END
)" "catalogue of mistakes"

# A model whose block yields no entry cannot be dumped or tried: the reason, status 2.
want='vquote-check: autos.94:5: model Inside: its price block yields no entry (autos.94:5: model Inside: price block position 192 is the start of its block (byte 204, line 13) only when the 12 CR bytes before it are not counted: the file has CR LF line ends and positions count every byte, CR included, so the program reads from the wrong place (save the file with LF line ends, or vquote-check --positions DIR MAKEFILE recomputes every position))'
run --dump "$M" autos.94 Tarn Inside
expect_rc 2 "--dump of a block without entries"
[ -s "$WORK/out" ] && fail "--dump of a block without entries: wrote tables"
grep -qxF "$want" "$WORK/err" || fail "--dump of a block without entries: $(cat "$WORK/err")"
run --try "$M" autos.94 Tarn Inside IN4
expect_rc 2 "--try of a block without entries"
grep -qxF "${want/vquote-check:/vquote-check --try:}" "$WORK/err" || fail "--try of a block without entries: $(cat "$WORK/err")"
run --dump "$M" autos.94 Tarn Minus
expect_rc 2 "--dump at a negative position"
grep -qxF "vquote-check: autos.94:6: model Minus: negative price block position -5" "$WORK/err" ||
  fail "--dump at a negative position: $(cat "$WORK/err")"

# An FC line that names its own file: told once, its lines not told twice.
cp -R "$FIX/check_clean" "$WORK/self"
printf 'FC;CONFIG.94;\n' >>"$WORK/self/config.94"
run "$WORK/self"
expect_rc 1 "FC naming its own file"
expect_out "config.94:$(wc -l <"$WORK/self/config.94"): FC line names the file it stands in: the file is read a second time as the second configuration file
1 problem in 2 make files and 4 models" "FC naming its own file"

# A configuration file that is a folder: why it does not open.
mkdir -p "$WORK/dirconf/config.94"
run "$WORK/dirconf"
expect_rc 2 "configuration file that is a folder"
grep -qxF "vquote-check: config.94: cannot open the configuration file: it is a folder" "$WORK/err" ||
  fail "configuration file that is a folder: $(cat "$WORK/err")"

# A report that cannot be written is no clean bill: status 2 and a message.
"$CHECK" "$FIX/check_clean" >/dev/full 2>"$WORK/err"
rc=$?
expect_rc 2 "standard output on /dev/full"
grep -qF "cannot write to standard output" "$WORK/err" || fail "standard output on /dev/full: no message"
"$CHECK" --dump "$FIX/check_bad" bad.94 Tarn "Brook sedan" >/dev/null 2>/dev/full
rc=$?
expect_rc 2 "problems of --dump onto a full standard error"

# The largest catalogue the tables allow, every block inside its make file: well within a second.
python3 - "$WORK/big" <<'PY'
import os, sys
out = sys.argv[1]
os.makedirs(out)
conf = ["D;Price a vehicle;p;"]
for f in range(5):
    conf.append(f"M;Make file {f};mk{f};")
    blocks = []
    for m in range(100):
        lines = [f"Model {m}.", "", ">S", f"S{m};O;10000;12000;Style {m}", ">O"]
        for o in range(198):
            lines.append(f"O{o};O;{100 + o};{120 + o};Option {o}")
            lines.append(" O%d;i;" % o + ";".join(f"O{(o + k) % 198}" for k in range(1, 5)))
        blocks.append("\n".join(lines + ["*eof"]) + "\n")
    def head(pos):
        h = []
        for k in range(4):
            h.append(f"Make{k};Make {k}")
            h += [f" Model {k * 25 + m};M{k * 25 + m};12;{pos[k * 25 + m]:08d}" for m in range(25)]
        return "\n".join(h + ["*eof"]) + "\n"
    pos, at = [], len(head([0] * 100))
    for b in blocks:
        pos.append(at)
        at += len(b)
    open(f"{out}/mk{f}.94", "w").write(head(pos) + "".join(blocks))
open(f"{out}/config.94", "w").write("\n".join(conf) + "\n")
open(f"{out}/option.94", "w").write("#1;One\n")
PY
start=$(date +%s%N)
run "$WORK/big"
ms=$((($(date +%s%N) - start) / 1000000))
expect_rc 0 "largest catalogue"
expect_out "no problems in 5 make files and 500 models" "largest catalogue"
[ "$ms" -lt 1500 ] || fail "largest catalogue took $ms ms"
echo "ok $NAME"
