// Alt-T and the customer's copy.
#include "screens/copyscreen.h"

#include <algorithm>
#include <vector>

#include "catalogue/codes.h"
#include "catalogue/notelines.h"
#include "documents/takehome.h"
#include "rules/rules.h"
#include "catalogue/textref.h"
#include "screens/optionscreen.h"
#include "screens/savedquotes.h"
#include "screens/summary.h"
#include "platform/filecommand.h"
#include "platform/keys.h"
#include "platform/listbox.h"
#include "platform/savedbox.h"
#include "platform/strprintf.h"

namespace {

constexpr int boxleft = 18, boxright = 61, boxtop = 6;
constexpr int maxrows = 12;
constexpr int commandbound = 10000;  // ms a PDF command may take
constexpr int colourmax = 40;

std::string trimmed(std::string s) {
  s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// One choice of what, from lines; false on Esc (value unchanged).
bool pick(Quote& q, const char* what, const std::vector<std::string>& lines, std::string& value) {
  std::vector<std::string> items = lines;
  const int typed = static_cast<int>(items.size());
  items.push_back(strprintf("Type the %s", what));
  items.push_back(strprintf("No %s", what));
  Console& con = q.con;
  Screen& s = con.screen();
  ListBox lb;
  lb.count = static_cast<int>(items.size());
  lb.rows = std::min(lb.count, maxrows);
  lb.firstrow = boxtop + 1;
  const int bottom = boxtop + lb.rows + 1;
  int chosen = -1;
  {
    SavedBox keep(s, boxtop, boxleft, bottom, boxright);
    const unsigned atr = con.attrs.selectatr, box = con.attrs.selectboxatr;
    s.disp_fillbox(atr << 8 | ' ', boxtop, boxleft, bottom, boxright);
    s.disp_box(0, box, boxtop, boxleft, bottom, boxright);
    s.disp_setattr(box);
    const std::string title = strprintf(" %s%s ", what[0] == 'c' ? "COLOUR" : "TRIM",
                                        value.empty() ? "" : (": " + value.substr(0, 26)).c_str());
    s.disp_move(boxtop, boxleft + (boxright - boxleft + 1 - static_cast<int>(title.size())) / 2);
    s.disp_puts(title);
    lb.drawline = [&](int i, int row, bool hl) {
      chgchoice(con, hl, row, boxleft + 2, strprintf("%-40.40s", items[static_cast<size_t>(i)].c_str()));
    };
    lb.marks = [&](bool above, bool below) { scrollmarks(s, box, boxtop, bottom, boxright - 3, above, below); };
    lb.draw();
    if (runlist(con, lb) == ListAct::choose) chosen = lb.sel;
  }
  if (chosen < 0) return false;
  if (chosen < typed) {
    value = items[static_cast<size_t>(chosen)];
  } else if (chosen == typed) {
    bool cancelled = false;
    const std::string t =
        trimmed(askline(con, strprintf("Type the %s, Enter keeps it, Esc cancels:", what), colourmax, cancelled, value));
    if (cancelled) return false;
    value = t;
  } else {
    value.clear();
  }
  return true;
}

// The quote is saved as it stands: same choices, colour, trim and prices, and it has a number.
bool standsassaved(const Quote& q) {
  const Grandtotal t = grandtotal(*q.ps->base);
  return !q.opened.file.empty() && !q.opened.number.empty() && !unsaved(q) && t.cost == q.opened.cost &&
         t.list == q.opened.list;
}

}  // namespace

void choosecolour(Quote& q) {
  if (pick(q, "colour", notelines(*q.ps, q.b(), true), q.colour)) pick(q, "trim", notelines(*q.ps, q.b(), false), q.trim);
}

void printcopy(Quote& q) {
  const int stxr = q.b().selstyxr;
  // Said beside the PDF's name when the copy saved the quote, so that no version goes unseen.
  std::string saved;
  if (!standsassaved(q)) {
    // A quote saved before and changed since is saved again, as its next version.
    const std::string bad = storequote(q, stxr, q.opened.file.empty());
    if (bad == "-") return;
    if (!bad.empty()) {
      q.con.dispmsg("Quote not saved: " + bad);
      return;
    }
    sumquoteref(q);
    saved = strprintf("  Saved as version %d", q.opened.version);
  }
  SavedQuote sq = currentquote(q, stxr);
  sq.reference = q.opened.reference;
  sq.phone = q.opened.phone;
  sq.email = q.opened.email;
  sq.number = q.opened.number;
  sq.version = q.opened.version;
  sq.date = q.opened.date;
  const CustomerCopy c = takehomecopy(*q.ps, q.b(), q.cfg, sq);
  if (q.con.printerready()) {
    q.con.printer->write(copytext(c));
    q.con.printdone();
  }
  if (!q.mem.copy.pdf) return;
  std::string written;
  std::string bad = writecopypdf(c, q.mem.copy.pdf, q.cfg.a4, q.opened.file, written);
  if (!bad.empty()) {
    q.con.dispmsg("PDF copy not written: " + bad);
    return;
  }
  if (q.cfg.pdfcommand.empty()) {
    q.con.dispmsg("PDF copy: " + written + saved);
    return;
  }
  const std::vector<std::string> words = commandwords(q.cfg.pdfcommand, bad);
  // Never a name the command could take for one of its options.
  if (written[0] != '/') written = "./" + written;
  const std::string cmd = words.empty() ? "" : words[0].substr(words[0].rfind('/') + 1);
  if (!bad.empty()) {
    q.con.dispmsg("PDF command failed: " + bad);
    return;
  }
  // A mail command may take a while: the rows say what is waited for, and Esc stops waiting.
  q.con.runcommand(words, written, q.mem.copy.folder, commandbound, "Handing the PDF copy to " + cmd + " ...",
                   "PDF copy " + written + " handed to " + cmd + saved, "PDF command failed: ");
}
