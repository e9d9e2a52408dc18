# Switch b: monochrome attributes and frames from the terminal's own line-drawing set;
# switch m: monochrome attributes with the usual frames.
source "$(dirname "$0")/lib.sh" "$1"

# Row N of the pane with its colours; the highlighted entry is black on light grey reversed.
row_e() { vq_screen_e | sed -n "$(($1 + 1))p"; }
mono_menu() {
  local i
  for ((i = 0; i < 100; i++)); do
    row_e 6 | grep -qE $'\e\\[37m\e\\[40mRead notes' && break
    sleep 0.05
  done
  row_e 6 | grep -qE $'\e\\[37m\e\\[40mRead notes' || fail "highlight is not grey on black: $(row_e 6 | cat -v)"
  row_e 7 | grep -qE $'\e\\[30m\e\\[47m[^\e]*Loan payments' || fail "entry is not black on grey: $(row_e 7 | cat -v)"
}

vq_start basic b
vq_wait_at 0 0 "┌───"
vq_wait_at 24 0 "└"
vq_wait_at 1 0 "│"
vq_tomenu
vq_wait_at 5 25 "┌─────────SELECT OPTION───────┐"
mono_menu
vq_keys C-F10
vq_ended

vq_start basic m
vq_wait_at 0 0 "╔═══"
vq_tomenu
mono_menu
vq_keys C-F10
vq_ended
echo "ok $NAME"
