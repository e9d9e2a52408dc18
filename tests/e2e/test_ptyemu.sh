# The output bench's terminal emulator (pyte and what it adds) and perfect differ (bench/pty):
# the bench reports nothing true if they are wrong. The timing bench itself stays in `make bench`.
set -u
SOURCE=${VQ_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
if ! command -v python3 >/dev/null 2>&1; then
  echo "skip (test_ptyemu): python3 not found"
  exit 0
fi
exec python3 "$SOURCE/bench/pty/test_emu.py"
