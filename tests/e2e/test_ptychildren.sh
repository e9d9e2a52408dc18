# On a pseudo-terminal: the ending signals leave no process of a printer command behind, nor one
# it took out of its session (see ptychildren.py).
set -u
VQ=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
E2E=$(cd "$(dirname "$0")" && pwd)
if ! command -v python3 >/dev/null 2>&1; then
  echo "skip (test_ptychildren): python3 not found"
  exit 0
fi
out=$(python3 "$E2E/ptychildren.py" "$VQ" "$E2E/fixtures/basic") || {
  echo "FAIL (test_ptychildren): $out" >&2
  exit 1
}
echo "ok test_ptychildren"
