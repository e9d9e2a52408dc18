// The style screen. Styles are the first stylecnt entries of the working record; the list
// shows 20 of them on rows 4 to 23 and scrolls under the highlight beyond that.
#include "screens/stylescreen.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "catalogue/codes.h"
#include "catalogue/idtext.h"
#include "rules/rules.h"
#include "catalogue/textref.h"
#include "screens/chgprice.h"
#include "screens/explainwindow.h"
#include "screens/infoviewer.h"
#include "screens/modeltext.h"
#include "screens/optionscreen.h"
#include "platform/keys.h"
#include "platform/listbox.h"
#include "platform/strprintf.h"

namespace {

constexpr int toprow = 4;
constexpr int stylerows = 20;     // rows 4 to 23
constexpr size_t linewidth = 76;  // columns 3 to 78

void marks(Quote& q, bool above, bool below) {
  scrollmarks(q.con.screen(), q.con.attrs.selectboxatr, 0, 24, 75, above, below);
}

// The two lambdas hold q by reference, so the box must not outlive the session. The count is taken
// from the working record when the box is built, so a box is built afresh for each use.
ListBox stylebox(Quote& q, int top, int sel) {
  ListBox lb;
  lb.count = stylecount(q.b());
  lb.rows = stylerows;
  lb.firstrow = toprow;
  lb.top = top;
  lb.sel = sel;
  lb.drawline = [&q](int i, int row, bool hl) { displaysline(q, hl, row, i); };
  lb.marks = [&q](bool above, bool below) { marks(q, above, below); };
  return lb;
}

}  // namespace

// The frame goes first because the title and the key line are written over its top and bottom
// borders. The fill then covers rows 1 to 23 and columns 1 to 78 only, which leaves the border
// standing.
void dispstybox(Quote& q) {
  Screen& s = q.con.screen();
  const Attrs& a = q.con.attrs;
  s.disp_move(0, 0);
  s.disp_eeop();
  s.disp_box(0, a.selectboxatr, 0, 0, 24, 79);
  s.disp_setattr(a.selectboxatr);
  s.disp_move(0, 30);
  s.disp_puts("SELECT MODEL STYLE");
  s.disp_move(24, 12);
  s.disp_puts(" Up/Dn=move  Enter=choice  Esc/BkSp=exit  F2=info ");
  s.disp_fillbox(a.selectatr << 8 | ' ', 1, 1, 23, 78);
}

void displaystyle(Quote& q, int entry) {
  Screen& s = q.con.screen();
  const unsigned sel = q.con.attrs.selectatr;
  dispstybox(q);
  s.disp_setattr(sel);
  s.disp_move(3, 3);
  s.disp_printf("CODE     %-48s  INVOICE   LIST", "DESCRIPTION");
  // The model's header text stands at offset 1 of the pool.
  const char* pool = q.ps->stringpt;
  // The length scan stops at the end of the pool even without a terminator. One character more
  // than a list line fits, since the header starts in column 2 and may also end in column 78.
  std::string header(pool + 1, std::min<size_t>(strnlen(pool + 1, poolsize - 1), linewidth + 1));
  s.disp_move(1, 2);
  s.disp_puts(header);
  if (stylecount(q.b()) == 0) {
    s.disp_move(toprow, 3);
    s.disp_puts("No styles for this model.");
    return;
  }
  // A selection of -1 matches no entry, so no row is highlighted until selectstyle draws its own
  // box.
  ListBox lb = stylebox(q, entry, -1);
  lb.draw();
}

void displaysline(Quote& q, bool hl, int line, int stxr) {
  if (!isstyle(q.b(), stxr)) return;
  Screen& s = q.con.screen();
  const option& o = q.b().options[stxr];
  std::string desc = datapt(*q.ps, o.descriptxr, &q.con, q.sw.debug);
  // The format below pads to 50 characters but does not cut, so a longer description is cut here.
  if (desc.size() > 50) desc.resize(50);
  std::string text = strprintf("%-6s  %-50s", dispcode(o, q.sw.debug).c_str(), desc.c_str());
  // Figures wider than their columns (a typed price of nine digits) push into the description,
  // so that every digit shows.
  const std::string figs = strprintf("%6ld%c %6ld", static_cast<long>(o.cost), o.aprox ? o.aprox : ' ',
                                     static_cast<long>(o.list));
  // Code and description give way to the figures. Two prices of nine digits make figs 20 wide,
  // which leaves 56 of the usual 58 characters of text. The inner min keeps the unsigned
  // subtraction from wrapping.
  text.resize(std::min(text.size(), linewidth - std::min(figs.size(), linewidth)));
  text += figs;
  if (text.size() > linewidth) text.resize(linewidth);
  s.disp_setattr(hl ? revatr(q.con.attrs.selectatr) : q.con.attrs.selectatr);
  s.disp_move(line, 3);
  s.disp_puts(text);
  s.disp_endstand();
}

// Expects displaystyle to have drawn the list from entry 0, as procmodel does before each call. A
// result of 1 makes procmodel restore the record and show the styles again; 0 ends its loop.
int selectstyle(Quote& q) {
  StyleMemory& m = q.mem.style;
  const int n = stylecount(q.b());
  // The remembered line starts at 0, which would put the top of the list past the highlighted
  // entry.
  if (m.line < toprow) m.line = toprow;
  if (m.svmdlxr != q.makescreen.modelxr || m.svmkxr != q.mk.makexr) {
    m.entry = 0;
    m.line = toprow;
  }
  m.svmdlxr = q.makescreen.modelxr;
  m.svmkxr = q.mk.makexr;
  // With no styles there is nothing to choose, so only the two leaving keys are answered.
  // Returning here also keeps n - 1 from going below 0 in the clamp that follows.
  if (n == 0) {
    for (;;) {
      const int key = q.con.getkey();
      if (key == Key::Esc || key == Key::Backspace) return 0;
    }
  }
  m.entry = std::clamp(m.entry, 0, n - 1);
  // The top entry is worked back from the remembered row: entry 25 on row 13 gives 25 - (13 - 4) =
  // 16. When the result is 0 the rows already on screen are right and only the highlight is drawn.
  ListBox lb = stylebox(q, m.entry - (m.line - toprow), m.entry);
  // Back on the style used last: the rows show it where it stood.
  if (lb.top != 0)
    lb.draw();
  else
    lb.drawsel();
  const ListAct act = runlist(q.con, lb, [&](int key) {
    switch (key) {
      case Key::F2:
        dispinfo(q);
        return ListAct::stay;
      case Key::AltP: {
        int32_t typed = 0;
        // The price is kept by style entry, and only when chgprice reports a change; the row is
        // redrawn either way.
        if (chgprice(q, Typed::style, lb.sel, &typed)) q.styleprices[lb.sel] = typed;
        lb.drawsel();
        return ListAct::stay;
      }
      case '?':
        explain(q, lb.sel);
        return ListAct::stay;
      case Key::CtrlF8:
      case Key::CtrlF9:
        if (q.sw.debug) dbugprint(q.con, *q.ps, key);
        return ListAct::stay;
      default:
        return ListAct::none;
    }
  });
  // Saved before the result is tested, so that leaving with Esc remembers the place as well.
  m.entry = lb.sel;
  m.line = lb.rowof(lb.sel);
  if (act == ListAct::back) return 0;
  choosestyle(q.b(), m.entry);
  procoptions(q, m.entry);
  q.b().options[m.entry].stat = q.b().options[m.entry].orgstat = status::unavailable;
  return 1;
}
