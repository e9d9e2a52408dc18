// The option selection screen: rows 8-24 below the summary panel. Statuses and prices change
// only through the rules engine; this file moves the highlight and draws.
#include "screens/optionscreen.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/codes.h"
#include "catalogue/idtext.h"
#include "rules/rules.h"
#include "catalogue/textref.h"
#include "screens/chgprice.h"
#include "screens/comparescreen.h"
#include "screens/copyscreen.h"
#include "screens/dealer.h"
#include "screens/dealscreen.h"
#include "screens/explainwindow.h"
#include "screens/helpviewer.h"
#include "screens/infoviewer.h"
#include "screens/modeltext.h"
#include "screens/payment.h"
#include "screens/printmenu.h"
#include "screens/relations.h"
#include "screens/savedquotes.h"
#include "screens/search.h"
#include "screens/summary.h"
#include "platform/celltext.h"
#include "platform/keys.h"
#include "platform/savedbox.h"
#include "platform/strprintf.h"

namespace {

constexpr int toprow = 10, botrow = 23;
constexpr int leftcol = 1, rightcol = 78;
constexpr int linewidth = rightcol - leftcol + 1;
constexpr int descwidth = 40;
constexpr const char* leavequestion = "Esc again leaves without saving; Alt-W saves";

const bigbuf& rec(const Quote& q) { return *q.ps->base; }

// The first listed entry at x or after it; -1 when there is none.
int listedfrom(const Quote& q, int x) {
  for (int n = entrycount(rec(q)); x < n; ++x)
    if (chkifdisp(q, x)) return x;
  return -1;
}
int nextlisted(const Quote& q, int x) { return listedfrom(q, x + 1); }
// The last listed entry before x, not before floor; -1 when there is none.
int prevlisted(const Quote& q, int x, int floor) {
  for (--x; x >= floor; --x)
    if (chkifdisp(q, x)) return x;
  return -1;
}
int firstlisted(const Quote& q) { return listedfrom(q, stylecount(rec(q))); }
int lastlisted(const Quote& q) { return prevlisted(q, entrycount(rec(q)), stylecount(rec(q))); }

// An ordinary line. Figures wider than the columns under INVOICE and LIST (a typed price of
// nine digits) take the trailing blanks first, then the end of the description, so that the
// line keeps every digit and still ends in column 78.
std::string entryline(const option& o, const std::string& desc) {
  const std::string rel = o.refline > 0 ? strprintf("%3d", o.refline).substr(0, 3) : "   ";
  std::string head = strprintf(" %3d  %-6s %c %3s %-*.*s   ", o.ref, codeof(o).c_str(), o.stat ? o.stat : ' ',
                               rel.c_str(), descwidth, descwidth, desc.c_str());
  const std::string figs = strprintf("%5ld%c %5ld", static_cast<long>(o.discost), o.aprox ? o.aprox : ' ',
                                     static_cast<long>(o.dislist));
  std::string tail = "    ";
  const int over = static_cast<int>(head.size() + figs.size() + tail.size()) - linewidth;
  if (over > 0) {
    const int fromtail = std::min(over, static_cast<int>(tail.size()));
    tail.resize(tail.size() - fromtail);
    head.resize(head.size() - std::min(head.size(), static_cast<size_t>(over - fromtail)));
  }
  return head + figs + tail;
}

void highlight(Quote& q, const OptScreen& st) {
  if (!st.empty) dispopline(q, true, st.line, st.entry);
}

void scroll(Quote& q, int lines) {
  q.con.screen().disp_scroll(lines, toprow, leftcol, botrow, rightcol, q.con.attrs.optfixatr);
}

// The list from its first listed entry, highlighted on the top row (start, F3, Alt-L).
void tofirst(Quote& q, OptScreen& st) {
  const int f = firstlisted(q);
  st.empty = f < 0;
  st.entry = st.topentry = st.firstentry = st.empty ? stylecount(rec(q)) : f;
  st.line = st.top;
  displayops(q, st.topentry);
  highlight(q, st);
}

// The list again after statuses may have changed: what is listed can change with them (an
// option an "s" relation brought in from "E" comes and goes), so the highlight is put on the
// row where its entry now stands, and on a listed entry. The first page stays the first page.
void redraw(Quote& q, OptScreen& st) {
  const int f = firstlisted(q);
  st.empty = f < 0;
  if (st.empty) {
    tofirst(q, st);
    return;
  }
  const bool firstpage = st.topentry <= st.firstentry;
  st.firstentry = f;
  if (!chkifdisp(q, st.entry)) {
    const int n = nextlisted(q, st.entry);
    st.entry = n >= 0 ? n : prevlisted(q, st.entry, f);
  }
  st.topentry = firstpage ? f : listedfrom(q, std::max(st.topentry, f));
  if (st.topentry < 0 || st.entry < st.topentry) st.topentry = st.entry;
  int row = st.top;
  for (int x = st.topentry; x < st.entry; ++x) row += chkifdisp(q, x);
  if (row > botrow) {
    st.topentry = st.entry;
    row = st.top;
  }
  st.line = row;
  displayops(q, st.topentry);
  highlight(q, st);
}

// The summary's figures, then the list: after every change of a status or a price, which the
// engine has recomputed.
void refresh(Quote& q, OptScreen& st) {
  drawsummary(q, SummaryDraw::figures, q.b().selstyxr);
  redraw(q, st);
}

void topage(Quote& q, OptScreen& st, int entry) {
  st.entry = st.topentry = entry;
  st.line = st.top;
  displayops(q, st.topentry);
  highlight(q, st);
}

void up(Quote& q, OptScreen& st) {
  const int prev = prevlisted(q, st.entry, st.firstentry);
  if (prev < 0) return;
  dispopline(q, false, st.line, st.entry);
  if (st.line > st.top) {
    --st.line;
  } else {
    scroll(q, -1);
    st.topentry = prev;
  }
  st.entry = prev;
  highlight(q, st);
}

void down(Quote& q, OptScreen& st) {
  const int next = nextlisted(q, st.entry);
  if (next < 0) return;
  dispopline(q, false, st.line, st.entry);
  if (st.line < botrow) {
    ++st.line;
  } else {
    scroll(q, 1);
    st.topentry = nextlisted(q, st.topentry);
  }
  st.entry = next;
  highlight(q, st);
}

void pgup(Quote& q, OptScreen& st) {
  if (st.entry <= st.firstentry) return;
  const int ns = stylecount(rec(q));
  int e = st.topentry < ns + 10 ? st.firstentry : st.topentry - 10;
  while (e > st.firstentry && !chkifdisp(q, e)) --e;
  // On the first listed entry or before it: the page starts there. Either way the highlighted
  // entry is the one on the top row.
  if (e <= st.firstentry) e = st.firstentry;
  topage(q, st, e);
}

// PgDn and End: from a computed entry on to the next listed one, or the last listed one when
// none follows.
void forward(Quote& q, OptScreen& st, int from) {
  if (st.topentry + 12 >= st.optcnt) return;
  int e = listedfrom(q, from);
  if (e < 0) e = lastlisted(q);
  topage(q, st, e);
}

// Adding an option that only a package brings does nothing: say which packages bring it.
void onlywith(Quote& q, int x) {
  const bigbuf& b = rec(q);
  const std::vector<int> by = bringers(b, x);
  if (by.empty()) {
    q.ui.message("Comes only with a package, and no package brings it.");
    return;
  }
  std::string text = "Comes only with";
  for (size_t k = 0; k < by.size(); ++k) {
    const option& o = b.options[by[k]];
    std::string code = codeof(o);
    code.erase(code.find_last_not_of(' ') + 1);
    text += (k == 0 ? " #" : " or #") + std::to_string(o.ref);
    if (!code.empty()) text += " " + code;
    // One package is named in full; of several, the codes tell them apart (the description
    // where there is no code).
    if (by.size() == 1 || code.empty()) text += std::string(" ") + datapt(*q.ps, o.descriptxr, &q.con, q.sw.debug);
  }
  q.ui.message(text.c_str());
}

// The record is as it was, whichever entry was acted on last (byte for byte: a difference
// in padding only records both choices, as before).
bool sameoptions(bigbuf& before, const bigbuf& now) {
  before.seloptxr = now.seloptxr;
  return std::memcmp(static_cast<const void*>(&before), static_cast<const void*>(&now), sizeof now) == 0;
}

// A change of the highlighted entry, played as saved quotes and the checker play it, kept as a
// choice of the quote (unless it is a key that changes nothing), and shown.
void play(Quote& q, OptScreen& st, const Action& a, bool choice = true) {
  playaction(q.b(), q.ui, a);
  if (choice) q.choices.push_back(a);
  q.b().seloptxr = static_cast<int16_t>(st.entry);
  refresh(q, st);
}

void select(Quote& q, OptScreen& st, OptAct act) {
  bigbuf& b = q.b();
  if (act == OptAct::add && rec(q).options[st.entry].stat == status::packageonly) onlywith(q, st.entry);
  // A refused add, or a remove of an entry not chosen, is no choice of the quote.
  const bool takes = optseltakes(rec(q), act, st.entry);
  const bool addlast = q.addedat < q.choices.size() && q.addedat + 1 == q.choices.size() &&
                       q.choices.back().entry == st.entry;
  std::unique_ptr<bigbuf> before;
  if (act == OptAct::add && takes) {
    before = std::make_unique<bigbuf>();
    std::memcpy(static_cast<void*>(before.get()), &b, sizeof b);
  }
  play(q, st, {act == OptAct::add ? actkind::add : actkind::remove, st.entry, 0}, takes);
  if (!takes) return;
  if (act == OptAct::remove && addlast && sameoptions(*q.beforeadd, b)) {
    // A held Enter would otherwise make a saved quote grow without end.
    q.choices.resize(q.choices.size() - 2);
    q.addedat = SIZE_MAX;
    return;
  }
  q.addedat = act == OptAct::add ? q.choices.size() - 1 : SIZE_MAX;
  if (before) q.beforeadd = std::move(before);
}

void byhand(Quote& q, OptScreen& st, char code) {
  if (!byhandok(q.b(), st.entry)) {
    q.ui.message(notbyhand);
    return;
  }
  play(q, st, {code, st.entry, 0});
}

// Alt-L's state on the frame's top row.
void altlmark(Quote& q) {
  Screen& s = q.con.screen();
  s.disp_setattr(q.con.attrs.optfixatr);
  s.disp_move(8, 4);
  s.disp_puts(q.mem.list.Eover ? "Alt L  ON" : "Alt L OFF");
}

void typeprice(Quote& q, OptScreen& st) {
  if (!byhandok(q.b(), st.entry)) {
    q.ui.message(notbyhand);
    return;
  }
  // A typed price marks the option hand-set, so that the recomputation keeps it.
  int32_t typed = 0;
  if (askprice(q, typed)) {
    play(q, st, {actkind::price, st.entry, typed});
    return;
  }
  q.b().seloptxr = static_cast<int16_t>(st.entry);
  refresh(q, st);
}

// Esc or Backspace: true to leave the screen. With choices not saved, one line asks first; a
// second Esc leaves, Alt-W saves, any other key is taken as it comes.
bool leave(Quote& q, OptScreen& st) {
  if (!unsaved(q)) return true;
  int key = 0;
  {
    Screen& s = q.con.screen();
    const unsigned keep = s.disp_getattr();
    SavedBox row(s, 24, 0, 24, 79);
    s.disp_setattr(q.con.attrs.msgatr);
    s.disp_fillbox(q.con.attrs.msgatr << 8 | ' ', 24, 0, 24, 79);
    s.disp_move(24, 3);
    s.disp_puts(leavequestion);
    s.disp_setattr(keep);
    key = q.con.getkey();
  }
  if (key == Key::Esc || key == Key::Backspace) return true;
  optkey(q, st, key);
  return false;
}

}  // namespace

