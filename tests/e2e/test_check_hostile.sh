# A catalogue whose texts hold terminal controls (clear screen, cursor report, a carriage return
# before a fake "no problems" line): no report sends them to the terminal; a quote keeps the
# printer's bytes in a file or a pipe and shows them escaped on a terminal.
source "$(dirname "$0")/checklib.sh" "$1"

H="$FIX/check_hostile"
MODEL=(autos.94 Tarn "Hostile sedan")
# noesc FILE WHAT: FILE holds no ESC, CR or BEL byte.
noesc() {
  if LC_ALL=C grep -q $'[\x1b\r\a]' "$1"; then fail "$2: a control byte reached the output: $(od -c "$1" | head -5)"; fi
}

run "$H"
expect_rc 1 "hostile catalogue"
expect_out 'HOST4S:4: style description longer than 42 characters: cut to "Sedan<0x1B>[2J<0x1B>[6n<0x0D>no problems in 1 make file a"
HOST4S:8: id '"'<0x1B>[6n'"' not found: no '"'i'"' relation to it
2 problems in 1 make file and 1 model' "hostile catalogue"
noesc "$WORK/out" "report"

run --dump "$H" "${MODEL[@]}"
expect_rc 0 "dump"
grep -qF "Sunroof<0x1B>[6n<0x07>" "$WORK/out" || fail "dump: the description is not shown escaped"
noesc "$WORK/out" "dump"
noesc "$WORK/err" "dump's problems"

run --try "$H" "${MODEL[@]}" HS4 +@2
expect_rc 0 "try"
grep -qF "  1 <0x1B>[2J    S O" "$WORK/out" || fail "try: the id is not shown escaped"
noesc "$WORK/out" "try"

# The reason a model cannot be tried, on standard error, is escaped too.
run --try "$H" "${MODEL[@]}" HS4 $'+\e[2J'
expect_rc 0 "try by an id of controls"
cmp -s "$WORK/out" <("$CHECK" --try "$H" "${MODEL[@]}" HS4 +@2) || fail "try by an id of controls: not the same entry"
run --try "$H" autos.94 Tarn $'No\e[2Jsuch' HS4
expect_rc 2 "try of a model that is not there"
noesc "$WORK/err" "try's reason"

# A quote into a file is the printer's bytes; on a terminal it is shown escaped.
run --quote "$H" "${MODEL[@]}" HS4 3 +@2
expect_rc 0 "quote to a file"
LC_ALL=C grep -qF $'Sunroof\e[6n\a' "$WORK/out" || fail "quote to a file: the printer's bytes changed"
LC_ALL=C grep -qF '<0x1B>' "$WORK/out" && fail "quote to a file: escaped"
"$CHECK" --quote "$H" "${MODEL[@]}" HS4 3 +@2 | cmp -s - "$WORK/out" || fail "quote into a pipe differs from the file"

python3 - "$CHECK" "$H" "${MODEL[@]}" >"$WORK/pty" <<'PY' || fail "quote on a terminal did not run"
import os, pty, sys
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], [sys.argv[1], "--quote", *sys.argv[2:], "HS4", "3", "+@2"])
out = b""
while True:
    try:
        chunk = os.read(fd, 65536)
    except OSError:
        break
    if not chunk:
        break
    out += chunk
_, status = os.waitpid(pid, 0)
sys.stdout.buffer.write(out)
sys.exit(os.waitstatus_to_exitcode(status))
PY
tr -d '\r' <"$WORK/pty" >"$WORK/ptyout"  # the terminal's own line ends
grep -qF "Sunroof<0x1B>[6n<0x07>" "$WORK/ptyout" || fail "quote on a terminal: not shown escaped"
noesc "$WORK/ptyout" "quote on a terminal"
echo "ok $NAME"
