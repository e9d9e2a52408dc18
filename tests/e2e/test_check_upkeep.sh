# vquote-check on the mistakes that load without a word from the readers: a table of cases,
# each spoiling the clean fixture check_upkeep in one place, with the exact report it must give.
source "$(dirname "$0")/checklib.sh" "$1"

# ins FILE PREFIX LINE: LINE after the first line of FILE that begins with PREFIX.
ins() { python3 -c 'import sys
f, p, l = sys.argv[1:]
t = open(f, "rb").read().split(b"\n")
k = next(i for i, x in enumerate(t) if x.startswith(p.encode("latin-1")))
t.insert(k + 1, l.encode("latin-1"))
open(f, "wb").write(b"\n".join(t))' "$@"; }
# sub FILE OLD NEW: the first OLD in FILE becomes NEW (bytes as \xNN allowed in NEW).
sub() { python3 -c 'import sys
f, o, n = sys.argv[1:]
t = open(f, "rb").read()
assert o.encode() in t, o
open(f, "wb").write(t.replace(o.encode(), n.encode().decode("unicode_escape").encode("latin-1"), 1))' "$@"; }
crlf() { sed -i 's/$/\r/' "$1"; }

run "$FIX/check_upkeep"
expect_rc 0 "the clean fixture"
expect_out "no problems in 1 make file and 2 models" "the clean fixture"

# name | spoiling commands | the report
cases=(
"requirement cycle|ins BROOK4S V8 ' V8;N;AT4'; ins BROOK4S AT4 ' AT4;N;V8'|BROOK4S:11: requirement cycle: 'V8' needs 'AT4', 'AT4' needs 'V8': neither can ever be added ('V8': adding it says \"Option #4 AT4 4-speed automatic is required.\") (drop one of these requirements, or have one option include the other with 'i')
BROOK4S:13: requirement cycle: 'AT4' needs 'V8', 'V8' needs 'AT4': neither can ever be added ('AT4': adding it says \"Option #3 V8 4.6 litre V8 is required.\") (drop one of these requirements, or have one option include the other with 'i')"
"kept out by a cycle's option|ins BROOK4S V8 ' V8;N;AT4'; ins BROOK4S AT4 ' AT4;N;V8'; ins BROOK4S ' V8;N' ' V8;i;TOW'; ins BROOK4S '#4;' 'TOW;p;0;0;Towing hitch'; ins BROOK4S PKG ' PKG;N;TOW'|BROOK4S:11: requirement cycle: 'V8' needs 'AT4', 'AT4' needs 'V8': neither can ever be added ('V8': adding it says \"Option #4 AT4 4-speed automatic is required.\") (drop one of these requirements, or have one option include the other with 'i')
BROOK4S:14: requirement cycle: 'AT4' needs 'V8', 'V8' needs 'AT4': neither can ever be added ('AT4': adding it says \"Option #3 V8 4.6 litre V8 is required.\") (drop one of these requirements, or have one option include the other with 'i')
BROOK4S:16: option 'PKG' can never be added on any style: it needs 'TOW', which no selection puts on the vehicle where it is offered (adding it says \"Option #8 TOW Towing hitch is required.\"; mend the requirement, or offer what it needs)"
"a requirement met on one style only by what it rules out|ins BROOK4S V8 ' V8;N;AT4'; ins BROOK4S BR4X ' BR4X;E;AT4'|BROOK4S:12: option 'V8' needs 'AT4', which is 'E' on style 'BR4X', where 'V8' is offered: a need of what is not available counts as met, so 'V8' is sold there without 'AT4' (make 'V8' 'E' on that style, or offer 'AT4')"
"an option line among the styles|ins BROOK4S BR4X 'LSD;O;220;250;Limited-slip rear axle'|BROOK4S:9: style 'LSD' (Limited-slip rear axle, list 250) looks like an option line: it stands above the '>O' line, so the style screen lists it as a body style beside styles of up to 20400 (move the line below '>O')"
"a style's invoice above its list|sub BROOK4S 'BR4;O;17500;19650' 'BR4;O;21880;19650'|BROOK4S:6: style 'BR4': invoice 21880 is above its list price 19650: the quote shows the dealer's cost above the customer's price (the invoice comes first: id;status;invoice;list)"
"an option's invoice above its list|sub BROOK4S 'AT4;O;600;700' 'AT4;O;700;600'|BROOK4S:11: option 'AT4': invoice 700 is above its list price 600: the quote shows the dealer's cost above the customer's price (the invoice comes first: id;status;invoice;list)"
"an accented capital starting a text line|sub BROOK4S 'Ecole' '\\x90cole'|BROOK4S:2: the line begins with byte 0x90, which the program shows as the capital E acute; so it is read as a scrambled line, but it was not written scrambled: unscrambled it is no printable text and the program shows garbage for it (start the line with a blank or another plain character)"
"a package selecting standard equipment|ins BROOK4S PKG ' PKG;s;#4'|BROOK4S:13: package 'PKG' selects '#4', which is standard on style 'BR4', where 'PKG' is offered: with the package, '#4' leaves the standard equipment and is printed under SELECTED OPTIONS, charged at 150 / 180 (take '#4' off the 's' line, or make 'PKG' 'E' on that style)"
"a requirement on a style|ins BROOK4S ' BR4;I' ' BR4;N;V8'|BROOK4S:8: relation code 'N' belongs under an option, not a style: a style's requirement never acts (put it under the options that need it)"
"a style's relation naming another style|ins BROOK4S ' BR4;I' ' BR4;E;BR4X'|BROOK4S:8: relation 'E' of style 'BR4' names style 'BR4X': a style's relations act on options, never on another style (name an option)"
"a need of what the style rules out|ins BROOK4S 'AT4' ' AT4;N;V8'; ins BROOK4S ' BR4;I' ' BR4;E;V8'|BROOK4S:13: option 'AT4' needs 'V8', which is 'E' on style 'BR4', where 'AT4' is offered: a need of what is not available counts as met, so 'AT4' is sold there without 'V8' (make 'AT4' 'E' on that style, or offer 'V8')"
"a package that needs what it excludes|ins BROOK4S ' PKG;i' ' PKG;N;AT4'; ins BROOK4S ' PKG;N' ' PKG;e;AT4'|BROOK4S:14: option 'PKG' needs 'AT4' and excludes it: with 'PKG', 'AT4' is excluded, so the need is met by nothing (drop the 'N' or the 'e')"
"a package dearer than its members|sub BROOK4S 'PKG;O;300;350' 'PKG;O;759;870'|BROOK4S:12: package 'PKG' at 759 / 870 on style 'BR4' costs 59 / 70 more than its members sold on their own ('#1' 700 / 800): a buyer pays more for the package (price the package below its members)"
"a style written twice|ins BROOK4S ' BR4;I' 'BR4;O;17500;19650;Brook 4-door sedan'|BROOK4S:8: id 'BR4' is defined more than once (first at line 6): relations and price changes naming it reach that first entry"
"an option defined twice|ins BROOK4S '#4;' 'AT4;O;650;750;4-speed automatic'|BROOK4S:16: id 'AT4' is defined more than once (first at line 11): relations and price changes naming it reach that first entry"
"two destination lines|ins BROOK4S '>HTarn' '>s395;'; ins BROOK4S '>s395' '>s415;'|BROOK4S:6: second shipping line: 415 replaces the 395 of line 5 for every quote (keep one '>s' line)"
"two 'D' charges under one style|ins BROOK4S '#4;' 'SH1;d;10;10;Ship 1'; ins BROOK4S 'SH1' 'SH2;d;20;20;Ship 2'; ins BROOK4S ' BR4;I' ' BR4;D;SH1'; ins BROOK4S ' BR4;D' ' BR4;D;SH2'|BROOK4S:9: style 'BR4' has two 'D' shipping charges, 'SH1' and 'SH2': only 'SH2', the later in the option list, is charged (keep one 'D' line)"
"a percentage that puts invoices above list|ins BROOK4S '>HTarn' '%120'; sub BROOK4S 'AT4;O;600;700' 'AT4;O;0;700'; sub BROOK4S 'V8;O;900;1050' 'V8;O;0;1050'|BROOK4S:5: percentage 120 puts the estimated invoice of 2 entries above their list price ('V8' 1260 against 1050): the quote shows the dealer's cost above the customer's price (write the invoice as a percentage of list, up to 100)"
"ids that differ only in case|ins BROOK4S '#4;' 'v8;O;1;2;Lower-case v8'|BROOK4S:16: id 'v8' differs only in case from 'V8' (line 10): they are two entries, and a relation naming one never reaches the other"
"a universal text wider than its column|sub option.94 'AM/FM stereo radio' 'AM/FM stereo radio with cassette and 6 spk'|option.94:2: universal text 4 is 42 characters: the option screen shows its first 40, \"AM/FM stereo radio with cassette and 6 s\" (shorten it to 40)"
"a Latin-1 letter in a description|sub BROOK4S 'Comfort package' 'Comfort s\\xe9rie'|BROOK4S:12: a Latin-1 character: byte 0xE9, which the program shows as the Greek capital theta, and which is 'é' in Latin-1 (code page 437 writes 'é' as byte 0x82): the file was saved as Latin-1 (write the letter as its code page 437 byte)"
"a tab after a ';'|sub BROOK4S 'PKG;O;300;350;' 'PKG;O;300;350;\\t'|BROOK4S:12: a tab after ';': the field keeps it, so the printed quote carries a raw tab and its columns shift (write blanks)"
"tabs for separators|sub BROOK4S 'BR4X;O;18200;20400;' 'BR4X\\tO\\t18200\\t20400\\t'|BROOK4S:8: style line with fewer than four ';': ignored (its fields are separated by tabs: write ';' after each field)"
"tabs after the separators|sub BROOK4S 'AT4;O;600;700;' 'AT4;\\tO;600;700;'|BROOK4S:11: a tab after ';': the field keeps it, so the printed quote carries a raw tab and its columns shift (write blanks)
BROOK4S:11: option 'AT4': status '<0x09>' is not one a price file gives (O, S, s, I, E, P, p, d, C, c)"
"a style's prices written with commas|sub BROOK4S 'BR4X;O;18200;20400' 'BR4X;O;18,200;20,400'|BROOK4S:8: style cost \"18,200\" is read as 18
BROOK4S:8: style list price \"20,400\" is read as 20"
"an indented comment holding ';'|ins BROOK4S ' PKG;i' ' * was 145;170 in 1994; raised'|BROOK4S:14: a comment indented by a blank: a comment must start in column 1 with '*', so this is read as a relation line (remove the blanks before '*')"
"a Latin-1 capital starting a text line|sub BROOK4S 'Ecole' '\\xc9cole'|BROOK4S:2: the line begins with byte 0xC9, which the program shows as a box-drawing character, and which is the capital E acute in Latin-1 (code page 437 writes the capital E acute as byte 0x90); so it is read as a scrambled line, but it was not written scrambled: unscrambled it is no printable text and the program shows garbage for it (start the line with a blank or another plain character)"
"a model listed twice|sub autos.94 ' Moor wagon;MOOR4;15;072' ' Brook sedan;MOOR4;15;72'|autos.94:3: model Brook sedan is listed twice under make Tarn (first at line 2): the make screen shows both, and a saved quote or a regression line reaches the first (remove one line)"
"a make file saved with CR LF|crlf autos.94|autos.94:3: model Moor wagon: price block position 72 is the start of its block (byte 76, line 5) only when the 4 CR bytes before it are not counted: the file has CR LF line ends and positions count every byte, CR included, so the program reads from the wrong place (save the file with LF line ends, or vquote-check --positions DIR MAKEFILE recomputes every position)"
)

for c in "${cases[@]}"; do
  name=${c%%|*}
  rest=${c#*|}
  spoil=${rest%%|*}
  want=${rest#*|}
  rm -rf "$WORK/c"
  cp -R "$FIX/check_upkeep" "$WORK/c"
  (cd "$WORK/c" && eval "$spoil") || fail "$name: the fixture could not be spoiled"
  run "$WORK/c"
  if [ -z "$want" ]; then
    expect_rc 0 "$name"
    expect_out "no problems in 1 make file and 2 models" "$name"
    continue
  fi
  expect_rc 1 "$name"
  n=$(printf '%s\n' "$want" | wc -l)
  expect_out "$want
$n problem$([ "$n" = 1 ] || echo s) in 1 make file and 2 models" "$name"
done

# A percentage far from every other of the catalogue: %8 typed for %87.
cp -R "$SOURCE/demo" "$WORK/pct"
sed -i 's/^%87$/%8/' "$WORK/pct/SORREL4S"
run "$WORK/pct"
expect_rc 1 "a percentage far from the others"
expect_out "SORREL4S:26: percentage 8 is far from every other model's (84 to 89 percent of list): the invoice of 'SR4LX' is estimated at 1380 against a list of 17250 (write the invoice's percentage of list, e.g. %87)
1 problem in 3 make files and 30 models" "a percentage far from the others"

# The largest catalogue the tables allow, with rules for every new report to work through:
# 500 models of 4 styles and 196 options, each option needing the next, needing one of a
# class, selecting and including another (1000 relations a model), 130 price changes and the
# text pool full. Best of three runs.
python3 - "$WORK/big" <<'PY'
import os, sys
out = sys.argv[1]
os.makedirs(out)
conf = ["D;Price a vehicle;p;"]
opts = 196
ruled = {(s * 7 + 3 + k) % opts for s in range(4) for k in range(2)}
for f in range(5):
    conf.append(f"M;Make file {f};mk{f};")
    blocks = []
    for m in range(100):
        # Information text up to the text pool's limit, 130 price changes.
        lines = [f"Model {m}: " + "x" * 64 for _ in range(44)] + ["", ">S"]
        for s in range(4):
            lines.append(f"S{s};O;{10000 + s};{12000 + s};Style {s}")
            lines.append(f" S{s};I;" + ";".join(f"O{190 + k}" for k in range(3)))
            lines.append(f" S{s};E;" + ";".join(f"O{(s * 7 + 3 + k) % opts}" for k in range(2)))
        lines.append(">O")
        for o in range(opts):
            lines.append(f"O{o};O;{100 + o};{120 + o};Option {o}")
            # A need of what a style rules out is a mistake of its own: the chain passes them by.
            if o + 1 < opts and (o + 1) not in ruled:
                lines.append(f" O{o};N;O{o + 1}")
            lines.append(f" O{o};1;O{(o + 2) % opts};O{(o + 3) % opts}")
            lines.append(f" O{o};s;O{(o + 5) % 186}")
            lines.append(f" O{o};i;O{(o + 6) % opts}")
            if o < 130:
                lines.append(f" O{o};|;{90 + o};{110 + o};O{(o + 7) % opts};")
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
best=99999
for k in 1 2 3; do
  start=$(date +%s%N)
  run "$WORK/big"
  ms=$((($(date +%s%N) - start) / 1000000))
  [ "$ms" -lt "$best" ] && best=$ms
done
expect_rc 0 "largest catalogue"
expect_out "no problems in 5 make files and 500 models" "largest catalogue"
# Well under 0.2 s on a quiet machine (about 170 ms, most of it loading); the bound here leaves
# room for a busy two-core one while still catching a report that grows with the square of the
# catalogue, which takes seconds.
echo "largest catalogue: best of three $best ms"
[ "$best" -lt 1000 ] || fail "largest catalogue took $best ms"
echo "ok $NAME"
