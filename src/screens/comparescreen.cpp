// Comparison tables on the screen: columns beside the row names, scrolled both ways; cells that
// differ from the reference column are bright, which a monochrome terminal shows as bold.
#include "screens/comparescreen.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "catalogue/codes.h"
#include "catalogue/loadmodel.h"
#include "catalogue/makelist.h"
#include "rules/leftout.h"
#include "rules/rules.h"
#include "screens/optionscreen.h"
#include "screens/summary.h"
#include "platform/celltext.h"
#include "platform/keys.h"
#include "platform/listbox.h"
#include "platform/savedbox.h"
#include "platform/strprintf.h"

namespace {

constexpr int headtop = 2, footbottom = 22, labelcol = 2, cellcol = 24;
constexpr unsigned char hline = 0xC4, uparrow = 0x18, downarrow = 0x19, leftarrow = 0x11, rightarrow = 0x10;
constexpr unsigned bright = 0x08;
constexpr int maxheadrows = 4;  // a saved quote's reference on two lines, its version and date

// The columns shown share what the names leave, a blank between them: four of comparecell,
// fewer as wide as their longest cell within their share. One width for all, so that it stays
// as the columns scroll.
int cellwidth(const CompareTable& t) {
  const int n = t.columns();
  std::vector<int> all;
  for (int k = 0; k < n; ++k) all.push_back(k);
  const int share = (Screen::cols - cellcol) / std::clamp(n, 1, comparefit) - 1;
  return static_cast<int>(comparewidth(t, all, static_cast<size_t>(share)));
}
int cellat(int width, int slot) { return cellcol + slot * (width + 1); }

// The table on screen lines of cells width wide: a longer cell goes on over a second line.
CompareTable onlines(const CompareTable& t, size_t width) {
  CompareTable out;
  out.title = t.title;
  out.ref = t.ref;
  for (const auto& [from, to] : {std::pair{&t.head, &out.head}, std::pair{&t.body, &out.body}, std::pair{&t.foot, &out.foot}})
    for (const CompareRow& r : *from)
      for (CompareRow& l : comparelines(r, width)) to->push_back(std::move(l));
  return out;
}

// Rows of the screen: the head from row 2, the foot up to row 22, a rule above each part. A
// foot that would leave the body fewer than three rows (deals of many terms) scrolls after it.
struct Layout {
  int headrows, footrows, bodytop, bodyrows, foottop;
  int scrolled;  // rows that scroll: the body, and such a foot
};
Layout layout(const CompareTable& t) {
  constexpr int leastbody = 3;
  Layout l;
  l.headrows = std::min<int>(static_cast<int>(t.head.size()), maxheadrows);
  l.bodytop = headtop + l.headrows + 1;
  const int feet = static_cast<int>(t.foot.size());
  l.footrows = feet <= footbottom - l.bodytop - leastbody ? feet : 0;
  l.foottop = footbottom - l.footrows + 1;
  l.bodyrows = l.foottop - 1 - l.bodytop;
  l.scrolled = static_cast<int>(t.body.size()) + feet - l.footrows;
  return l;
}

// The scrolled rows' k-th.
const CompareRow& scrolledrow(const CompareTable& t, int k) {
  const size_t n = t.body.size();
  return static_cast<size_t>(k) < n ? t.body[static_cast<size_t>(k)] : t.foot[static_cast<size_t>(k) - n];
}

std::string fitted(const std::string& s, size_t width) {
  std::string t = celltext(s.substr(0, width));
  t.resize(width, ' ');
  return t;
}

void rule(Screen& s, unsigned atr, int row, unsigned char mark) {
  s.disp_setattr(atr);
  s.disp_move(row, 1);
  s.disp_puts(std::string(78, static_cast<char>(hline)));
  s.disp_move(row, labelcol);
  s.disp_putc(mark);
  // It meets the frame's sides (double lines) with their junctions, in the frame's colour.
  constexpr unsigned char side = 0xBA;
  for (const auto& [col, junction] : {std::pair{0, 0xC7}, std::pair{79, 0xB6}}) {
    if (s.cell(row, col).ch != side) continue;
    s.disp_setattr(s.attr(row, col));
    s.disp_move(row, col);
    s.disp_putc(junction);
  }
  s.disp_setattr(atr);
}

// Row r of table t on screen row row, its cells width wide.
void drawrow(Console& con, const CompareTable& t, const CompareScreen& st, const CompareRow& r, int row, bool marks,
             size_t width) {
  Screen& s = con.screen();
  const unsigned body = con.attrs.optselatr;
  s.disp_setattr(body);
  s.disp_move(row, labelcol);
  s.disp_puts(fitted(r.label, comparelabel));
  for (int slot = 0; slot < comparefit; ++slot) {
    const int k = st.first + slot;
    s.disp_setattr(body);
    s.disp_move(row, cellat(static_cast<int>(width), slot));
    if (k >= t.columns()) continue;
    unsigned at = k == st.sel ? revatr(body) : body;
    if (marks && r.differs[static_cast<size_t>(k)]) at |= bright;
    s.disp_setattr(at);
    s.disp_puts(fitted(r.cells[static_cast<size_t>(k)], width));
  }
  s.disp_setattr(body);
}

// F8's question: for whom the paper is. The customer's is offered first: it can be handed over.
std::optional<ComparePaper> askpaper(Console& con) {
  constexpr int top = 9, bottom = 12, left = 20, right = 59;
  static const std::pair<ComparePaper, const char*> items[] = {
      {ComparePaper::customer, "For the customer: no invoice figures"},
      {ComparePaper::desk, "For the desk: every figure"},
  };
  Screen& s = con.screen();
  const Attrs& a = con.attrs;
  SavedBox keep(s, top, left, bottom, right);
  s.disp_box(0, a.optfixatr, top, left, bottom, right);
  s.disp_fillbox(a.optselatr << 8 | ' ', top + 1, left + 1, bottom - 1, right - 1);
  s.disp_setattr(a.optfixatr);
  s.disp_move(top, left + 2);
  s.disp_puts(" PRINT THE COMPARISON ");
  s.disp_move(bottom, left + 2);
  s.disp_puts(" C=customer  D=desk  Esc=back ");
  ListBox lb;
  lb.count = static_cast<int>(std::size(items));
  lb.rows = lb.count;
  lb.firstrow = top + 1;
  lb.drawline = [&](int i, int row, bool hl) {
    drawchoice(s, a.optselatr, hl, row, left + 1, " " + fitted(items[i].second, right - left - 3) + " ");
  };
  lb.draw();
  std::optional<ComparePaper> out;
  const ListAct act = runlist(con, lb, [&](int key) {
    if (key == 'c' || key == 'C' || key == 'd' || key == 'D') {
      lb.sel = key == 'c' || key == 'C' ? 0 : 1;
      return ListAct::choose;
    }
    return ListAct::none;
  });
  if (act == ListAct::choose) out = items[lb.sel].first;
  s.disp_setattr(a.optselatr);
  return out;
}

// Without a printer nothing is asked: the message says so at once.
void printcompare(Console& con, const CompareTable& t) {
  if (!con.printerready()) return;
  const std::optional<ComparePaper> paper = askpaper(con);
  if (!paper) return;
  con.printer->write(comparetext(t, *paper));
  con.printdone();
}

// A saved quote played on its model in a session of its own; "" when it could be, else why not.
std::string playsaved(Quote& q, const SavedQuote& sq, PriceSession& ps, std::vector<Action>& acts) {
  std::string makefile;
  for (const MakeEntry& m : q.cfg.makelst) {
    const std::string name = makefilename(m.filename, q.mem.files.autoyear);
    if (name == sq.makefile || name + "b" == sq.makefile) makefile = name;
  }
  if (makefile.empty()) return "make file " + sq.makefile + " is not offered";
  auto mk = std::make_unique<MakeTables>();
  mk->makefile = makefile;
  if (makeinit(*mk, q.ctx) == 0) return "make file " + sq.makefile + " cannot be read";
  const int model = findmodel(*mk, findmake(*mk, sq.make), sq.model);
  if (model < 0) return "model " + sq.make + " " + sq.model + " is no longer offered";
  std::copy(std::begin(q.ps->univdata), std::end(q.ps->univdata), ps.univdata);
  std::copy(std::begin(q.ps->univpt), std::end(q.ps->univpt), ps.univpt);
  ps.univused = q.ps->univused;
  ps.univdataflg = q.ps->univdataflg;
  if (loadmodel(ps, *mk, model, q.cfg.stylefilepfx, q.ctx) != 0) return "NO INFORMATION FOR THIS MODEL";
  bigbuf& b = *ps.base;
  b = *ps.base2;
  int stxr = -1;
  if (!parsestyle(b, sq.style, stxr).empty()) return "style " + sq.style + " is no longer offered";
  // As on reopening: a choice that no longer applies is left out.
  for (const std::string& c : sq.choices) {
    Action a;
    if (parseaction(b, stxr, c, a).empty()) acts.push_back(a);
  }
  SilentUI silent;
  playsession(b, silent, stxr, acts);
  return "";
}

// The last part of a path, for a message row.
std::string filepart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void drawcompare(Console& con, const CompareTable& table, const CompareScreen& st, const char* name, bool pick) {
  Screen& s = con.screen();
  const Attrs& a = con.attrs;
  const size_t width = static_cast<size_t>(cellwidth(table));
  const CompareTable t = onlines(table, width);
  const Layout l = layout(t);
  const int n = t.columns();
  s.disp_fillbox(a.optselatr << 8 | ' ', 1, 1, 23, 78);
  s.disp_box(0, a.optfixatr, 0, 0, 24, 79);
  s.disp_setattr(a.optfixatr);
  const std::string title = strprintf(" %s ", name);
  s.disp_move(0, 40 - static_cast<int>(title.size()) / 2);
  s.disp_puts(title);
  const std::string keys = pick ? " Left/Right=column  Up/Dn=rows  Enter=switch  F8=print  Esc=back "
                                : " Left/Right=column  Up/Dn=rows  F8=print  Esc=back ";
  s.disp_move(24, 40 - static_cast<int>(keys.size()) / 2);
  s.disp_puts(keys);
  // Columns beyond the four shown: arrows on the side borders.
  if (st.first > 0) {
    s.disp_move(headtop, 0);
    s.disp_putc(leftarrow);
  }
  if (st.first + comparefit < n) {
    s.disp_move(headtop, 79);
    s.disp_putc(rightarrow);
  }

  s.disp_setattr(a.optselatr);
  s.disp_move(1, labelcol);
  std::string where = n > comparefit ? strprintf("%d-%d of %d", st.first + 1, std::min(n, st.first + comparefit), n) : "";
  s.disp_puts(fitted(t.title, 76 - where.size()));
  s.disp_puts(where);
  for (int h = 0; h < l.headrows; ++h) drawrow(con, t, st, t.head[static_cast<size_t>(h)], headtop + h, false, width);
  rule(s, a.optselatr, l.bodytop - 1, st.top > 0 ? uparrow : hline);
  for (int r = 0; r < l.bodyrows && st.top + r < l.scrolled; ++r)
    drawrow(con, t, st, scrolledrow(t, st.top + r), l.bodytop + r, true, width);
  if (l.scrolled == 0) {
    s.disp_move(l.bodytop, labelcol);
    s.disp_puts("No options chosen.");
  }
  rule(s, a.optselatr, l.foottop - 1, st.top + l.bodyrows < l.scrolled ? downarrow : hline);
  for (int f = 0; f < l.footrows; ++f) drawrow(con, t, st, t.foot[static_cast<size_t>(f)], l.foottop + f, true, width);
  if (n > 0) {
    s.disp_move(23, labelcol);
    s.disp_puts("Bright: unlike ");
    s.disp_puts(fitted(table.head.empty() ? "" : comparereference(table), 61));
  }
  s.disp_setattr(a.optselatr);
}

int runcompare(Console& con, const CompareTable& t, const char* name, bool pick) {
  Screen& s = con.screen();
  SavedBox keep(s, 0, 0, 24, 79);
  const int n = t.columns();
  const Layout l = layout(onlines(t, static_cast<size_t>(cellwidth(t))));
  const int lasttop = std::max(0, l.scrolled - l.bodyrows);
  CompareScreen st;
  st.sel = t.ref;
  st.first = std::max(0, t.ref - comparefit + 1);
  // Redrawn after the keys that move; after F8 the printer's note stays in sight.
  bool draw = true;
  for (;;) {
    if (draw) drawcompare(con, t, st, name, pick);
    draw = true;
    switch (con.getkey()) {
      case Key::Esc:
      case Key::Backspace: return -1;
      case Key::Enter:
        if (pick && n > 0) return st.sel;
        break;
      case Key::Left: st.sel = std::max(0, st.sel - 1); break;
      case Key::Right: st.sel = std::max(0, std::min(n - 1, st.sel + 1)); break;
      case Key::Up: st.top = std::max(0, st.top - 1); break;
      case Key::Down: st.top = std::min(lasttop, st.top + 1); break;
      case Key::PgUp: st.top = std::max(0, st.top - l.bodyrows); break;
      case Key::PgDn: st.top = std::min(lasttop, st.top + l.bodyrows); break;
      case Key::Home: st.top = 0; break;
      case Key::End: st.top = lasttop; break;
      case Key::F8:
        printcompare(con, t);
        draw = false;
        break;
      default:
        draw = false;
        break;
    }
    st.first = std::clamp(st.first, std::max(0, st.sel - comparefit + 1), st.sel);
  }
}

std::string switchstyle(Quote& q, int stxr, const std::vector<Action>& acts) {
  bigbuf& b = q.b();
  const auto was = std::make_unique<bigbuf>(b);
  *q.ps->base = *q.ps->base2;
  for (const auto& [style, price] : q.styleprices) settyped(b, Typed::style, style, price);
  choosestyle(b, stxr);
  // The same quote on another style: its saved file, customer, colour, trim and deal stay with
  // it (the deal screen takes the deal over the new totals, as the comparison showed it).
  const Quote::Opened opened = q.opened;
  const std::string colour = q.colour, trim = q.trim;
  const std::optional<DealInputs> deal = q.deal, saveddeal = q.saveddeal;
  openoptions(q, stxr);
  q.opened = opened;
  q.colour = colour;
  q.trim = trim;
  q.deal = deal;
  q.saveddeal = saveddeal;
  SilentUI silent;  // the engine's messages were read when the choices were made
  for (const Action& a : acts) {
    // As typed: an add this style refuses, or a remove of what is not chosen here, is no choice.
    bool takes = byhandok(b, a.entry);
    if (a.kind == actkind::add || a.kind == actkind::remove || a.kind == actkind::enter) {
      const char st = isoption(b, a.entry) ? b.options[a.entry].stat : 0;
      const bool off = a.kind == actkind::remove ||
                       (a.kind == actkind::enter && (st == status::selected || st == status::shipchosen));
      takes = optseltakes(b, off ? OptAct::remove : OptAct::add, a.entry);
    }
    playaction(b, silent, a);
    if (takes) q.choices.push_back(a);
  }
  procopthead(q, SummaryDraw::whole, stxr);
  // The style screen comes back on the style now quoted.
  q.mem.style.entry = stxr;
  q.mem.style.line = 4 + std::min(stxr, 19);
  return leftout(*q.ps, *was, b, acts);
}

bool comparestylekey(Quote& q, std::string& note) {
  note.clear();
  const StylesCompare c = comparestyles(*q.ps, q.b().selstyxr, q.choices, q.styleprices, q.deal ? &*q.deal : nullptr);
  const int k = runcompare(q.con, c.table, "STYLES WITH THE SAME CHOICES", true);
  if (k < 0 || c.styles[static_cast<size_t>(k)] == q.b().selstyxr) return false;
  const std::vector<Action> acts = q.choices;
  note = switchstyle(q, c.styles[static_cast<size_t>(k)], acts);
  return true;
}

bool comparesaved(Quote& q, const std::vector<SavedQuote>& quotes, const std::vector<std::string>& files) {
  std::vector<CompareColumn> cols;
  for (size_t k = 0; k < quotes.size(); ++k) {
    auto ps = std::make_unique<PriceSession>();
    std::vector<Action> acts;
    const std::string bad = playsaved(q, quotes[k], *ps, acts);
    if (!bad.empty()) {
      q.con.dispmsg(filepart(k < files.size() ? files[k] : "") + ": " + bad);
      return false;
    }
    cols.push_back(quotecolumn(*ps, *ps->base, quotes[k], acts));
  }
  runcompare(q.con, comparequotes(cols), "SAVED QUOTES COMPARED", false);
  return true;
}
