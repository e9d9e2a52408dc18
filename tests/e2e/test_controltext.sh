# Control characters in data texts on a real terminal: a menu entry of form feeds and one of
# carriage returns, tabs and backspaces show as glyphs; the frame stays whole on every redraw.
source "$(dirname "$0")/lib.sh" "$1"

mkdir "$WORK/cat"
cp -R "$E2E/fixtures/basic/." "$WORK/cat/"
printf 'D;%s;f;notes.txt;\nD;A\rB\tC\bD\vE;l;\nD;Quit;q;\n' "$(printf '\f%.0s' $(seq 24))" >"$WORK/cat/config.94"
vq_start "$WORK/cat"
vq_tomenu

FF=$(printf '♀%.0s' $(seq 24))
frame() {
  vq_wait_at 0 0 "╔══════════════════════════════════════════════════════════════════════════════╗"
  vq_wait_at 24 0 "╚══════════════════════════════════════════════════════════════════════════════╝"
  vq_wait_at 5 25 "╔═════════SELECT OPTION═══════╗"
  vq_wait_at 6 25 "║ $FF    ║"
  vq_wait_at 7 25 "║ A♪B○C◘D♂E                   ║"
  vq_wait_at 8 25 "║ Quit                        ║"
  vq_wait_at 9 25 "╚═Up/Down=move  ENTER=choice══╝"
  for r in 1 12 23; do vq_wait_at "$r" 79 "║"; done
}
frame
# Every move redraws both entries.
vq_keys Down
vq_wait_at 7 27 "A♪B"
vq_keys Up Down Up
sleep 0.3
frame
# The viewer comes back to the same whole menu.
vq_keys Enter
vq_wait "Esc=Exit"
vq_keys Escape
vq_wait "SELECT OPTION"
frame
vq_keys C-F10
vq_ended
echo "ok $NAME"