int chkifdisp(const Quote& q, int entry) {
  const bigbuf& b = rec(q);
  if (!isoption(b, entry)) return 0;
  const option& o = b.options[entry];
  if (o.orgstat == status::standard && !q.mem.list.dispincl) return 0;
  if (q.mem.list.Eover) return 1;
  return o.stat != status::unavailable;
}

void dispopline(Quote& q, bool hl, int line, int opxr) {
  if (!isoption(rec(q), opxr)) return;
  const option& o = rec(q).options[opxr];
  Screen& s = q.con.screen();
  const Attrs& a = q.con.attrs;
  const bool in = o.stat == status::standard || o.stat == status::selected || o.stat == status::included ||
                  o.stat == status::selectedby || o.stat == status::shipchosen;
  unsigned at = in ? a.optincatr : a.optselatr;
  if (hl) at = revatr(at);
  const std::string desc = datapt(*q.ps, o.descriptxr, &q.con, q.sw.debug);
  std::string text;
  if (o.stat == status::caption)
    text = strprintf(" %3d %15s %-57.57s", o.ref, "", desc.c_str());
  else if ((o.stat == status::unavailable || o.stat == status::notoffered) && !q.mem.list.Eover)
    // Highlighted, the empty line shows its number: in the monochrome attributes the reversed
    // line is the colour of the frame around it and could not be told from it.
    text = hl ? strprintf(" %3d%*s", o.ref, linewidth - 4, "") : std::string(linewidth, ' ');
  else
    text = entryline(o, desc);
  text.resize(std::min<size_t>(text.size(), linewidth));
  s.disp_setattr(at);
  s.disp_move(line, leftcol);
  s.disp_puts(celltext(text));
  s.disp_endstand();
}

