// The price summary panel: rows 0-7, frame in sumfixatr, labels and figures in sumvaratr.
// Draws nothing below row 7.
#include "screens/summary.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "rules/rules.h"
#include "catalogue/textref.h"
#include "platform/celltext.h"
#include "platform/strprintf.h"

namespace {

constexpr int figcol = 60;
// Where a figure row may start when its values are wider than six digits: right of the
// longest label or style line, so that the row still ends inside the frame.
constexpr int widecol = 52;
constexpr int lastcol = 78;
constexpr int reflast = 31;  // the open quote's reference ends before the title's blank

// The figures of one row from column 60, or further left when they need more room.
void figures(Screen& s, int row, const std::string& text) {
  const int len = static_cast<int>(text.size());
  const int col = std::max(widecol, std::min(figcol, lastcol + 1 - len));
  s.disp_move(row, widecol);
  s.disp_printf("%*s", lastcol + 1 - widecol, "");
  s.disp_move(row, col);
  s.disp_puts(text.substr(0, static_cast<size_t>(lastcol + 1 - col)));
}

std::string cut(const char* text, size_t width) {
  return std::string(text, strnlen(text, width));
}

void fixedpart(Quote& q, const option* style) {
  Screen& s = q.con.screen();
  const Attrs& a = q.con.attrs;
  s.disp_setattr(a.sumfixatr);
  s.disp_box(0, a.sumfixatr, 0, 0, 7, 79);
  s.disp_move(0, 33);
  s.disp_puts("PRICE SUMMARY");
  sumquoteref(q);
  s.disp_setattr(a.sumfixatr);
  // A reopened quote's notice takes the border's place of the message, so that no part of the
  // message stands after it.
  const int slot = q.notice.empty() ? q.cfg.msgxr[9] : 0;
  if (slot) {
    // Cut to the border's inside, so that a long message never overwrites the corners.
    std::string msg = q.cfg.text(slot).substr(0, lastcol);
    s.disp_move(7, std::max(1, 40 - static_cast<int>(msg.size()) / 2));
    s.disp_puts(msg);
  }
  if (!q.notice.empty()) {
    s.disp_move(7, 2);
    s.disp_puts(q.notice.substr(0, lastcol - 2));
  }
  s.disp_setattr(a.sumvaratr);
  s.disp_fillbox(a.sumvaratr << 8 | ' ', 1, 1, 6, lastcol);
  // The title ends in column 78 at the latest: column 79 is the frame's.
  const char* pool = q.ps->stringpt;
  s.disp_move(1, 2);
  s.disp_printf("%s ", cut(pool + 1, lastcol - 2).c_str());
  s.disp_move(2, 2);
  s.disp_printf("%-6s    %-48s %7s  %6s", "CODE", "DESCRIPTION", "INVOICE", "LIST");
  if (style) {
    const std::string desc = cut(datapt(*q.ps, style->descriptxr, &q.con, q.sw.debug), 40);
    s.disp_move(3, 2);
    if (style->id[0] == '?')
      s.disp_printf("%6s  %-40s", "  ", desc.c_str());
    else
      s.disp_printf("%-6s  %-40s ", cut(style->id, sizeof style->id).c_str(), desc.c_str());
  }
  s.disp_move(4, 30);
  s.disp_puts("Shipping: ");
  s.disp_move(5, 30);
  s.disp_puts("Price of options: ");
  s.disp_move(6, 25);
  s.disp_puts("TOTAL: ");
}

}  // namespace

void sumquoteref(Quote& q) {
  Screen& s = q.con.screen();
  const unsigned keep = s.disp_getattr();
  const unsigned at = q.con.attrs.sumfixatr;
  s.disp_fillbox(at << 8 | 0xCD, 0, 1, 0, reflast);
  if (!q.opened.file.empty()) {
    const std::string ver = q.opened.version > 1 ? strprintf(", version %d", q.opened.version) : std::string();
    const size_t room = reflast - 1 - 2 - 7 - ver.size();  // within the blanks, after "Quote: "
    s.disp_setattr(at);
    s.disp_move(0, 2);
    s.disp_puts(" Quote: " + plaincells(q.opened.reference).substr(0, room) + ver + " ");
  }
  s.disp_setattr(keep);
}

void procopthead(Quote& q, SummaryDraw act, int stxr) {
  priceopt(q.b(), q.ui);
  drawsummary(q, act, stxr);
}

void drawsummary(Quote& q, SummaryDraw act, int stxr) {
  const bigbuf& b = q.b();
  const option* style = isstyle(b, stxr) ? &b.options[stxr] : nullptr;
  if (act == SummaryDraw::whole) fixedpart(q, style);
  Screen& s = q.con.screen();
  s.disp_setattr(q.con.attrs.sumvaratr);
  const long scost = style ? style->discost : 0, slist = style ? style->dislist : 0;
  const char mark = style && style->aprox ? style->aprox : ' ';
  figures(s, 3, strprintf(" %6ld%c  %6ld", scost, mark, slist));
  figures(s, 4, strprintf(" %6ld   %6ld", static_cast<long>(b.shcost), static_cast<long>(b.shlist)));
  figures(s, 5, strprintf(" %6ld   %6ld", static_cast<long>(b.optcost), static_cast<long>(b.optlist)));
  const Grandtotal t = grandtotal(b);
  figures(s, 6, strprintf(" %6ld   %6ld", static_cast<long>(t.cost), static_cast<long>(t.list)));
}
