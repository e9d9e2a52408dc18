// Choice of the colour attributes at start-up.
#include "platform/attrs.h"

#include <cstdlib>

Attrs chooseattrs(int videomode) {
  Attrs a;
  if (videomode == 3 || videomode == 4 || videomode == 13 || videomode == 14 || videomode == 16) {
    unsigned* roles[] = {&a.logoatr, &a.fileatr, &a.backatr, &a.selectboxatr, &a.selectatr,
                         &a.msgatr, &a.sumfixatr, &a.sumvaratr, &a.optfixatr, &a.optselatr,
                         &a.optincatr, &a.optspecatr, &a.dataatr};
    const char* p = colscr;
    for (unsigned* r : roles) {
      char* end;
      *r = static_cast<unsigned>(std::strtoul(p, &end, 16)) & 0xFF;
      p = end;
    }
  }
  return a;
}