void displayops(Quote& q, int entry) {
  Screen& s = q.con.screen();
  const unsigned fix = q.con.attrs.optfixatr;
  s.disp_fillbox(fix << 8 | ' ', toprow, leftcol, botrow, rightcol);
  if (firstlisted(q) < 0) {
    s.disp_setattr(fix);
    s.disp_move(toprow, 6);
    s.disp_puts("No options for this style.");
    s.disp_endstand();
    return;
  }
  int row = toprow;
  for (int x = std::max(entry, static_cast<int>(stylecount(rec(q)))), n = entrycount(rec(q)); row <= botrow && x < n;
       ++x)
    if (chkifdisp(q, x)) dispopline(q, false, row++, x);
}

void bldoptbox(Quote& q, int top) {
  Screen& s = q.con.screen();
  const unsigned fix = q.con.attrs.optfixatr;
  s.disp_setattr(fix);
  s.disp_move(8, 0);
  s.disp_eeop();
  s.disp_box(0, fix, 8, 0, 24, 79);
  s.disp_move(8, 30);
  s.disp_puts("SELECT OPTIONS");
  s.disp_move(8, 66);
  s.disp_printf("%d REF", entrycount(rec(q)));
  if (q.cfg.p900) {
    s.disp_move(24, 1);
    s.disp_puts("F1=Help F2=Info F3=StdEq F4=Mod F5=OptIn F6=Req F7=Dlr F8=Prt F9=Loan F10=$ave");
  } else {
    s.disp_move(24, 8);
    s.disp_puts("F1=Help F2=Info F3=StdEq F4=Mod F5=OptIn F6=Req F8=Print F9=Loan");
  }
  // The bottom row has no room left in either form: the deal's key stands on the top one.
  s.disp_move(8, 46);
  s.disp_puts("Alt-D=Deal");
  s.disp_move(top - 1, 1);
  s.disp_printf(" REF  CODE   S REL  %-40s INVOICE  LIST    ", "DESCRIPTION");
}

