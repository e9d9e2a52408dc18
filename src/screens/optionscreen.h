// The option selection screen under the price summary panel: the boxed list on rows 8-24.
#pragma once

#include <string>

#include "screens/session.h"

// Option selection for style stxr (already chosen): its rules, the summary, the key loop
// until Esc or Backspace.
void procoptions(Quote& q, int stxr);

// Steps before the option screen: the style's rules, the engine's requirement screen, the
// whole summary panel.
void openoptions(Quote& q, int stxr);
// Choices, colour or trim changed since the quote was last saved or opened.
bool unsaved(const Quote& q);

// Where the list stands, for one run of the screen.
struct OptScreen {
  int top = 10;        // first list row
  int line = 10;       // row of the highlight, 10 to 23
  int entry = 0;       // highlighted entry
  int topentry = 0;    // entry on row top
  int firstentry = 0;  // first listed entry
  int optcnt = 0;      // entries of the record (styles too): where End and paging stop
  bool empty = false;  // nothing is listed: the selection keys do nothing
  std::string find;    // the words of the last search ("/"), for n and N
};

// The screen under the drawn summary, its keys until Esc or Backspace.
void selopt(Quote& q);
// Steps before the first key: the frame, the list from its first listed entry, the highlight.
void startopt(Quote& q, OptScreen& st);
// One key's work on the screen; 0 when the key leaves it, else 1.
int optkey(Quote& q, OptScreen& st, int key);

// Rows 8-24: frame, title, entry count, function-key line, column header.
void bldoptbox(Quote& q, int top);
// The list area redrawn from entry on, every line plain.
void displayops(Quote& q, int entry);
// Entry opxr at row line, highlighted or plain.
void dispopline(Quote& q, bool hl, int line, int opxr);
// Whether the entry is listed (dispincl, Eover, its statuses): 1 or 0.
int chkifdisp(const Quote& q, int entry);
