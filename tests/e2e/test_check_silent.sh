# vquote-check on the mistakes the program takes without a word, each in a catalogue of one
# model: the line, what the program will do and how to write it instead.
source "$(dirname "$0")/checklib.sh" "$1"

# fresh: a clean catalogue of one model whose prices are in AXS; a case then changes a file.
C="$WORK/cat"
fresh() {
  rm -rf "$C"
  mkdir "$C"
  printf 'D;Price a vehicle;p;\nM;Autos;autos;\n' >"$C/config.94"
  printf '#1;Tinted glass\n' >"$C/option.94"
  printf ' A logo\n' >"$C/VQ_logo.dat"
  printf 'Help.\n' >"$C/VQ_help.txt"
  printf 'Tarn\n A;AX;10;0\n' >"$C/autos.94"
  printf 'Tarn A.\n\n>S\nA1;O;1000;1200;Sedan\n>O\n' >"$C/AXS"
}
# block TEXT: the price file of model A is the information line, the style and TEXT as options.
block() { printf 'Tarn A.\n\n>S\nA1;O;1000;1200;Sedan\n>O\n%s' "$1" >"$C/AXS"; }
# check NAME REPORT...: the checker's reports (the summary left out) are exactly REPORT, status 1.
check() {
  local name=$1
  shift
  run "$C"
  expect_rc 1 "$name"
  printf '%s\n' "$@" >"$WORK/want"
  grep -vE '^(no problems|[0-9]+ problems?) in [0-9]+ make files? and ' "$WORK/out" | diff -u "$WORK/want" - >&2 || fail "$name: reports differ"
}

fresh
run "$C"
expect_rc 0 "the clean catalogue"

# An M line that already carries the year suffix asks for a name with two of them.
fresh
printf 'D;Price a vehicle;p;\nM;Autos;autos.94;\n' >"$C/config.94"
check "year suffix written in the M line" \
  "autos.94.94: cannot open the make file (nor autos.94.94b): the year suffix .94 is added to the name of the M line, so write it without one"

# Conditions of '&' and '|' are ids each ended by ';', the last one too.
fresh
block 'PWRPKG;O;500;600;Power package
ALLOY;O;300;400;Alloy wheels
 ALLOY;&;250;290;PWRPKG
 ALLOY;|;200;240;PWRPKG;TOWPKG
TOWPKG;O;100;120;Towing package
'
check "conditions without their ';'" \
  "AXS:8: '&' condition 'PWRPKG' has no ';' after it: it is not read, so these prices apply without it (write 'PWRPKG;')" \
  "AXS:9: '|' condition 'TOWPKG' has no ';' after it: it is not read, so it does not bring these prices (write 'TOWPKG;')"

# The line before the first '>' line is the separator, whatever it holds.
fresh
printf 'Veltra Corvo - compact sedan.\nL and LX trim.\n>S\nA1;O;1000;1200;Sedan\n>O\n' >"$C/AXS"
check "no empty line before '>S'" \
  "AXS:2: information line \"L and LX trim.\" is dropped as the separator before the first '>' line: end the information text with an empty line"

# An information line ends at its first ';'.
fresh
printf 'Tarn A.\nRegular cab; 8 foot bed.\n\n>S\nA1;O;1000;1200;Sedan\n>O\n' >"$C/AXS"
check "a ';' in the information text" \
  "AXS:2: information line: a ';' ends it, so \"; 8 foot bed.\" is not shown"

# An accented letter saved as UTF-8, and one with no code page 437 byte.
fresh
block "$(printf 'CAFE;O;10;20;Caf\xc3\xa9 table\nEURO;O;10;20;Price in \xe2\x82\xac\n\xc3\x89TE;O;10;20;Summer\n')"
check "UTF-8 bytes" \
  "AXS:6: bytes C3 A9 are 'é' (U+00E9) saved as UTF-8: the program shows 2 characters for it (write it as the code page 437 byte 0x82)" \
  "AXS:7: bytes E2 82 AC are U+20AC saved as UTF-8: the program shows 3 characters for it, and code page 437 has no such character" \
  "AXS:8: bytes C3 89 are U+00C9 saved as UTF-8: the program shows 2 characters for it (write it as the code page 437 byte 0x90); and a line that begins with a byte of 0x80 or above is read as a scrambled line"

