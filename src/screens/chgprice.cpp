// The typed list price box: (12, 20) to (14, 60), black on light grey.
#include "screens/chgprice.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "rules/rules.h"
#include "platform/savedbox.h"

namespace {

constexpr int maxtyped = 9;  // nine digits always fit 32 bits

// Blanks, an optional sign, digits, blanks: anything else is no price (a "25,000" would read
// as 25, a letter as 0, and either would pass for a price).
bool typedprice(const std::string& t, int32_t& out) {
  size_t i = t.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  const bool neg = t[i] == '-';
  if (t[i] == '-' || t[i] == '+') ++i;
  int64_t v = 0;
  const size_t start = i;
  for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) v = v * 10 + (t[i] - '0');
  if (i == start || t.find_first_not_of(' ', i) != std::string::npos) return false;
  out = clampmoney(neg ? -v : v);
  return true;
}

}  // namespace

bool askprice(Quote& q, int32_t& list) {
  Screen& s = q.con.screen();
  bool set = false;
  std::string refused;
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
    bool esc = false;
    const std::string text = q.con.readline(maxtyped, &esc);
    if (!esc && text.find_first_not_of(' ') != std::string::npos) {
      if (typedprice(text, list)) {
        // The typed figures go, so that nothing of them reads as part of the prompt.
        s.disp_fillbox(0x7000 | ' ', 13, 21, 13, 59);
        s.disp_move(13, 22);
        s.disp_puts("Enter to continue.         ");
        s.disp_flush();
        q.con.readline(maxtyped);
        set = true;
      } else {
        refused = "Not a price: " + text + " (digits only). The price stays as it was.";
      }
    }
    s.disp_hidecursor();
  }
  s.disp_setattr(7);
  if (!refused.empty()) q.con.dispmsg(refused);
  return set;
}

bool chgprice(Quote& q, Typed type, int entry, int32_t* typed) {
  int32_t list = 0;
  if (!askprice(q, list) || settyped(q.b(), type, entry, list) != 0) return false;
  if (typed) *typed = list;
  return true;
}
