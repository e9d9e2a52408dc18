// The option relation windows over the lower part of the option screen. They read the working
// record and leave it, and the cells under the window, exactly as they found them.
#include "screens/relations.h"

#include <memory>
#include <string>

#include "catalogue/codes.h"
#include "rules/rules.h"
#include "rules/trial.h"
#include "catalogue/textref.h"
#include "platform/keys.h"
#include "platform/savedbox.h"
#include "platform/strprintf.h"

namespace {

constexpr int wtop = 10, wbottom = 23, wleft = 1, wright = 78;
constexpr int listtop = 12, listbottom = 22;
constexpr int listleft = 2, listright = 77;

// Where the window's list comes from: one line per call, in order, remembering its position.
struct Source {
  virtual ~Source() = default;
  virtual void restart() = 0;
  virtual bool next(std::string& line) = 0;
};

// The description as the windows show it: cut to its 40-column field, so that no line runs
// onto the frame.
std::string descof(Quote& q, const bigbuf& b, int x) {
  return std::string(datapt(*q.ps, b.options[x].descriptxr, &q.con, q.sw.debug)).substr(0, 40);
}

class Window {
 public:
  Window(Quote& q, int closekey, int listcol)
      : q_(q), s_(q.con.screen()), atr_(q.con.attrs.dataatr), closekey_(closekey),
        listcol_(listcol), box_(s_, wtop, wleft, wbottom, wright),
        keepatr_(s_.disp_getattr()), keeprow_(s_.row()), keepcol_(s_.col()) {}
  ~Window() {
    s_.disp_move(keeprow_, keepcol_);
    s_.disp_setattr(keepatr_);
  }

  void frame(const char* title, int titlecol, const std::string& header, int headercol) {
    const unsigned rev = revatr(atr_);
    s_.disp_fillbox(atr_ << 8 | ' ', wtop, wleft, wbottom, wright);
    s_.disp_box(1, rev, wtop, wleft, wbottom, wright);
    s_.disp_setattr(rev);
    s_.disp_move(wtop, titlecol);
    s_.disp_puts(title);
    s_.disp_move(wbottom, 25);
    s_.disp_puts("DOWN/HOME=more  ESC=return");
    s_.disp_setattr(atr_);
    s_.disp_move(wtop + 1, headercol);
    s_.disp_puts(header.substr(0, static_cast<size_t>(wright - headercol)));
  }

  // The list from its first line.
  void first(Source& src) {
    s_.disp_fillbox(atr_ << 8 | ' ', listtop, listleft, listbottom, listright);
    src.restart();
    row_ = listtop;
    fill(src);
    listed_ = row_ > listtop;
    if (!listed_) {
      s_.disp_setattr(atr_);
      s_.disp_move(listtop, 6);
      s_.disp_puts("No entries for this option.");
    }
  }
  bool full() const { return row_ > listbottom; }
  bool listed() const { return listed_; }
  // One line up, the freed bottom row blank in attribute 7, and the walk goes on there.
  void more(Source& src) {
    s_.disp_scroll(1, listtop, listleft, listbottom, listright, 7);
    row_ = listbottom;
    fill(src);
  }
  bool closes(int key) const { return key == Key::Esc || key == Key::Backspace || key == closekey_; }
  int getkey() { return q_.con.getkey(); }

 private:
  // Lines until the window is full or the source runs out; one line at a time, so that no
  // line is ever written on the frame.
  void fill(Source& src) {
    std::string line;
    while (row_ <= listbottom && src.next(line)) {
      s_.disp_setattr(atr_);
      s_.disp_move(row_++, listcol_);
      s_.disp_puts(line.substr(0, static_cast<size_t>(listright + 1 - listcol_)));
    }
  }

