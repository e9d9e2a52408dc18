# Private memory at the main menu: the price tables and text pool belong to a pricing session,
# so nothing of one is held here. Anonymous pages only: how many file pages count as private
# (or dirty) changes with what else maps the file and with write-back of a fresh build.
source "$(dirname "$0")/lib.sh" "$1"
# No more than a curses menu program of the usual kind holds (444 KB, measured side by side).
# About 380 KB today, most of it the C++ runtime and the libraries' data: curses holds no
# screens of its own, since the frames never go through it. Curses' three windows (some
# 170 KB) back, or a session's tables kept past its end plus as much again, cross it.
CEILING_KB=444

[ -r /proc/self/smaps_rollup ] || { echo "skip ($NAME): no /proc/PID/smaps_rollup"; exit 0; }
anon() { awk '/^Anonymous:/ {print $2}' "/proc/$1/smaps_rollup"; }

vq_shell "$SOURCE/demo"
vq_launch
vq_tomenu
kb=$(anon "$(vq_pid)")
[ -n "$kb" ] || fail "no memory figures for the program"
[ "$kb" -le "$CEILING_KB" ] || fail "anonymous memory at the menu is $kb KB, more than $CEILING_KB KB"
# A session entered and left gives its tables back.
vq_keys Enter
vq_wait "Trucks and vans"
vq_keys Enter
vq_wait "MAKE AND MODEL"
vq_keys Escape
vq_wait "Trucks and vans"
vq_keys Escape
vq_wait "SELECT OPTION"
after=$(anon "$(vq_pid)")
[ "$after" -le "$CEILING_KB" ] || fail "anonymous memory back at the menu is $after KB, more than $CEILING_KB KB"
vq_keys C-F10
echo "ok $NAME ($kb KB at the menu, $after KB after a session)"
