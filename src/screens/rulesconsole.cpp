// The rules engine's messages and requirement error box drawn on a Console.
#include "screens/rulesconsole.h"

#include <algorithm>
#include <vector>

#include "rules/explain.h"
#include "platform/savedbox.h"

namespace {

// The box as it always stood, while its one line fits there; else wider, below the summary's
// title and above the requirement screen.
constexpr int top = 2, narrowleft = 10, narrowright = 70, narrowcol = 20;
// Text runs from the text column to the last column inside the right border: 70 - 20 = 50
// characters in the narrow box and 77 - 1 - 5 = 71 in the wide one.
constexpr int wideleft = 2, wideright = 77, widecol = 5, maxlines = 5;
constexpr int narrowwidth = narrowright - narrowcol, widewidth = wideright - 1 - widecol;

// A line cut at blanks into pieces of at most width characters.
void wrap(std::vector<std::string>& out, std::string s, size_t width) {
  while (s.size() > width) {
    // The search starts at index width itself, so a piece of exactly width characters followed by
    // a blank stays whole.
    size_t cut = s.rfind(' ', width);
    if (cut == std::string::npos || cut == 0) cut = width;
    out.push_back(s.substr(0, cut));
    s.erase(0, cut < s.size() && s[cut] == ' ' ? cut + 1 : cut);
    s.insert(0, "  ");
  }
  out.push_back(s);
}

}  // namespace

void RulesConsole::message(const char* text) { con_.dispmsg(text); }

void RulesConsole::reqerror(const char* text, int entry) { box({named(text)}, entry); }

void RulesConsole::reqdropped(const char* text, int entry) {
  // Without a session, or for an entry that is not an option, there is no name and no unmet
  // requirement to look up, so only the plain error is shown.
  if (!ps_ || !isoption(*ps_->base, entry)) {
    reqerror(text, entry);
    return;
  }
  const bigbuf& b = *ps_->base;
  // Two separate texts, each wrapped on its own, so "Removed:" starts a new line; with two lines
  // the box always takes its wide form.
  box({named(text), "Removed: " + namedentry(*ps_, b, entry) + ", which requires " +
                        unmetwords(*ps_, b, entry, requnmet(b, entry))},
      entry);
}

std::string RulesConsole::named(const std::string& text) const { return ps_ ? namedtext(*ps_, *ps_->base, text) : text; }

void RulesConsole::box(const std::vector<std::string>& text, int entry) {
  std::vector<std::string> lines;
  for (const std::string& t : text) wrap(lines, t, widewidth);
  // Lines past the fifth are dropped, which keeps the bottom border at row 10 or above.
  if (lines.size() > maxlines) lines.resize(maxlines);
  // One line of 50 characters still gets the narrow box; 51 characters, or a second line, give the
  // wide one.
  const bool narrow = lines.size() == 1 && lines[0].size() <= static_cast<size_t>(narrowwidth);
  const int left = narrow ? narrowleft : wideleft, right = narrow ? narrowright : wideright;
  const int col = narrow ? narrowcol : widecol;
  // Text starts on row 4 and a blank row follows it: one line puts the border on row 6, five lines
  // put it on row 10.
  const int bottom = std::max(6, 5 + static_cast<int>(lines.size()));
  Screen& s = con_.screen();
  {
    // The box stays up until this block ends, so the requirement screen or the wait for a key has
    // to come inside it.
    SavedBox saved(s, top, left, bottom, right);
    s.disp_setattr(7);
    s.disp_fillbox(0x0700 | ' ', top, left, bottom, right);
    s.disp_box(2, 7, top, left, bottom, right);
    s.disp_startstand();
    s.disp_move(top, 30);
    s.disp_puts("REQUIREMENT ERROR");
    s.disp_endstand();
    for (size_t k = 0; k < lines.size(); ++k) {
      s.disp_move(4 + static_cast<int>(k), col);
      s.disp_puts(lines[k]);
    }
    // While NoReqScreen holds this at 0, the box is drawn and taken off again without waiting.
    if (dispreqopt) {
      if (dispoptreq)
        dispoptreq(entry);
      else
        con_.getkey();
    }
  }
  s.disp_setattr(7);
}
