#!/usr/bin/env bash
# Fails when an include points up a layer (a file may include its own layer and those below), or
# when a layer below the screens draws, or when code outside the curses backend includes curses.
# Tests, benchmarks and fuzz targets may include any layer.
set -u
cd "$(dirname "$0")/.."
layers=(platform deal catalogue rules store documents pdf screens shell)  # lowest first
rank() {
  local i
  for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && echo "$i" && return; done
  echo -1
}
bad=0
for d in src/*/; do
  d=$(basename "$d")
  # a new or renamed folder must be placed, or nothing would be checked for it
  [ "$(rank "$d")" -ge 0 ] || { echo "layers: src/$d is in no layer (tools/layers.sh)"; bad=1; }
done
# FILE:LINE:#include "dir/...", <dir/...> or "../dir/..." -> the file may use layers up to its
# own (the checker: up to the PDF renderer). An include of a layer's folder is read however it is
# written; <...> of a name that is no layer is a system header.
while IFS= read -r hit; do
  file=${hit%%:*}
  inc=${hit#*#}
  inc=${inc#*include}
  inc=${inc#"${inc%%[\"<]*}"}
  path=${inc:1}
  path=${path%%[\">]*}
  while [ "${path#../}" != "$path" ] || [ "${path#./}" != "$path" ]; do path=${path#../} path=${path#./}; done
  dir=${path%%/*}
  [ "$dir" != "$path" ] || continue
  to=$(rank "$dir")
  [ "$to" -ge 0 ] || continue
  case $file in
    src/*) own=${file#src/} own=$(rank "${own%%/*}") ;;
    tools/check/*) own=$(rank pdf) ;;
  esac
  if [ "$to" -gt "$own" ]; then
    where=${hit%%#*}
    echo "layers: ${where%"${where##*:}"} includes $dir/, a layer above it"
    bad=1
  fi
done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' src/*/* tools/check/* 2>/dev/null)
# The engine and the readers talk to the user only through the messages of what they are
# handed; drawing on the screen is the screens' job.
while IFS= read -r hit; do
  echo "layers: ${hit%%:*} draws on the screen (${hit#*:}); that belongs in src/screens"
  bad=1
done < <(grep -HnoE '(\bdisp_[a-z]+|\bscreen\(\)|SavedBox)' src/{deal,catalogue,rules,store,documents,pdf}/* 2>/dev/null)
# Only the curses backend (src/platform/curses*) knows curses; everything else, tests included,
# sees the terminal through Terminal and Screen.
while IFS= read -r hit; do
  case ${hit%%:*} in src/platform/curses*) continue ;; esac
  echo "layers: ${hit%%:*} includes a curses header (${hit#*:*:}); only src/platform/curses* may"
  bad=1
done < <(grep -rHnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](n?curses(w)?/|n?cursesw?\.h|term\.h|termcap\.h|unctrl\.h|panel\.h|form\.h|menu\.h|eti\.h)' \
  --include='*.cpp' --include='*.h' src tools tests bench fuzz 2>/dev/null)
exit $bad
