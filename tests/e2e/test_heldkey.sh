# A held Down on a busy program stays a Down (see ptyheld.py); three runs, as the race is timing's.
set -u
VQ=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
E2E=$(cd "$(dirname "$0")" && pwd)
if ! command -v python3 >/dev/null; then
  echo "skip (test_heldkey): python3 not found"
  exit 0
fi
for round in 1 2 3; do
  out=$(python3 "$E2E/ptyheld.py" "$VQ" "$E2E/fixtures/explain") || {
    echo "FAIL (test_heldkey): round $round: $out" >&2
    exit 1
  }
done
echo "ok test_heldkey"
