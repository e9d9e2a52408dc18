# contrib/vim/vquote.vim on sample lines of each file kind: the highlight group (synIDattr) at
# chosen columns. Model lines of a make file are no relations, whatever letter their file
# field begins with; a universal text's first letter is no status.
source "$(dirname "$0")/checklib.sh" "$1"
if ! command -v vim >/dev/null 2>&1; then
  echo "skip $NAME: vim is not installed (bash tools/deps.sh installs it)"
  exit 0
fi

# check FILE LINES...: FILE holds LINES; the cases "line col group" on stdin ("-": none) are
# each the group at that place.
check() {
  local file=$1
  shift
  printf '%s\n' "$@" >"$WORK/$file"
  local cmds="" want="" line col group
  while read -r line col group; do
    cmds+="${cmds:+ | }echo 'at $line:$col ' . synIDattr(synID($line,$col,1),'name')"
    want+="at $line:$col ${group/#-/}"$'\n'
  done
  vim -Nu NONE -Es -c "source $SOURCE/contrib/vim/vquote.vim" -c "redir! > $WORK/syn" -c "$cmds" \
    -c "redir END" -c 'qa!' "$WORK/$file"
  printf '%s' "$want" | sed 's/ $//' >"$WORK/want"
  tr -d '\r' <"$WORK/syn" | grep '^at ' | sed 's/ $//' | diff -u "$WORK/want" - >&2 || fail "$file: groups differ"
}

# A make file: make lines and model lines, whose file fields begin with code letters.
check cars.94 'Aldara;Aldara Motors' ' Petrel coupe;PETREL4;11;0' ' Cairn 4x4;CAIRN4;15;0' ' Drover van;DROVER4;16;02740' <<'T'
2 2 -
2 15 -
3 12 -
4 13 -
T
# A universal option file: the text after ';' is no status, whatever its first letter.
check option.95 '#6;Premium sound system' '#7;Sunroof' '#8;E' <<'T'
1 2 vqUniv
1 4 -
2 4 -
T
# A price file: statuses, codes and owners where they stand.
check KESTREL5S '>S' 'KS4;O;12000;14000;Kestrel sedan' ' KS4;I;#4' '>O' 'CD;O;100;120;CD player' ' CD;N;PREM' ' CD;$;PREM;0;0' <<'T'
2 1 vqId
2 5 vqStatus
3 2 vqOwner
3 6 vqCode
5 4 vqStatus
6 5 vqCode
7 5 vqCode
T
# The autocmd the file suggests names every year's files and every price file as vquote.
au=$(sed -n 's/^"\s*\(autocmd .*setfiletype vquote\).*/\1/p' "$SOURCE/contrib/vim/vquote.vim")
[ -n "$au" ] || fail "no autocmd suggested"
for f in KESTREL5S SORREL4S cars.95 trucks.01 option.96 fleet.95b; do
  : >"$WORK/$f"
  vim -Nu NONE -Es -c "$au" -c "e $WORK/$f" -c "redir! > $WORK/ft" -c 'echo &filetype' -c "redir END" -c 'qa!'
  [ "$(tr -d '\r\n' <"$WORK/ft")" = vquote ] || fail "the suggested autocmd does not take $f"
done
echo "ok $NAME"
