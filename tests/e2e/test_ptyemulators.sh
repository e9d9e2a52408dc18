# The emulators a dealership has, by the bytes they send and take (see ptyemulators.py).
set -u
VQ=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
E2E=$(cd "$(dirname "$0")" && pwd)
for tool in python3 tic; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skip (test_ptyemulators): $tool not found"
    exit 0
  fi
done
out=$(python3 "$E2E/ptyemulators.py" "$VQ" "$E2E/fixtures" "$E2E/fixtures/terminfo/keys.src") || {
  echo "FAIL (test_ptyemulators): $out" >&2
  exit 1
}
echo "ok test_ptyemulators"
