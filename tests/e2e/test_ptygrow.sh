# A terminal of 80 x 24 on a pseudo-terminal is asked to grow; the notice only where it does not
# (see ptygrow.py).
set -u
VQ=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
E2E=$(cd "$(dirname "$0")" && pwd)
if ! command -v python3 >/dev/null 2>&1; then
  echo "skip (test_ptygrow): python3 not found"
  exit 0
fi
out=$(python3 "$E2E/ptygrow.py" "$VQ" "$E2E/fixtures/basic") || {
  echo "FAIL (test_ptygrow): $out" >&2
  exit 1
}
echo "ok test_ptygrow"
