# Resizes to 24 and then at once 25 rows, many times over with keys typed in between, straight on
# a pseudo-terminal (tmux spaces them out too much to hit the race): the program must never stay
# on the too-small notice of a terminal that is big enough, so Ctrl-F10 still ends it.
set -u
VQ=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
E2E=$(cd "$(dirname "$0")" && pwd)
for round in 1 2 3; do
  out=$(python3 "$E2E/ptyburst.py" "$VQ" "$E2E/fixtures/basic" 200) || {
    echo "FAIL (test_resizeburst): round $round: $out" >&2
    exit 1
  }
done
echo "ok test_resizeburst"
