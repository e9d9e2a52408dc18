// Configuration files (being built).
#include "shell/config.h"

// Copies the NUL-ended text at offset out of msgbufpt; offsets below 2 or past its end give "".
std::string Config::text(int offset) const {
  if (offset <= 1 || offset >= static_cast<int>(msgbufpt.size())) return "";
  const char* p = msgbufpt.data() + offset;
  size_t n = 0;
  while (offset + n < msgbufpt.size() && p[n]) ++n;
  return std::string(p, n);
}
