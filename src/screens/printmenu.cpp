// The print menu: a five-item box over the option screen; the quote itself is quotetext's.
#include "screens/printmenu.h"

#include <cstdio>
#include <string>

#include "documents/quotetext.h"
#include "screens/copyscreen.h"
#include "platform/keys.h"
#include "platform/savedbox.h"
#include "platform/viewer.h"

namespace {

constexpr int items = 5;  // the last one is Exit
constexpr int copyitem = 4;
constexpr unsigned normal = 0x07, highlight = 0x70;

const char* const itemtext[items] = {
    "Print with Selected Options",
    "Print with Selected and Included Options",
    "Print with All Options",
    "Customer's Copy (printout and PDF)",
    "Exit",
};

// The highlighted item once taken, or 0 for Esc and Backspace.
int choose(Console& con) {
  Screen& s = con.screen();
  int line = 1;
  for (int k = 1; k <= items; ++k) priceline(s, k == line, k);
  for (;;) {
    const int key = con.getkey();
    int next = line;
    switch (key) {
      case Key::Up:
        if (line > 1) next = line - 1;
        break;
      case Key::Down:
        if (line < items) next = line + 1;
        break;
      case Key::Enter:
      case Key::F12: return line;
      case Key::Esc:
      case Key::Backspace: return 0;
      default: break;
    }
    if (next != line) {
      priceline(s, false, line);
      priceline(s, true, next);
      line = next;
    }
  }
}

}  // namespace

void priceline(Screen& s, bool hl, int line) {
  if (line < 1 || line > items) return;
  s.disp_setattr(hl ? highlight : normal);
  s.disp_move(13 + line, 17);
  s.disp_printf("%-40s", itemtext[line - 1]);
  s.disp_setattr(normal);
}

void printprice(Quote& q) {
  Console& con = q.con;
  Screen& s = con.screen();
  if (q.sw.meminfo) {
    char msg[64];
    std::snprintf(msg, sizeof msg, " Bytes left in stack = %ld ", stackleft());
    con.dispmsg(msg);
  }
  {
    SavedBox saved(s, 13, 15, 19, 60);
    s.disp_box(0, normal, 13, 15, 19, 60);
    s.disp_fillbox(normal << 8 | ' ', 14, 16, 18, 59);
    s.disp_setattr(normal);
    s.disp_move(13, 30);
    s.disp_puts("SELECT PRINT OPTION");

    const int choice = choose(con);
    if (choice >= printselected && choice <= printall && con.printerready()) {
      con.printer->write(quotetext(*q.ps, q.b(), q.cfg, choice));
      // A device that went away or a full disk must not pass for a printed quote.
      con.printdone();
    }
    if (choice == copyitem) printcopy(q);
  }
  s.disp_setattr(normal);
}
