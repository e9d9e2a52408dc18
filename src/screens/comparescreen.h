// Side by side comparisons on the whole screen: the styles with the same choices (Alt-C on the
// option screen) and marked saved quotes (C in the saved-quotes list). The tables come from
// documents/compare.h; this file draws them and reads their keys.
#pragma once

#include <string>
#include <vector>

#include "documents/compare.h"
#include "screens/session.h"

// Where a comparison stands.
struct CompareScreen {
  int sel = 0;    // the highlighted column
  int first = 0;  // the column in the first place beside the names
  int top = 0;    // the first body row shown
};

// The whole comparison drawn: frame, name in the top border, rows, the keys in the bottom one.
void drawcompare(Console& con, const CompareTable& t, const CompareScreen& st, const char* name, bool pick);

// The comparison until Esc or Backspace: Left/Right choose a column, Up/Down, PgUp/PgDn,
// Home/End move through the rows, F8 prints. With pick, Enter takes the highlighted column and
// its index is returned; otherwise -1. The screen under it comes back.
int runcompare(Console& con, const CompareTable& t, const char* name, bool pick);

// Alt-C: the current choices on every style. Enter on a column switches the quote to that
// style, the choices played again as if typed; true then (the option screen starts again), and
// note names what the new style left out ("" when nothing), for the message rows.
bool comparestylekey(Quote& q, std::string& note);

// Saved quotes (two to four, files naming them in messages), each played on its model as the
// catalogue has it now, side by side until Esc. False, with a message, when one cannot be.
bool comparesaved(Quote& q, const std::vector<SavedQuote>& quotes, const std::vector<std::string>& files);

// The quote on style stxr from the model as loaded, with the style prices typed on the style
// screen, acts played as if typed (those that change nothing there are no choices of it), the
// summary drawn whole. The saved quote it came from, its colour, trim and deal stay; it is no longer
// saved as it stands. Returns what the switch left out (rules/leftout.h; "" when nothing).
std::string switchstyle(Quote& q, int stxr, const std::vector<Action>& acts);
