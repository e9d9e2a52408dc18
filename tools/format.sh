#!/usr/bin/env bash
# Fails when a source file (src/, tools/, tests/, bench/, fuzz/: *.cpp, *.h) is not formatted as
# .clang-format says. With --fix, formats them in place instead.
# clang-format 14 only: other versions lay out some constructs differently, so a file formatted
# with one would fail the check of another.
set -u
cd "$(dirname "$0")/.."
cf=
for c in clang-format-14 clang-format; do
  if command -v "$c" >/dev/null 2>&1 && "$c" --version | grep -qE 'version 14\.'; then cf=$c; break; fi
done
if [ -z "$cf" ]; then
  echo "format: clang-format 14 not found (Debian's clang-format package; bash tools/deps.sh installs it)" >&2
  exit 1
fi
dirs=()
for d in src tools tests bench fuzz; do [ -d "$d" ] && dirs+=("$d"); done
mapfile -t files < <(find "${dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
if [ "${1:-}" = --fix ]; then
  exec "$cf" -i "${files[@]}"
fi
bad=()
for f in "${files[@]}"; do
  "$cf" --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
[ ${#bad[@]} -eq 0 ] && exit 0
printf 'format: not formatted: %s\n' "${bad[@]}"
echo "format: ${#bad[@]} file(s); bash tools/format.sh --fix formats them"
exit 1