void startopt(Quote& q, OptScreen& st) {
  q.mem.list.Eover = 0;
  st = OptScreen{};
  st.optcnt = entrycount(rec(q));
  bldoptbox(q, st.top);
  tofirst(q, st);
}

int optkey(Quote& q, OptScreen& st, int key) {
  // Keys that act on the highlighted entry; nothing is highlighted in an empty list.
  switch (key) {
    case Key::Up:
    case Key::Down:
    case Key::PgUp:
    case Key::PgDn:
    case Key::Home:
    case Key::End:
    case Key::Ins:
    case Key::Plus:
    case Key::Del:
    case Key::Minus:
    case Key::Enter:
    case Key::AltE:
    case Key::AltI:
    case Key::AltS:
    case Key::AltP:
    case Key::F4:
    case Key::F5:
    case Key::F6:
    case '?':
      if (st.empty) return 1;
      break;
    default:
      break;
  }
  switch (key) {
    case Key::Esc:
    case Key::Backspace:
      return leave(q, st) ? 0 : 1;
    case Key::Up: up(q, st); break;
    case Key::Down: down(q, st); break;
    case Key::PgUp: pgup(q, st); break;
    case Key::PgDn: forward(q, st, st.topentry + 10); break;
    case Key::Home:
      if (st.topentry > st.firstentry) topage(q, st, st.firstentry);
      break;
    case Key::End: forward(q, st, st.optcnt - 10); break;
    case Key::Ins:
    case Key::Plus: select(q, st, OptAct::add); break;
    case Key::Del:
    case Key::Minus: select(q, st, OptAct::remove); break;
    case Key::Enter: {
      const char stat = rec(q).options[st.entry].stat;
      select(q, st, stat == status::selected || stat == status::shipchosen ? OptAct::remove : OptAct::add);
      break;
    }
    case Key::AltE: byhand(q, st, actkind::exclude); break;
    case Key::AltI: byhand(q, st, actkind::include); break;
    case Key::AltS: byhand(q, st, actkind::select); break;
    case Key::AltP: typeprice(q, st); break;
    case Key::AltW:
      if (savequote(q, q.b().selstyxr)) sumquoteref(q);
      break;
    case Key::AltC: {
      std::string note;
      if (comparestylekey(q, note)) startopt(q, st);
      if (!note.empty()) q.con.dispmsg(note);
      break;
    }
    case Key::AltT: choosecolour(q); break;
    case Key::F1: opthelp(q, Key::F1); break;
    case Key::F2: dispinfo(q); break;
    case Key::F3:
      q.mem.list.dispincl = !q.mem.list.dispincl;
      tofirst(q, st);
      break;
    case Key::F4: {
      // A trial of the rules: its requirement failures open no requirement screen.
      NoReqScreen trial(q.ui);
      dispinclopt(q, st.entry);
      redraw(q, st);
      break;
    }
    case Key::F5:
      dispincinfo(q, st.entry);
      redraw(q, st);
      break;
    case Key::F6:
      dispoptreq(q, st.entry);
      redraw(q, st);
      break;
    case Key::F7: listdlr(q.con, q.cfg, q.make().make); break;
    case Key::F8: printprice(q); break;
    case Key::F9: getintdata(q.con, grandtotal(q.b()).list); break;
    case Key::AltD:
      dealscreen(q, q.b().selstyxr);
      bldoptbox(q, st.top);
      if (q.mem.list.Eover) altlmark(q);
      redraw(q, st);
      break;
    case Key::F10:
      if (q.cfg.p900) opthelp(q, Key::F10);
      break;
    case Key::AltL:
      q.mem.list.Eover = !q.mem.list.Eover;
      altlmark(q);
      tofirst(q, st);
      break;
    case Key::CtrlF8:
    case Key::CtrlF9:
      if (q.sw.debug) dbugprint(q.con, *q.ps, key);
      break;
    case '?': explain(q, st.entry); break;
    // The search finds entries the list does not show, so it works on an empty list too.
    case '/': findkey(q, st, 0); break;
    case 'n': findkey(q, st, 1); break;
    case 'N': findkey(q, st, -1); break;
    default:
      break;
  }
  return 1;
}

