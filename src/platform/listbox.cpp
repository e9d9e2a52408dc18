// The list box loop shared by the menus and the selection screens.
#include "platform/listbox.h"

#include <algorithm>

#include "platform/keys.h"

// Moves a highlight through a list by keys: runlist offers each key to onkey, then steps or ends,
// and moveto repaints two rows, or the whole box through draw when the highlight leaves it. The
// caller draws the list first, since runlist does not on entry, and reads the choice from sel.
void drawchoice(Screen& s, unsigned atr, bool hl, int line, int lside, const std::string& text) {
  s.disp_move(line, lside);
  s.disp_setattr(hl ? revatr(atr) : atr);
  s.disp_puts(text);
  s.disp_setattr(atr);
}

void scrollmarks(Screen& s, unsigned atr, int toprow, int bottomrow, int col, bool above, bool below) {
  constexpr unsigned char uparrow = 0x18, downarrow = 0x19, hline = 0xCD;
  s.disp_setattr(atr);
  s.disp_move(toprow, col);
  s.disp_putc(above ? uparrow : hline);
  s.disp_move(bottomrow, col);
  s.disp_putc(below ? downarrow : hline);
}

void ListBox::draw() {
  if (count <= 0) return;
  // Keeps the last page full: 10 entries in 4 rows stop top at 6, and a short list stays at 0.
  top = std::clamp(top, 0, std::max(0, count - rows));
  for (int i = top; i < count && i < top + rows; ++i) drawline(i, rowof(i), i == sel);
  if (marks && count > rows) marks(top > 0, top + rows < count);
}

void ListBox::moveto(int entry) {
  if (count <= 0) return;
  entry = std::clamp(entry, 0, count - 1);
  // Must precede the changes to sel and top, from which rowof finds the old row.
  drawline(sel, rowof(sel), false);
  sel = entry;
  if (sel >= top && sel < top + rows) {
    drawline(sel, rowof(sel), true);
    return;
  }
  // Scrolls just far enough: with 5 rows from top 0, entry 5 gives top 1.
  top = sel < top ? sel : sel - rows + 1;
  draw();
}

void ListBox::up() {
  if (sel > 0)
    moveto(sel - 1);
  else if (wrap)
    moveto(count - 1);
}

void ListBox::down() {
  if (sel < count - 1)
    moveto(sel + 1);
  else if (wrap)
    moveto(0);
}

ListAct runlist(Console& con, ListBox& lb, const std::function<ListAct(int key)>& onkey) {
  for (;;) {
    if (lb.idle && !con.keywaiting()) lb.idle();
    const int key = con.getkey();
    // Runs before onkey, so keys typed ahead are lost even when onkey handles this one.
    if (lb.dropahead) con.flushinput();
    const ListAct act = onkey ? onkey(key) : ListAct::none;
    if (act == ListAct::choose || act == ListAct::back) return act;
    if (act == ListAct::stay) continue;
    switch (key) {
      case Key::Up: lb.up(); break;
      case Key::Down: lb.down(); break;
      case Key::Enter: return ListAct::choose;
      case Key::Esc:
      case Key::Backspace: return ListAct::back;
      default: break;
    }
  }
}
