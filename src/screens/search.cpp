// The option search line. The index is made once when the line opens, so a typed character
// costs one pass of its matching and one redraw of the list.
#include "screens/search.h"

#include <algorithm>

#include "catalogue/codes.h"
#include "rules/explain.h"
#include "rules/rules.h"
#include "catalogue/textref.h"
#include "screens/explainwindow.h"
#include "platform/keys.h"
#include "platform/strprintf.h"

namespace {

constexpr int botrow = 23;
constexpr int maxwords = 40;  // characters of the search line
constexpr int textcol = 3;

int firstlisted(const Quote& q) {
  for (int x = stylecount(*q.ps->base), n = entrycount(*q.ps->base); x < n; ++x)
    if (chkifdisp(q, x)) return x;
  return -1;
}

void highlight(Quote& q, const OptScreen& st) {
  if (!st.empty) dispopline(q, true, st.line, st.entry);
}

// The label Alt-L writes on the frame when it turns the toggle on.
void altlabel(Quote& q) {
  Screen& s = q.con.screen();
  const unsigned keep = s.disp_getattr();
  s.disp_setattr(q.con.attrs.optfixatr);
  s.disp_move(8, 4);
  s.disp_puts("Alt L  ON");
  s.disp_setattr(keep);
}

// The entry named with its code and description, then the rest of a note, all in the 77
// columns of a message line: the description gives way first.
std::string fitname(Quote& q, int e, const std::string& rest) {
  constexpr size_t msgcols = 77;
  std::string name = namedentry(*q.ps, q.b(), e);
  const size_t least = (strprintf("#%d", e + 1) + (namedid(q.b().options[e]).empty() ? "" : " " + namedid(q.b().options[e]))).size();
  if (name.size() + rest.size() > msgcols) {
    // At a blank, so that no word of the description is cut.
    const size_t room = std::max(least, msgcols > rest.size() ? msgcols - rest.size() : 0);
    const size_t blank = name.rfind(' ', room);
    name.resize(blank != std::string::npos && blank >= least ? blank : least);
  }
  return name + rest;
}

}  // namespace

std::string reveal(Quote& q, int e) {
  if (!isoption(q.b(), e)) return {};
  const option& o = q.b().options[e];
  std::string why, turned;
  if (o.orgstat == status::standard && !q.mem.list.dispincl) {
    q.mem.list.dispincl = 1;
    why = "standard equipment";
    turned = "F3";
  }
  if (o.stat == status::notoffered && !q.mem.list.Eover) {
    q.mem.list.Eover = 1;
    altlabel(q);
    return fitname(q, e, " shows blank (not offered): Alt-L turned on.");
  }
  if (o.stat == status::unavailable && !q.mem.list.Eover) {
    q.mem.list.Eover = 1;
    altlabel(q);
    // "Status E: not available for this style" says why in the entry's own words.
    std::string st = statusline(q, e);
    if (const size_t colon = st.find(": "); colon != std::string::npos) st.erase(0, colon + 2);
    why += (why.empty() ? "" : ", ") + st;
    turned += turned.empty() ? "Alt-L" : " and Alt-L";
  }
  if (turned.empty()) return {};
  return fitname(q, e, strprintf(" was not listed (%s): %s turned on.", why.c_str(), turned.c_str()));
}

void showentry(Quote& q, OptScreen& st, int e, int lastrow, bool redraw) {
  if (!chkifdisp(q, e)) return;
  if (!redraw && !st.empty && e >= st.topentry) {
    int row = st.top;
    for (int x = st.topentry; x < e && row <= lastrow; ++x) row += chkifdisp(q, x);
    if (row <= lastrow) {
      dispopline(q, false, st.line, st.entry);
      st.entry = e;
      st.line = row;
      highlight(q, st);
      return;
    }
  }
  // A new page: the first page when the match stands on it, else a few of the lines before
  // the match show above it.
  st.firstentry = firstlisted(q);
  st.empty = false;
  int top = st.firstentry, above = 0;
  for (int x = top; x < e; ++x) above += chkifdisp(q, x);
  if (st.top + above > lastrow) {
    top = e;
    above = 0;
    for (int x = e - 1; x >= st.firstentry && above < 3; --x)
      if (chkifdisp(q, x)) {
        top = x;
        ++above;
      }
  }
  st.topentry = top;
  st.entry = e;
  st.line = st.top + above;
  displayops(q, st.topentry);
  highlight(q, st);
}

