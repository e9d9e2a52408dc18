# Configuration, logo and viewed files of binary bytes, endless lines and thousands of lines,
# and typed lines far longer than their fields: the program carries on and stays in its frames.
source "$(dirname "$0")/lib.sh" "$1"

FIX="$WORK/fix"
mkdir -p "$FIX"
# Fixed pseudo-random bytes; no Ctrl-Z (it would end the file early) and no letters that start
# the line kinds naming menus, files or the printer, so the lines below decide those. (A byte
# may still unscramble into '>' or "*eof" at a line start and end a text early.)
junk() { perl -e 'srand($ARGV[0]); print map { chr(int(rand(256))) } 1..$ARGV[1]' "$1" "$2" | tr -d '\032DFP'; }
long() { perl -e 'print "x" x 100000, "\n"'; }
{
  junk 1 20000
  long
  printf '\nD;Junk file;f;junk.txt;\nD;Loan payments;l;\nD;Quit;q;\nD;no kind\nDDDD\nD\nPP;PRN;\n'
} > "$FIX/config.94"
{
  for i in $(seq 3000); do printf 'M;make %d\nm%d;%s;\nf%d;\nD;late %d;p;\n' "$i" "$i" "$(printf '%0120d' 0)" "$i" "$i"; done
  junk 2 5000
} > "$FIX/VQ_conf.txt"
{ junk 3 6000; long; } > "$FIX/VQ_logo.dat"
{ junk 4 30000; long; for i in $(seq 5000); do printf 'line %d\n' "$i"; done; } > "$FIX/junk.txt"

vq_start "$FIX"
vq_wait "Ver 2.6.0"
vq_tomenu
vq_wait_at 6 27 "Junk file"
vq_wait_at 7 27 "Loan payments"
vq_wait_at 8 27 "Quit"

# frames_intact [FIRST LAST]: rows (1 to 23 by default) begin and end with the frame's sides.
frames_intact() {
  local r row
  for ((r = ${1:-1}; r <= ${2:-23}; r++)); do
    row=$(vq_row "$r")
    [ "${row:0:1}" = "║" ] && [ "${row:79:1}" = "║" ] || fail "frame broken on row $r: $row"
  done
}

vq_keys Enter
vq_wait "F8=Print"
frames_intact
vq_keys End PageUp Up Down PageDown
sleep 0.3
frames_intact
vq_keys F8
for ((i = 0; i < 100; i++)); do [ -s "$WORK/PRN" ] && break; sleep 0.05; done
[ -s "$WORK/PRN" ] || fail "F8 printed nothing"
vq_keys Escape
vq_wait "SELECT OPTION"

vq_keys Down Enter
vq_wait "Enter Loan Amount"
vq_type "$(printf '9%.0s' $(seq 200))"
vq_wait_at 9 52 "99999999999999999999999999 ║"
frames_intact 9 23
vq_keys Enter
vq_wait "Loan amount must be less than \$65000."
vq_keys Space
vq_wait "Any other key to continue"
vq_keys Space
vq_wait "SELECT OPTION"

vq_keys C-F1
vq_wait "PRINT INFORMATION"
vq_type "<$(printf 'p%.0s' $(seq 149))"
vq_keys Enter
want="<$(printf 'p%.0s' $(seq 79))"
vq_wait_file PRN "$want"
# The viewer's printout may end inside a line, so only the printer's last 81 bytes are ours.
expect_eq "$(tail -c 81 "$WORK/PRN")" "$want" "printed line kept to 80 characters"
vq_keys C-F10
vq_ended
echo "ok $NAME"