void selopt(Quote& q) {
  OptScreen st;
  startopt(q, st);
  while (optkey(q, st, q.con.getkey())) {}
}

bool unsaved(const Quote& q) {
  // A deal only looked at, as it starts, is nothing to lose.
  if (q.deal != q.saveddeal &&
      (q.saveddeal || *q.deal != startdeal(q.cfg.deal, q.deal->listtotal, q.deal->invoicetotal)))
    return true;
  return q.colour != q.opened.colour || q.trim != q.opened.trim ||
         !std::equal(q.choices.begin(), q.choices.end(), q.savedchoices.begin(), q.savedchoices.end(),
                     [](const Action& a, const Action& b) {
                       return a.kind == b.kind && a.entry == b.entry && a.price == b.price;
                     });
}

void openoptions(Quote& q, int stxr) {
  // A failed requirement opens the requirement screen from the engine's error box.
  q.ui.dispoptreq = [&q](int e) { dispoptreq(q, e); };
  q.ui.dispreqopt = 1;
  q.choices.clear();
  q.addedat = SIZE_MAX;
  q.savedchoices.clear();
  q.opened = {};
  q.notice.clear();
  q.colour.clear();
  q.trim.clear();
  q.deal.reset();
  q.saveddeal.reset();
  startoptions(q.b(), stxr);
  procopthead(q, SummaryDraw::whole, stxr);
}

void procoptions(Quote& q, int stxr) {
  openoptions(q, stxr);
  selopt(q);
}
