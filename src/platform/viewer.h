// Full-screen text file viewer with scrolling and printing.
#pragma once

#include <functional>

#include "platform/textfile.h"
#include "platform/console.h"

// The paging the full-screen viewers share: a text of `count` lines in rows 1-23, columns 1-78.
// Up and Down move a line, PgUp and PgDn 18, Home to the first line, End to the last top line
// (count - 20, so that the end leaves two blank rows); short moves scroll, long ones redraw.
struct Pager {
  int count = 0;
  unsigned atr = 7;    // the counter's
  unsigned blank = 7;  // rows scrolled in or cleared
  // Rows first..last of the window whose top line is `top` (lines from 1).
  std::function<void(int top, int first, int last)> rows;
  std::function<void()> print;  // F8

  // "nn of count" on the bottom border.
  void counter(Screen& s, int top) const;
  // Keys from top line 1 until Esc or Backspace.
  void run(Console& con) const;
};

// Shows fp (from its start) until Esc or Backspace; the screen is left as it was found.
// With meminfo (switch s) the free stack is shown first.
int dispfile(Console& con, TextFile& fp, int meminfo = 0);
// Free bytes between the caller's frame and the low end of the process stack.
long stackleft();
