# On a pseudo-terminal: SIGTERM while nobody reads the terminal, crash signals, and terminals of
# any size (see ptysignals.py).
set -u
VQ=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
E2E=$(cd "$(dirname "$0")" && pwd)
if ! command -v python3 >/dev/null 2>&1; then
  echo "skip (test_ptysignals): python3 not found"
  exit 0
fi
out=$(python3 "$E2E/ptysignals.py" "$VQ" "$E2E/fixtures/basic") || {
  echo "FAIL (test_ptysignals): $out" >&2
  exit 1
}
echo "ok test_ptysignals"
