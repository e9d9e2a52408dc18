// Text for a fixed screen field: characters the display would act on (tabs, line ends, NUL)
// become blanks, so a field never moves the output position off its row.
#pragma once

#include <string>

inline std::string celltext(std::string s) {
  for (char& c : s)
    if (c == 0 || c == '\a' || c == '\b' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r')
      c = ' ';
  return s;
}
