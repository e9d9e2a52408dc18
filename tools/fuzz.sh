#!/usr/bin/env bash
# tools/fuzz.sh SECONDS TARGET... : runs each libFuzzer target for SECONDS from its corpus.
set -eu
secs=$1; shift
root=$(cd "$(dirname "$0")/.." && pwd)
for t in "$@"; do
  corpus="$root/fuzz/corpus/${t#fuzz_}"
  work="$root/build-fuzz/corpus-${t#fuzz_}"
  mkdir -p "$work"
  [ -d "$corpus" ] && cp -n "$corpus"/* "$work"/ 2>/dev/null || true
  echo "== $t for ${secs}s"
  (cd "$root/build-fuzz" && ./"$t" -max_total_time="$secs" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$root/build-fuzz/$t-" \
      -print_final_stats=0 "$work" 2>"$root/build-fuzz/$t.log") || { tail -n 60 "$root/build-fuzz/$t.log"; echo "$t failed: the input is in build-fuzz/$t-crash-* (or -timeout-, -oom-)" >&2; exit 1; }
  tail -n 1 "$root/build-fuzz/$t.log"
done
