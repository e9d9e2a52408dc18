// "/" on the option screen: find an option by words of its code and description (the matching
// is rules/optionfind.h; this file types, lists and draws).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rules/optionfind.h"
#include "screens/optionscreen.h"
#include "platform/savedbox.h"

// The search line on rows 23-24, the message rows. Each typed character moves the highlight to
// the first match; Down and Up to the next and previous one in that order. An entry the list
// does not show is listed by turning on what hides it, and the line says so. Enter closes the
// line on the match and keeps the words for n and N; Esc puts the highlight and the list back.
class FindLine {
 public:
  FindLine(Quote& q, OptScreen& st);
  ~FindLine();
  FindLine(const FindLine&) = delete;
  FindLine& operator=(const FindLine&) = delete;

  // One key; false once the line has closed.
  bool key(int k);
  const std::string& words() const { return words_; }
  bool kept() const { return kept_; }  // closed by Enter

 private:
  void show();
  void jumpto(int e);
  void close(bool back);

  Quote& q_;
  OptScreen& st_;
  FindIndex ix_;
  OptScreen keep_;
  int keepincl_, keepeover_;
  std::vector<Cell> label_;  // the "Alt L" label's cells on the frame
  std::unique_ptr<SavedBox> rows_;
  std::string words_, note_;
  int noteentry_ = -1;  // the entry note_ is about: it shows while that entry is highlighted
  std::vector<int> hits_;
  bool open_ = true;
  bool kept_ = false;
};

// "/" (dir 0): the search line until Enter or Esc. "n" (1) and "N" (-1): the next or previous
// match of the words kept by the last Enter, wrapping round; a hidden entry is listed and a
// message says why it was not. 0.
int findkey(Quote& q, OptScreen& st, int dir);

// Lists entry e by turning on what hides it (F3, Alt-L): what was turned on and why, or "".
std::string reveal(Quote& q, int e);
// The highlight on listed entry e: moved on the page when e stands on a row up to lastrow,
// else the page redrawn with e a few rows down.
void showentry(Quote& q, OptScreen& st, int e, int lastrow, bool redraw);
