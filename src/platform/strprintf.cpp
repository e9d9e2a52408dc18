// printf into a std::string.
#include "platform/strprintf.h"

#include <cstdio>

// Text up to 511 bytes comes from the stack buffer; longer text is formatted again at its reported
// length, from the copy because the first pass consumes ap. A formatting error gives "".
std::string vstrprintf(const char* fmt, va_list ap) {
  va_list again;
  va_copy(again, ap);
  char buf[512];
  const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  std::string s;
  if (n >= 0 && n < static_cast<int>(sizeof buf)) {
    s.assign(buf, static_cast<size_t>(n));
  } else if (n >= 0) {
    s.resize(static_cast<size_t>(n));
    std::vsnprintf(s.data(), s.size() + 1, fmt, again);
  }
  va_end(again);
  return s;
}

std::string strprintf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string s = vstrprintf(fmt, ap);
  va_end(ap);
  return s;
}