FindLine::FindLine(Quote& q, OptScreen& st)
    : q_(q), st_(st), ix_(*q.ps, q.b()), keep_(st), keepincl_(q.mem.list.dispincl), keepeover_(q.mem.list.Eover),
      label_(q.con.screen().disp_peekbox(8, 4, 8, 12)),
      rows_(std::make_unique<SavedBox>(q.con.screen(), 23, 0, 24, 79)) {
  q_.con.screen().disp_showcursor();
  show();
}

FindLine::~FindLine() {
  if (open_) close(false);
}

void FindLine::show() {
  Screen& s = q_.con.screen();
  const unsigned atr = q_.con.attrs.msgatr;
  s.disp_fillbox(atr << 8 | ' ', 23, 0, 24, 79);
  s.disp_setattr(atr);
  if (!words_.empty()) {
    s.disp_move(23, 62);
    s.disp_puts(hits_.empty() ? std::string("no match") : strprintf("%d found", static_cast<int>(hits_.size())));
  }
  s.disp_move(24, textcol);
  const bool noted = !note_.empty() && st_.entry == noteentry_;
  s.disp_puts(!noted ? std::string("Down/Up=next/previous  Enter=done  Esc=back") : note_.substr(0, 77));
  s.disp_move(23, textcol);
  s.disp_puts("Find: " + words_);
  s.disp_flush();
}

void FindLine::jumpto(int e) {
  if (e < 0) return;
  const int before = q_.mem.list.dispincl + 2 * q_.mem.list.Eover;
  // What an earlier match turned on goes off again: the list shows what this match needs, so
  // no toggle stays on without the message rows saying why.
  q_.mem.list.dispincl = keepincl_;
  q_.mem.list.Eover = keepeover_;
  if (!keepeover_) q_.con.screen().disp_pokebox(label_, 8, 4, 8, 12);
  const std::string why = reveal(q_, e);
  if (!why.empty()) {
    note_ = why;
    noteentry_ = e;
  }
  // The search line covers row 23.
  showentry(q_, st_, e, botrow - 1, before != q_.mem.list.dispincl + 2 * q_.mem.list.Eover);
}

void FindLine::close(bool back) {
  Screen& s = q_.con.screen();
  s.disp_hidecursor();
  rows_.reset();
  if (back) {
    st_ = keep_;
    q_.mem.list.dispincl = keepincl_;
    q_.mem.list.Eover = keepeover_;
    s.disp_pokebox(label_, 8, 4, 8, 12);
  }
  displayops(q_, st_.topentry);
  highlight(q_, st_);
  s.disp_setattr(7);
  open_ = false;
}

bool FindLine::key(int k) {
  if (!open_) return false;
  switch (k) {
    case Key::Esc:
      close(true);
      return false;
    case Key::Enter:
      kept_ = true;
      close(false);
      return false;
    case Key::Down:
    case Key::Up:
      jumpto(findstep(hits_, st_.entry, k == Key::Down ? 1 : -1));
      break;
    case Key::Backspace:
      if (words_.empty()) {
        close(true);
        return false;
      }
      words_.pop_back();
      hits_ = ix_.find(words_);
      if (!hits_.empty()) jumpto(hits_.front());
      break;
    default:
      if (k < ' ' || k > 255 || k == 127 || static_cast<int>(words_.size()) >= maxwords) return true;
      words_ += static_cast<char>(k);
      hits_ = ix_.find(words_);
      if (!hits_.empty()) jumpto(hits_.front());
      break;
  }
  show();
  return true;
}

int findkey(Quote& q, OptScreen& st, int dir) {
  if (dir == 0) {
    FindLine line(q, st);
    while (line.key(q.con.getkey())) {}
    // Enter keeps the words; Esc leaves the kept ones as they were.
    if (line.kept() && !line.words().empty()) st.find = line.words();
    return 0;
  }
  if (st.find.empty()) return 0;
  const std::vector<int> hits = FindIndex(*q.ps, q.b()).find(st.find);
  if (hits.empty()) {
    q.con.dispmsg(("No option matches \"" + st.find + "\".").c_str());
    return 0;
  }
  const int e = findstep(hits, st.empty ? -1 : st.entry, dir);
  const int before = q.mem.list.dispincl + 2 * q.mem.list.Eover;
  const std::string why = reveal(q, e);
  showentry(q, st, e, botrow, before != q.mem.list.dispincl + 2 * q.mem.list.Eover);
  if (!why.empty()) q.con.dispmsg(why.c_str());
  return 0;
}
