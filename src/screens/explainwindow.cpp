// The "?" window over the text that pricing/explain builds from the tables.
#include "screens/explainwindow.h"

#include <algorithm>
#include <cstring>

#include "rules/explain.h"
#include "rules/rules.h"
#include "catalogue/textref.h"
#include "platform/celltext.h"
#include "platform/keys.h"
#include "platform/savedbox.h"
#include "platform/strprintf.h"

namespace {

constexpr int width = 74;
constexpr int wtop = 10, wbottom = 23, wleft = 1, wright = 78;
constexpr int texttop = 12, textbottom = 22, textcol = 3;
// Both ends count: 22 - 12 + 1 = 11 lines to a page.
constexpr int textrows = textbottom - texttop + 1;

}  // namespace

std::vector<std::string> explaintext(Quote& q, int entry) { return explaintext(*q.ps, entry); }

std::string statusline(Quote& q, int entry) { return statusline(*q.ps, entry); }

int explain(Quote& q, int entry) {
  // Leaves before anything is drawn, and before entry is used as an index into options below.
  if (!isoption(q.b(), entry) && !isstyle(q.b(), entry)) return 0;
  const std::vector<std::string> text = explaintext(q, entry);
  Screen& s = q.con.screen();
  const unsigned atr = q.con.attrs.dataatr, rev = revatr(atr);
  // The attribute and cursor are put back after the inner block, once SavedBox has closed, so that
  // restoring the cells comes first.
  const unsigned keepatr = s.disp_getattr();
  const int keeprow = s.row(), keepcol = s.col();
  {
    SavedBox box(s, wtop, wleft, wbottom, wright);
    s.disp_fillbox(atr << 8 | ' ', wtop, wleft, wbottom, wright);
    s.disp_box(1, rev, wtop, wleft, wbottom, wright);
    s.disp_setattr(rev);
    const bool style = isstyle(q.b(), entry);
    const char* title = style ? "EXPLAIN STYLE PRICE" : "EXPLAIN OPTION";
    // Centres the title on column 40: "EXPLAIN OPTION" has 14 characters and starts at 33.
    s.disp_move(wtop, 40 - static_cast<int>(std::strlen(title)) / 2);
    s.disp_puts(title);
    s.disp_move(wbottom, 24);
    s.disp_puts("UP/DOWN/HOME=more  ESC=return");
    const option& o = q.b().options[entry];
    std::string head = strprintf("%s  #%3d  %-7s ", style ? "Style " : "Option", entry + 1, namedid(o).c_str()) +
                       datapt(*q.ps, o.descriptxr);
    s.disp_setattr(atr);
    s.disp_move(wtop + 1, 4);
    s.disp_puts(celltext(head.substr(0, 72)));
    constexpr int markcol = 75;
    // Read after the frame, title and key legend are drawn, since these cells are what replaces an
    // arrow once there is nothing more to scroll to.
    const Cell topcell = s.cell(wtop, markcol), botcell = s.cell(wbottom, markcol);
    // The highest first line that still fills the window: 30 lines give 19, showing indexes 19 to
    // 29. Up to 11 lines give 0, so no key scrolls and no arrow appears.
    const int last = std::max(0, static_cast<int>(text.size()) - textrows);
    int first = 0;
    for (bool open = true; open;) {
      // Blanks the whole text area on each pass, or a shorter line would leave the tail of the one
      // drawn there before.
      s.disp_fillbox(atr << 8 | ' ', texttop, textcol, textbottom, wright - 1);
      s.disp_setattr(atr);
      for (int r = 0; r < textrows && first + r < static_cast<int>(text.size()); ++r) {
        s.disp_move(texttop + r, textcol);
        s.disp_puts(text[static_cast<size_t>(first + r)].substr(0, width));
      }
      // Arrows on the frame while lines lie above or below; the frame's own cells otherwise.
      s.disp_pokebox({first > 0 ? Cell{0x18, static_cast<uint8_t>(rev)} : topcell}, wtop, markcol, wtop, markcol);
      s.disp_pokebox({first < last ? Cell{0x19, static_cast<uint8_t>(rev)} : botcell}, wbottom, markcol, wbottom,
                     markcol);
      switch (q.con.getkey()) {
        case Key::Esc:
        case Key::Backspace:
        case '?':
          open = false;
          break;
        case Key::Down: first = std::min(last, first + 1); break;
        case Key::Up: first = std::max(0, first - 1); break;
        // Clamped to a full last page: with last at 19, a page down from 15 goes to 19 and not 26.
        case Key::PgDn: first = std::min(last, first + textrows); break;
        case Key::PgUp: first = std::max(0, first - textrows); break;
        case Key::Home: first = 0; break;
        case Key::End: first = last; break;
        default: break;
      }
    }
  }
  s.disp_move(keeprow, keepcol);
  s.disp_setattr(keepatr);
  return 0;
}
