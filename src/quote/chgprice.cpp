// The typed list price box: (12, 20) to (14, 60), black on light grey.
#include "quote/chgprice.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "pricing/rules.h"
#include "screen/savedbox.h"

namespace {

constexpr int maxtyped = 9;  // nine digits always fit 32 bits

// Leading blanks, an optional sign, digits up to the first non-digit; 0 when there are none.
int32_t typedprice(const std::string& t) {
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  bool neg = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
  int64_t v = 0;
  for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) v = v * 10 + (t[i] - '0');
  return clampmoney(neg ? -v : v);
}

}  // namespace

void chgprice(Quote& q, Typed type, int entry) {
  Screen& s = q.con.screen();
  {
    SavedBox box(s, 12, 20, 14, 60);
    s.disp_setattr(0x70);
    s.disp_box(0, 0x70, 12, 20, 14, 60);
    s.disp_fillbox(0x7000 | ' ', 13, 21, 13, 59);
    q.con.flushinput();
    s.disp_showcursor();
    s.disp_move(13, 22);
    s.disp_puts("Enter new List Price:  ");
    s.disp_flush();
    const int32_t list = typedprice(q.con.readline(maxtyped));
    s.disp_move(13, 22);
    s.disp_puts("Enter to continue.         ");
    s.disp_flush();
    q.con.readline(maxtyped);
    settyped(q.b(), type, entry, list);
    s.disp_hidecursor();
  }
  s.disp_setattr(7);
}