# Relation lines start with a blank: without it, or with a tab, the line is an entry line and
# breaks as one; the cause is all that is told.
fresh
block "$(printf 'T16;O;300;400;16-inch wheels\nCV4X;O;100;200;Cover\nT16;i;CV4X;\n\tT16;e;CV4X;\n')"
check "relation lines without their blank" \
  "AXS:8: relation line without its leading blank: relation lines start with a blank, so this is read as an entry line (write \" T16;i;CV4X;\")" \
  "AXS:9: line indented by a tab: relation lines start with a blank, so this is read as an entry line (write \" T16;e;CV4X;\")"

# A code that does not exist, and a relation line under the wrong entry.
fresh
block 'T16;O;300;400;16-inch wheels
CV4X;O;100;200;Cover
 CV4X;3;T16;
 T16;i;CV4X;
'
check "unknown code and misplaced relation line" \
  "AXS:8: unknown relation code '3': line ignored (the codes are i e o s N n 1 2 u r P under an option, I O E C p d D s U under a style, and \$ & | for prices)" \
  "AXS:9: relation line names 'T16' but stands under 'CV4X': it belongs to 'CV4X' (move it under 'T16' if it is that entry's)" \
  "AXS:9: relation 'i' of 'CV4X' to itself"

# Without '>O' the options are styles, and their relation lines break; the cause comes first.
fresh
printf 'Tarn A.\n\n>S\nA1;O;1000;1200;Sedan\nT16;O;300;400;16-inch wheels\n T16;i;A1;\n' >"$C/AXS"
check "no '>O'" \
  "AXS:6: no '>O' line: the model has no options, every entry line is read as a style (put '>O' above the first option)" \
  "AXS:6: relation code 'i' belongs under an option, not a style"

# A universal option line is rewritten to id, status, cost and list: a price without its ';'
# is 0, and a description of its own is not read.
fresh
block '#1;O;120;140
#1;O;120;140;Tinted glass, all round
'
check "universal option lines" \
  "AXS:6: universal option '#1': its list price has no ';' after it: it is read as 0 (write #1;O;120;140;)" \
  "AXS:7: universal option '#1': the description after its list price is not read: it shows universal text 1" \
  "AXS:7: id '#1' is defined more than once (first at line 6): relations and price changes naming it reach that first entry"

# A percentage prices only the entries below it.
fresh
printf 'Tarn A.\n\n>S\nA1;O;0;1200;Sedan\n%%90\n>O\n' >"$C/AXS"
check "'%' after the styles" \
  "AXS:5: '%' line after entry lines: 1 entry above it is priced with the percentage before it (put the '%' line above '>S')"

# A file other than a make file ends at its first "*eof" line.
fresh
block 'PWRPKG;O;500;600;Power package
*eof
ALLOY;O;300;400;Alloy wheels
'
check "'*eof' inside a block" \
  "AXS:7: the \"*eof\" line ends the file's text: 1 line after it is not read"

# A stray Ctrl-Z ends a file: the footer and the printer after it are never read.
fresh
printf 'ms;400;\n\x1af0;Thank you;\nPP;out.prn;\n' >>"$C/config.94"
check "Ctrl-Z in the configuration" \
  "config.94:4: a Ctrl-Z byte (0x1A) ends the text here: 2 lines after it are not read (remove the byte)"

# '@' in a footer is a print code.
fresh
printf 'ms;400;\nf0;Write to sales@x.com;\n' >>"$C/config.94"
check "'@' in a footer" \
  "config.94:4: footer text \"Write to sales@x.com\": '@' is a print code, so \"@x\" does not print as written (only \"@e\", which ends the footers, is meant; write the footer without '@')"

# Pricing does not start without the universal file; an empty one will do.
fresh
rm "$C/option.94"
printf 'Tarn A.\n\n>S\nA1;O;1000;1200;Sedan\n>O\n' >"$C/AXS"
check "no universal option file" \
  "option.94: cannot open the universal option file: pricing does not start without it (an empty file will do when no #n is used)"

mkdir "$C/option.94"
check "a universal option file that is a folder" \
  "option.94: cannot open the universal option file (it is a folder): pricing does not start without it (an empty file will do when no #n is used)"

