# Terminal types on a pseudo-terminal: start, modes, line drawing (see ptytermtypes.py).
set -u
VQ=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
E2E=$(cd "$(dirname "$0")" && pwd)
if ! command -v python3 >/dev/null 2>&1; then
  echo "skip (test_termtypes): python3 not found"
  exit 0
fi
out=$(python3 "$E2E/ptytermtypes.py" "$VQ" "$E2E/fixtures/basic") || {
  echo "FAIL (test_termtypes): $out" >&2
  exit 1
}
echo "ok test_termtypes"
