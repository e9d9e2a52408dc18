// The model information viewer: the loaded model's information lines full screen, scrolled
// by line or page, printed with F8. It writes in the attribute current when it opens and
// puts the whole screen back when it closes.
#include "screens/infoviewer.h"

#include "catalogue/textref.h"
#include "screens/modeltext.h"
#include "platform/keys.h"
#include "platform/savedbox.h"
#include "platform/strprintf.h"
#include "platform/viewer.h"

namespace {

constexpr int winrows = 23;  // text rows 1 to 23
constexpr int textcol = 2, lastcol = 78;

struct Info {
  Quote& q;
  Screen& s;
  unsigned atr;
  int count = 0;

  // Line n (from 1) on its row through dispinfoline. A text whose tabs or control characters
  // would carry it past column 78 must not write on the frame or the rows below it.
  void line(int row, int n) {
    const auto keep = s.disp_peekbox(0, 0, 24, 79);
    s.disp_setattr(atr);
    s.disp_move(row, textcol);
    dispinfoline(q.con, *q.ps, q.ps->infoxrtbl[n - 1], q.sw.debug);
    const auto drawn = s.disp_peekbox(row, textcol, row, lastcol);
    s.disp_pokebox(keep, 0, 0, 24, 79);
    s.disp_pokebox(drawn, row, textcol, row, lastcol);
  }
  // Rows first..last of the window whose top line is `top`; rows past the last line stay blank.
  void rows(int top, int first, int last) {
    for (int r = first; r <= last && top + r - 1 <= count; ++r) line(r, top + r - 1);
  }
  void print() {
    if (!q.con.printerready()) return;
    Printer& p = *q.con.printer;
    for (int n = 1; n <= count; ++n) {
      const int xr = q.ps->infoxrtbl[n - 1];
      const char* t = datapt(*q.ps, xr);
      // Universal texts are indented on paper, all but number 127.
      p.printf(xr > 254 || xr == 127 ? "%s\n" : "    %s\n", t);
    }
    p.write("\f");
    q.con.printdone();
  }
};

}  // namespace

void dispinfo(Quote& q) {
  Screen& s = q.con.screen();
  SavedBox saved(s, 0, 0, 24, 79);
  Info v{q, s, s.disp_getattr()};

  s.disp_move(0, 0);
  s.disp_eeop();
  s.disp_box(0, 7, 0, 0, 24, 79);
  if (q.sw.meminfo) q.con.dispmsg(strprintf(" Bytes left in stack = %ld ", stackleft()));
  s.disp_setattr(v.atr);
  s.disp_move(24, 15);
  s.disp_puts("Arrows/pgup/pgdn=Move    Esc=Exit   F8=Print");

  while (v.count < maxinfo && q.ps->infoxrtbl[v.count] != 0) ++v.count;
  v.rows(1, 1, winrows);
  Pager p;
  p.count = v.count;
  p.atr = v.atr;
  p.rows = [&v](int top, int first, int last) { v.rows(top, first, last); };
  p.print = [&v] { v.print(); };
  p.counter(s, 1);
  p.run(q.con);
  s.disp_setattr(v.atr);
}
