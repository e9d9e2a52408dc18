// Saved quotes: the reference prompt, the list of saved quotes and the way back into one.
#include "screens/savedquotes.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/codes.h"
#include "catalogue/makelist.h"
#include "documents/takehome.h"
#include "rules/rules.h"
#include "store/quotesfolder.h"
#include "screens/comparescreen.h"
#include "screens/makescreen.h"
#include "screens/optionscreen.h"
#include "screens/summary.h"
#include "platform/celltext.h"
#include "platform/keys.h"
#include "platform/listbox.h"
#include "platform/savedbox.h"
#include "platform/strprintf.h"

namespace {

constexpr int boxtop = 2, boxbottom = 22, boxleft = 1, boxright = 78;
// The list starts at row 4, below the border and the heading row, and has 18 rows, 4 to 21, which
// leaves row 22 to the bottom border.
constexpr int firstrow = boxtop + 2, rows = boxbottom - firstrow;
// The messages in togglemark and comparemarked spell this limit out as a word, so they have to
// change with it.
constexpr size_t mostcompared = 4;
constexpr unsigned char markchar = 0xFB;  // a check mark beside a quote marked for comparing

std::string trimmed(const char* text, size_t width) {
  // The fields of the make file have a fixed width and may fill it without a closing zero, so the
  // length is bounded by width. A field of blanks only becomes "": find_last_not_of gives npos,
  // and npos + 1 is 0.
  std::string s(text, strnlen(text, width));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A message that names a path, made to fit the message row: a long folder gives way to "..."
// and the path's end, so that the file's name and the reason after it stay in sight.
std::string fitted(const std::string& msg, const std::string& path) {
  constexpr size_t room = 77;  // the message row's columns after column 3
  // A path of three characters or fewer gains nothing from being replaced by "...", so it counts
  // as not found.
  const size_t at = path.size() > 3 ? msg.find(path) : std::string::npos;
  if (msg.size() <= room || at == std::string::npos) return msg;
  // The cut takes three characters more than the excess, to make room for the dots: a message of
  // 90 with a path of 40 is 13 over, loses the path's first 16 characters, gains 3 and comes to
  // 77.
  const size_t over = msg.size() - room;
  // The cut would use up the whole path, file name included, so the message is returned at its
  // full length.
  if (over + 3 >= path.size()) return msg;
  return msg.substr(0, at) + "..." + path.substr(over + 3) + msg.substr(at + path.size());
}

// The quote on screen, as the file it was opened from or saved to holds it.
Quote::Opened openedas(const std::string& file, const SavedQuote& sq) {
  return {.file = file, .reference = sq.reference, .version = sq.version, .phone = sq.phone, .email = sq.email, .number = sq.number, .colour = sq.colour, .trim = sq.trim, .date = sq.date, .cost = sq.cost, .list = sq.list};
}

void drawlistframe(Quote& q, size_t count, bool every) {
  Screen& s = q.con.screen();
  const Attrs& a = q.con.attrs;
  s.disp_fillbox(a.selectatr << 8 | ' ', boxtop, boxleft, boxbottom, boxright);
  s.disp_box(0, a.selectboxatr, boxtop, boxleft, boxbottom, boxright);
  s.disp_setattr(a.selectboxatr);
  s.disp_move(boxtop, 33);
  s.disp_puts(" SAVED QUOTES ");
  // The V label names the view the key switches to, not the one on show.
  const std::string keys = std::string(" Up/Dn=move  Enter=open  Space=mark  C=compare  ") +
                           (every ? "V=latest versions" : "V=all versions") + "  Esc=back ";
  // Centres the key line over the 80 columns, whichever of the two V labels it carries.
  s.disp_move(boxbottom, (boxleft + boxright + 1 - static_cast<int>(keys.size())) / 2);
  s.disp_puts(keys);
  s.disp_setattr(a.selectatr);
  s.disp_move(boxtop + 1, 3);
  if (count == 0)
    s.disp_puts("No saved quotes yet: Alt-W on the option screen saves one.");
  else
    s.disp_puts(folderheading());
}

// The make file, make and model of a saved quote made current; its model's index, or -1 with
// a message naming what is no longer offered.
int findvehicle(Quote& q, const SavedQuote& sq, const std::string& file) {
  auto gone = [&](const std::string& what) {
    q.con.dispmsg(what + " is no longer offered (" + filepart(file) + ")");
    return -1;
  };
  int filexr = -1;
  for (int i = 0; i < q.cfg.makefilecnt() && filexr < 0; ++i) {
    // Names are built for the model year now set, so a quote of another year fails here and is
    // explained by the loop below. A saved name with "b" after the listed name matches too.
    const std::string name = makefilename(q.cfg.makelst[i].filename, q.mem.files.autoyear);
    if (name == sq.makefile || name + "b" == sq.makefile) filexr = i;
  }
  if (filexr < 0) {
    // Of another model year: the way there is the year step, not a missing file.
    for (int i = 0; i < q.cfg.makefilecnt(); ++i) {
      const std::string& base = q.cfg.makelst[i].filename;
      // The dot is part of the comparison, so a base name that merely begins another one does not
      // match it.
      if (!base.empty() && sq.makefile.compare(0, base.size() + 1, base + ".") == 0) {
        q.con.dispmsg("Make file " + sq.makefile + " is of another model year: step the year with + or - (" +
                      filepart(file) + ")");
        return -1;
      }
    }
    return gone("Make file " + sq.makefile);
  }
  // A make file that is already current is not read again. Otherwise the old one is closed first,
  // and the menu position moves along: opt counts from 0 and msgnum from 1.
  if (q.mk.makefile != sq.makefile) {
    q.mk.makesfp.close();
    q.mk.makefile = makefilename(q.cfg.makelst[filexr].filename, q.mem.files.autoyear);
    q.mem.makes.opt = filexr;
    q.mem.makes.msgnum = filexr + 1;
    openmakes(q);
  }
  int makexr = -1;
  // The count is capped by the table's size, so the loop stays inside makelist whatever count the
  // make file gives.
  for (int i = 0; i < std::min<int>(q.mk.makecnt, maxmakes) && makexr < 0; ++i)
    if (trimmed(q.mk.makelist[i].make, sizeof q.mk.makelist[i].make) == sq.make) makexr = i;
  if (makexr < 0) return gone("Make " + sq.make);
  q.mk.makexr = static_cast<int16_t>(makexr);
  const makeinfo& m = q.mk.makelist[makexr];
  // Only the models of the make found are searched, within both the count read and the table's
  // size; the same model name under another make does not match.
  const int first = m.modxr, last = std::min<int>({m.modxr + m.modcnt, q.mk.modelcnt, maxmodels});
  for (int x = std::max(first, 0); x < last; ++x)
    if (trimmed(q.mk.models[x].model, sizeof q.mk.models[x].model) == sq.model) return x;
  return gone("Model " + sq.model);
}

void reopen(Quote& q, const FolderQuote& l) {
  const int modelxr = findvehicle(q, l.sq, l.file);
  // findvehicle has already told the user why.
  if (modelxr < 0) return;
  // The model column as the user would have left it, so that the way back leads there.
  q.makescreen.modelcnt = std::max(0, std::min<int>(q.make().modcnt, q.mk.modelcnt - q.make().modxr));
  q.makescreen.ln = modelxr - q.make().modxr;
  // Puts the model on the last visible row of the column when it lies beyond the first page;
  // otherwise the column starts at its first model.
  q.makescreen.modfirst = std::max(0, q.makescreen.ln - MakeModelScreen::modelrows + 1);
  procmodel(q, modelxr, &l.sq, l.file);
}

// Space: a readable quote marked for comparing, or its mark taken off.
void togglemark(Quote& q, const std::vector<FolderQuote>& quotes, std::vector<int>& marked, int i) {
  // Looked for before the other tests, so a mark can be taken off even when four quotes are
  // marked.
  const auto it = std::find(marked.begin(), marked.end(), i);
  if (it != marked.end()) {
    marked.erase(it);
  } else if (!quotes[static_cast<size_t>(i)].bad.empty()) {
    // An unreadable quote never gets a mark, which is why comparemarked uses the marked quotes
    // without checking them.
    q.con.dispmsg(plaincells(filepart(quotes[static_cast<size_t>(i)].file) + ": " + whynotquote(quotes[static_cast<size_t>(i)])));
  } else if (marked.size() >= mostcompared) {
    q.con.dispmsg("Four quotes at most are compared: Space on a marked one takes its mark off.");
  } else {
    marked.push_back(i);
  }
}

// C: the marked quotes side by side, in the order they were marked.
void comparemarked(Quote& q, const std::vector<FolderQuote>& quotes, const std::vector<int>& marked) {
  if (marked.size() < 2) {
    q.con.dispmsg("Mark two to four quotes with Space, then C compares them.");
    return;
  }
  std::vector<SavedQuote> sqs;
  std::vector<std::string> files;
  for (int i : marked) {
    sqs.push_back(quotes[static_cast<size_t>(i)].sq);
    files.push_back(quotes[static_cast<size_t>(i)].file);
  }
  comparesaved(q, sqs, files);
}

}  // namespace

std::string askline(Console& con, const std::string& prompt, int maxlen, bool& cancelled, const std::string& offer) {
  Screen& s = con.screen();
  // Saves the two message rows before they are filled and gives them back on every return, so
  // questions asked one after another leave nothing behind.
  SavedBox keep(s, 23, 0, 24, 79);
  const unsigned at = con.attrs.msgatr;
  s.disp_setattr(at);
  s.disp_fillbox(at << 8 | ' ', 23, 0, 24, 79);
  s.disp_move(23, 3);
  s.disp_puts(prompt);
  s.disp_showcursor();
  s.disp_move(24, 3);
  s.disp_flush();
  // Drops keys typed before the prompt was on screen, so that they do not become part of the
  // answer.
  con.flushinput();
  std::string line = con.readline(maxlen, &cancelled, LineStart{offer, true});
  s.disp_hidecursor();
  return line;
}

SavedQuote currentquote(const Quote& q, int stxr) {
  SavedQuote sq = savedform(*q.ps, *q.ps->base, stxr, q.styleprices, q.choices, q.deal);
  sq.makefile = q.mk.makefile;
  sq.make = trimmed(q.make().make, sizeof q.make().make);
  // The model index is tested before it is used; when it is out of range, sq.model stays as
  // savedform left it.
  if (q.makescreen.modelxr >= 0 && q.makescreen.modelxr < maxmodels)
    sq.model = trimmed(q.mk.models[q.makescreen.modelxr].model, sizeof q.mk.models[q.makescreen.modelxr].model);
  sq.colour = q.colour;
  sq.trim = q.trim;
  return sq;
}

std::string storequote(Quote& q, int stxr, bool ask) {
  // The answers go into this local copy, and q changes only after the file is written, so Esc or a
  // failed write leaves the opened quote as it was.
  SavedQuote sq = currentquote(q, stxr);
  if (ask) {
    bool cancelled = false;
    std::string prompt = "Save this quote. Reference (customer, note), Enter saves, Esc cancels:";
    for (;;) {
      sq.reference = askline(q.con, prompt, quoterefmax, cancelled, q.opened.reference);
      if (cancelled) return "-";
      // A reference of blanks alone counts as none: the question comes again, with a prompt that
      // says why.
      if (sq.reference.find_first_not_of(' ') != std::string::npos) break;
      prompt = "A saved quote needs a reference (customer, note). Enter saves, Esc cancels:";
    }
    // The same cancelled flag serves both questions: Esc at the phone skips the e-mail, and Esc at
    // either one returns before anything is written.
    sq.phone = askline(q.con, "Customer's phone (Enter: none), Esc cancels:", quotephonemax, cancelled, q.opened.phone);
    if (!cancelled)
      sq.email = askline(q.con, "Customer's e-mail, up to 254 characters (Enter: none), Esc cancels:", quoteemailmax,
                         cancelled, q.opened.email);
    if (cancelled) return "-";
  } else {
    sq.reference = q.opened.reference;
    sq.phone = q.opened.phone;
    sq.email = q.opened.email;
  }
  std::string path;
  // Names the quote this one follows, so that a kept reference can become its next version.
  const QuoteBefore before{.file = q.opened.file, .reference = q.opened.reference, .version = q.opened.version};
  if (std::string bad = savequotefile(q.cfg.quotesdir, sq, before, path); !bad.empty()) return bad;
  // From here on the quote just written is the opened one: its reference, phone and e-mail are
  // offered at the next save, and savequote takes the path and version for its message from it.
  q.opened = openedas(path, sq);
  // Copies of the choices and the deal as they were written; reopenstyle sets the same pair once a
  // quote has been played back.
  q.savedchoices = q.choices;
  q.saveddeal = q.deal;
  return "";
}

bool savequote(Quote& q, int stxr) {
  const std::string bad = storequote(q, stxr, true);
  // The user pressed Esc, so no message is needed.
  if (bad == "-") return false;
  if (!bad.empty()) {
    q.con.dispmsg(fitted("Quote not saved: " + bad, q.cfg.quotesdir));
    return false;
  }
  // A first version is reported without a number; the second adds " (version 2)".
  const std::string which = q.opened.version > 1 ? strprintf(" (version %d)", q.opened.version) : std::string();
  q.con.dispmsg(fitted("Quote saved to " + q.opened.file + which, q.opened.file));
  return true;
}

bool openquotes(Quote& q) {
  std::string bad;
  std::vector<FolderQuote> quotes = readquotes(q.cfg.quotesdir, bad);
  if (!bad.empty()) {
    q.con.dispmsg(fitted("Saved quotes cannot be read: " + bad, q.cfg.quotesdir));
    return false;
  }
  Screen& s = q.con.screen();
  // An index into quotes, not a row of the list; it stays -1 unless a readable quote is chosen.
  int chosen = -1;
  {
    // Ends with this block, so the make screen is back under the list before reopen draws
    // anything.
    SavedBox keep(s, boxtop, boxleft, boxbottom, boxright);
    bool every = false;
    // Maps list positions to indexes in quotes: with shown = {0, 2, 5}, position 1 is quotes[2].
    // Use it wherever lb.sel or a drawn line has to lead to a quote.
    std::vector<int> shown;
    ListBox lb;
    lb.firstrow = firstrow;
    // Being indexes into quotes, marks survive V: a quote marked in one view is still compared
    // when the other view does not list it.
    std::vector<int> marked;  // quotes (not rows) marked for comparing, kept while the list is open
    lb.drawline = [&](int i, int row, bool hl) {
      chgchoice(q.con, hl, row, 3, folderline(quotes[shown[i]]));
      const bool on = std::find(marked.begin(), marked.end(), shown[i]) != marked.end();
      drawchoice(s, q.con.attrs.selectatr, false, row, 2, std::string(1, static_cast<char>(on ? markchar : ' ')));
    };
    lb.marks = [&](bool above, bool below) {
      scrollmarks(s, q.con.attrs.selectboxatr, boxtop, boxbottom, 70, above, below);
    };
    // The list again, the highlight kept on its quote where that is still listed.
    auto list = [&]() {
      // Taken before shown is replaced, because lb.sel means something only together with the old
      // list.
      const int was = lb.count > 0 ? shown[lb.sel] : -1;
      shown = shownquotes(quotes, every);
      drawlistframe(q, shown.size(), every);
      lb.count = static_cast<int>(shown.size());
      // At least one row, even when the list is empty.
      lb.rows = std::max(1, std::min(lb.count, rows));
      const auto at = std::find(shown.begin(), shown.end(), was);
      // The first quote gets the highlight when the former one is not in the new view.
      lb.sel = at == shown.end() ? 0 : static_cast<int>(at - shown.begin());
      // Scrolls just far enough to show the highlight: at position 20 with 18 rows the list starts
      // at 3, and the highlight stands on the last row.
      lb.top = std::max(0, lb.sel - lb.rows + 1);
      lb.draw();
    };
    list();
    for (;;) {
      const ListAct act = runlist(q.con, lb, [&](int key) {
        // Tested before the empty list is, so the view can be switched even when nothing is
        // listed.
        if (key == 'v' || key == 'V') {
          every = !every;
          list();
          return ListAct::stay;
        }
        // With nothing listed, shown[lb.sel] would read past the end of an empty vector, so every
        // other key, Enter included, stops here.
        if (lb.count == 0 && key != Key::Esc && key != Key::Backspace) return ListAct::stay;
        // A folder of many quotes is crossed a page at a time.
        switch (key) {
          case Key::PgDn: lb.moveto(std::min(lb.sel + lb.rows, lb.count - 1)); return ListAct::stay;
          case Key::PgUp: lb.moveto(std::max(lb.sel - lb.rows, 0)); return ListAct::stay;
          case Key::End: lb.moveto(lb.count - 1); return ListAct::stay;
          case Key::Home: lb.moveto(0); return ListAct::stay;
          case ' ':
            togglemark(q, quotes, marked, shown[lb.sel]);
            // Only the selected line can have changed its mark, so it alone is redrawn.
            lb.drawsel();
            return ListAct::stay;
          case 'C':
          case 'c': comparemarked(q, quotes, marked); return ListAct::stay;
          default: return ListAct::none;
        }
      });
      // Any other way out of the list leaves chosen at -1, and nothing is reopened.
      if (act != ListAct::choose) break;
      const FolderQuote& l = quotes[shown[lb.sel]];
      // Enter on an unreadable quote only tells why, and the loop returns to the list with the
      // highlight and the marks unchanged.
      if (l.bad.empty()) {
        chosen = shown[lb.sel];
        break;
      }
      q.con.dispmsg(plaincells(filepart(l.file) + ": " + whynotquote(l)));
    }
  }
  if (chosen < 0) return false;
  reopen(q, quotes[chosen]);
  // Done after a failed reopen too, since findvehicle may have changed the make file or the make
  // before it gave up; hence also the true below.
  bldmakescr(q);
  dispmake(q);
  if (q.mk.makecnt > 0) chgchoice(q.con, true, q.makescreen.mktop + q.mk.makexr, 12, q.make().make);
  return true;
}

bool reopenstyle(Quote& q, const SavedQuote& sq, const std::string& file) {
  bigbuf& b = q.b();
  int stxr = -1;
  // parsestyle and parseaction return an empty string for success and the reason otherwise.
  if (!parsestyle(b, sq.style, stxr).empty()) {
    q.con.dispmsg("Style " + sq.style + " is no longer offered (" + filepart(file) + ")");
    return false;
  }
  // All choices are parsed before the first is played. One that no longer parses goes to left with
  // its reason, and the others are still played, in their saved order.
  std::vector<Action> acts;
  std::vector<std::string> left;
  for (const std::string& c : sq.choices) {
    Action a;
    const std::string bad = parseaction(b, stxr, c, a);
    if (bad.empty())
      acts.push_back(a);
    else
      left.push_back(bad);
  }
  // The style screen comes back on this style afterwards.
  q.mem.style.entry = stxr;
  // Styles 0 to 19 stand on rows 4 to 23; a later one, say 25, is put on row 23.
  q.mem.style.line = 4 + std::min(stxr, 19);
  q.mem.style.svmdlxr = q.makescreen.modelxr;
  q.mem.style.svmkxr = q.mk.makexr;

  // A price typed on the style itself is set before the style is chosen. It is kept in
  // q.styleprices, from which currentquote saves it, and not in q.choices; the loop below skips it
  // by the same test.
  for (const Action& a : acts)
    if (a.kind == 'p' && a.entry == stxr) {
      settyped(b, Typed::style, stxr, a.price);
      q.styleprices[stxr] = a.price;
    }
  choosestyle(b, stxr);
  openoptions(q, stxr);
  SilentUI silent;  // the user saw the engine's messages when the choices were made
  for (const Action& a : acts)
    if (!(a.kind == 'p' && a.entry == stxr)) {
      playaction(b, silent, a);
      q.choices.push_back(a);
    }
  q.opened = openedas(file, sq);
  // Taken after the playback, so it holds only the choices that were played, without those left
  // out.
  q.savedchoices = q.choices;
  q.colour = sq.colour;
  q.trim = sq.trim;
  const Grandtotal t = grandtotal(b);
  q.deal = sq.deal;
  // The saved deal is fitted to today's totals, so this needs the choices played first; saveddeal
  // is copied afterwards and so holds the fitted deal.
  if (q.deal) rebasedeal(*q.deal, t);
  q.saveddeal = q.deal;
  // A difference in either total is enough, and the notice gives the two saved ones.
  if (t.cost != sq.cost || t.list != sq.list)
    q.notice = strprintf("Price list changed: was %ld / %ld", static_cast<long>(sq.cost), static_cast<long>(sq.list));
  // Each choice played was recomputed: the summary is only drawn again, with the notice.
  drawsummary(q, SummaryDraw::whole, stxr);
  OptScreen st;
  startopt(q, st);
  // At most three reasons are shown one by one: with five choices left out, three messages come
  // and then "... and 2 more choices left out".
  for (size_t i = 0; i < left.size() && i < 3; ++i) q.con.dispmsg("Choice left out: " + left[i]);
  if (left.size() > 3) q.con.dispmsg(strprintf("... and %zu more choices left out", left.size() - 3));
  // The option screen runs here until optkey returns false; only then does the style's status
  // change below.
  while (optkey(q, st, q.con.getkey())) {}
  // Both statuses are set, so the style no longer stands as chosen in the record once its option
  // screen is left.
  b.options[stxr].stat = b.options[stxr].orgstat = status::unavailable;
  return true;
}