# The files the program opens beside the prices.
# Without their default files the program only says so when it wants them; files named on
# purpose, a '9' line's text and a dealer file a menu entry needs are meant to be there.
fresh
rm "$C/VQ_logo.dat" "$C/VQ_help.txt"
run "$C"
expect_rc 0 "no logo and no help file"
printf 'FL;logo.dat;\nFH;help.txt;\nD;Dealers;d;\n9;VQ_save.dat;\n' >>"$C/config.94"
check "logo, help, saved text and dealer file missing" \
  "logo.dat: cannot open the logo file: the program starts with \"Error with LOGO file.\"" \
  "help.txt: cannot open the help file: F1 on the option screen says \"No file or error opening file.\"" \
  "VQ_save.dat: cannot open the saved text of the '9' line: F10 on the option screen says \"No file or error opening file.\"" \
  "VQ_dlr.dat: cannot open the dealer file: the menu's dealer entry and F7 say \"IO error or no dealer info file.\""
fresh
mkdir "$C/VQ_logo.dat.d"
rm "$C/VQ_logo.dat"
mv "$C/VQ_logo.dat.d" "$C/VQ_logo.dat"
printf ' Dealers\n*** make; state; dealer; street; city; state; ZIP; telephone;\nTarn; TX; Tarn Center; 1 Main St; Austin; TX; 78753; 512-555-0170;\nTarn; TX; Tarn West; 2 Main St; Austin; TX; 78753; 512-555-0171\n\n' >"$C/VQ_dlr.dat"
check "a logo that is a folder and dealer records without their ';'" \
  "VQ_logo.dat: cannot open the logo file (it is a folder): the program starts with \"Error with LOGO file.\"" \
  "VQ_dlr.dat:4: dealer record with 7 of its 8 ';': the dealer listing says \"Invalid Dealer file information.\" (end each of make, state, name, street, city, state, ZIP and telephone with ';')" \
  "VQ_dlr.dat:5: dealer record with 0 of its 8 ';': the dealer listing says \"Invalid Dealer file information.\" (end each of make, state, name, street, city, state, ZIP and telephone with ';')"

# A printer that is one of the catalogue's files, or a FIFO.
fresh
printf 'PP;AXS;\n' >>"$C/config.94"
check "printer on a data file" \
  "config.94: the printer AXS is one of the catalogue's own files: the program refuses to print on it"
fresh
mkfifo "$C/lp0"
printf 'PP;lp0;\n' >>"$C/config.94"
check "printer on a FIFO" \
  "config.94: the printer lp0 is a FIFO (named pipe): printing fails unless a program is reading it"
fresh
printf 'PP;/dev/tty;\n' >>"$C/config.94"
check "printer on the terminal" \
  "config.94: the printer /dev/tty is a terminal: the program refuses to print on a screen"

# A year changed in the 'Y' line before the files were renamed: the line is named, and last
# year's files that are still there.
fresh
printf 'Y;96\n' >>"$C/config.94"
check "the year changed before the files" \
  "option.96: cannot open the universal option file: pricing does not start without it (an empty file will do when no #n is used) (the year 96 is the 'Y' line's, config.94:3; option.94 is there: rename it for the year 96)" \
  "autos.96: cannot open the make file (nor autos.96b) (the year 96 is the 'Y' line's, config.94:3; autos.94 is there: rename it for the year 96)"

# Deal lines read in part: fields after the last, names cut, a term no lease has, days capped.
fresh
printf 'X;fee;Doc;10;taxed;capitalised;extra;\nX;fee;Documentation and title fee;10;\nX;rebate;Loyalty rebate for returning owners;\nX;residual;0;50;\nCV;99999;\n' >>"$C/config.94"
check "deal and copy lines read in part" \
  "config.94:3: fee 'Doc': \"extra\" and what follows are not read (X;fee;name;amount;taxed;capitalised;)" \
  "config.94:4: fee name \"Documentation and title fee\" is longer than 24 characters: cut to \"Documentation and title \"" \
  "config.94:5: rebate name \"Loyalty rebate for returning owners\" is longer than 24 characters: cut to \"Loyalty rebate for retur\"" \
  "config.94:6: residual term 0 months: no lease has it, so the percentage is never used (X;residual;36;58;)" \
  "config.94:7: days the prices hold (CV) \"99999\" is above 3650: read as 3650"

# A make file that is no file says what it is.
fresh
rm "$C/autos.94"
mkdir "$C/autos.94"
check "a make file that is a folder" \
  "autos.94: cannot open the make file (nor autos.94b): it is a folder"
echo "ok $NAME"