  Quote& q_;
  Screen& s_;
  unsigned atr_;
  int closekey_, listcol_;
  SavedBox box_;
  unsigned keepatr_;
  int keeprow_, keepcol_;
  int row_ = listtop;
  bool listed_ = false;
};

// The options that select or include the entry, by their relations to it.
struct Includers : Source {
  Quote& q;
  const bigbuf& b;
  int entry, x = 0, k = 0;
  Includers(Quote& q_, int e) : q(q_), b(q_.b()), entry(e) { restart(); }
  void restart() override {
    x = stylecount(b);
    k = 0;
  }
  bool next(std::string& line) override {
    for (const int n = entrycount(b); x < n; ++x, k = 0) {
      if (b.options[x].stat == status::unavailable) continue;
      auto rels = relsof(b, x);
      while (k < static_cast<int>(rels.size())) {
        const iedata& r = rels[static_cast<size_t>(k++)];
        if (r.ref != entry || (r.type != relcode::select && r.type != relcode::include)) continue;
        line = strprintf(r.type == relcode::select ? "Option is selected by  #%d   %-40s"
                                                   : "Option is included in  #%d   %-40s",
                         x + 1, descof(q, b, x).c_str());
        return true;
      }
    }
    return false;
  }
};

// The options whose status the trial selection set, in a record of its own.
struct Changed : Source {
  Quote& q;
  const bigbuf& t;
  int entry, x = 0;
  Changed(Quote& q_, const bigbuf& trial, int e) : q(q_), t(trial), entry(e) { restart(); }
  void restart() override { x = stylecount(t); }
  bool next(std::string& line) override {
    for (const int n = entrycount(t); x < n; ++x) {
      if (!trialchanged(t, entry, x)) continue;
      line = trialline(q, t, x++);
      return true;
    }
    return false;
  }
};

// The entry's requirements whose option is available; with only set, just that unmet one.
struct Requirements : Source {
  Quote& q;
  const bigbuf& b;
  std::span<const iedata> rels;
  Unmet only;
  int k = 0;  // relation entries walked
  Requirements(Quote& q_, int e, Unmet u = {}) : q(q_), b(q_.b()), rels(relsof(b, e)), only(u) {}
  void restart() override { k = 0; }
  bool remain() const { return k < static_cast<int>(rels.size()); }
  bool next(std::string& line) override {
    while (remain()) {
      const iedata& r = rels[static_cast<size_t>(k++)];
      if (r.type != relcode::needs && r.type != relcode::classn && r.type != relcode::class1 &&
          r.type != relcode::class2)
        continue;
      if (only.code && (r.type != only.code || (only.code == relcode::needs && r.ref != only.entry))) continue;
      if (r.ref >= entrycount(b) || b.options[r.ref].stat == status::unavailable) continue;
      const std::string d = descof(q, b, r.ref);
      line = r.type == relcode::needs ? strprintf(" Requires               #%3d   %-40s ", r.ref + 1, d.c_str())
                                      : strprintf(" Requires one of '%c'   #%3d   %-40s ", r.type, r.ref + 1, d.c_str());
      return true;
    }
    return false;
  }
};

std::string header(Quote& q, const char* fmt, int entry) {
  return strprintf(fmt, entry + 1, descof(q, q.b(), entry).c_str());
}

}  // namespace

std::string trialline(Quote& q, const bigbuf& trial, int x) {
  return strprintf(" Changes status of  #%3d  to  '%c'  %-40s ", x + 1, trial.options[x].stat,
                   descof(q, trial, x).c_str());
}

void dispincinfo(Quote& q, int entry) {
  if (!isoption(q.b(), entry)) return;
  Includers src(q, entry);
  Window w(q, Key::F5, 3);
  w.frame("DISPLAY OPTIONS THAT INCLUDE SELECTED OPTION", 15, header(q, "Option  #%3d  %-40s", entry), 15);
  w.first(src);
  for (;;) {
    const int k = w.getkey();
    if (w.closes(k)) return;
    if (k == Key::Down && w.full()) w.more(src);
    else if ((k == Key::Home || k == Key::Up) && w.listed()) w.first(src);
  }
}

void dispinclopt(Quote& q, int entry) {
  if (!isoption(q.b(), entry)) return;
  Unmet unmet;
  auto trial = trialselect(q.b(), entry, &unmet);
  Changed changed(q, *trial, entry);
  // A trial that cannot keep the option says which requirement, as F6 does.
  Requirements needs(q, entry, unmet);
  const bool kept = trial->options[entry].stat == status::selected || !unmet.code;
  Source& src = kept ? static_cast<Source&>(changed) : needs;
  Window w(q, Key::F4, 2);
  w.frame("DISPLAY OPTIONS INFORMATION", 25, header(q, "Selecting option  #%3d  %-40s", entry), 10);
  w.first(src);
  for (;;) {
    const int k = w.getkey();
    if (w.closes(k)) return;
    if (k == Key::Down && w.full()) w.more(src);
    else if (k == Key::Home || k == Key::Up) w.first(src);
  }
}

void dispoptreq(Quote& q, int entry) {
  if (!q.ui.dispreqopt || !isoption(q.b(), entry)) return;
  Requirements src(q, entry);
  Window w(q, Key::F6, 2);
  w.frame("DISPLAY REQUIRED INFORMATION", 25, header(q, "Selecting option  #%3d  %-40s", entry), 10);
  w.first(src);
  for (;;) {
    const int k = w.getkey();
    if (w.closes(k)) return;
    if (k == Key::Down && w.full() && src.remain()) w.more(src);
    else if ((k == Key::Home || k == Key::Up) && src.k > listbottom - listtop + 1) w.first(src);
  }
}
