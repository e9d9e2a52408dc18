// Text that comes from files, made safe for its place on the screen.
#pragma once

#include <climits>
#include <string>

#include "platform/screen.h"

// Text for a fixed screen field: characters the display would act on (tabs, line ends, NUL)
// become blanks, so a field never moves the output position off its row.

inline std::string celltext(std::string s) {
  for (char& c : s)
    if (c == 0 || c == '\a' || c == '\b' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r')
      c = ' ';
  return s;
}

// Text that must keep one cell per byte (a column of a list): every control byte and DEL,
// which the display acts on or drops, becomes a blank.
inline std::string plaincells(std::string s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return s;
}

// A line of a text file at (row, col) in the current attribute, in at most width cells and of
// at most maxchars of its characters, up to its line end: tabs expand to the next multiple of
// 8 counted from column tabfrom, characters that would move the output position are dropped,
// so a long or binary line cannot draw over a frame or the next row.
void putfield(Screen& s, int row, int col, const char* text, int width, int tabfrom = 0,
              int maxchars = INT_MAX);
