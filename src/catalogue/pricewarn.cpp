// What the readers tell a catalogue's author beyond the program's own messages.
#include "catalogue/pricewarn.h"

#include <cstring>

#include "catalogue/codes.h"
#include "catalogue/idtext.h"
#include "catalogue/ids.h"
#include "catalogue/lines.h"

namespace vqread {

// Builds both texts only when a sink listens. The strnlen bound of 7 lets the message take an id
// that fills its field with no end mark.
void tellmiss(ReadCtx& ctx, const char* id, const std::string& why) {
  if (!ctx.sink) return;
  std::string what = "id '" + shown(id) + "' not found";
  if (!why.empty()) what += ": " + why;
  ctx.problem(what, "Opt=" + std::string(id, strnlen(id, 7)) + " not found.\n");
}

// An index outside the entries gives "?", so a report can pass an unchecked owner.
std::string entryname(const bigbuf& b, int x) {
  if (x < 0 || x >= b.optcnt) return "?";
  if (b.options[x].stat == status::caption && shown(b.options[x].id).empty()) return "the caption";
  return "'" + shown(b.options[x].id) + "'";
}

bool knownstat(char c) {
  switch (c) {
    case status::offered:
    case status::selected:
    case status::selectedby:
    case status::standard:
    case status::unavailable:
    case status::notoffered:
    case status::packageonly:
    case status::shipping:
    case status::caption:
    case status::printcaption:
      return true;
    default:
      return false;
  }
}

// hash points at the '#'. "#12;" stops at two digits and is reported; "#0123" is reported for its
// fourth. hash[4] is read only after three digits, so a short line is never read past its end.
void checkdigits(const char* hash, ReadCtx& ctx) {
  int d = 0;
  while (d < 3 && hash[1 + d] >= '0' && hash[1 + d] <= '9') ++d;
  if (d != 3 || (hash[4] >= '0' && hash[4] <= '9'))
    report(ctx, "universal number after '#' is not written with three digits: the text after it is misplaced");
}

void blankinside(const bigbuf& b, const IdIndex& ids, int x, ReadCtx& ctx) {
  const char* id = b.options[x].id;
  std::string s = shown(id);
  size_t sp = s.find(' ');
  if (s.empty() || sp == std::string::npos || sp == 0) return;
  char as[8];
  int y = ids.find(normid(id, as));
  // y == x means the shortened name still reaches this entry, which needs no report.
  if (y >= 0 && y != x)
    report(ctx, "id '%s' has a blank inside: a relation naming it reaches '%s', another entry", s.c_str(), shown(as).c_str());
}

void checkowner(const bigbuf& b, int owner, char* buf, char* s1, ReadCtx& ctx) {
  char own[8], literal[8];
  *s1 = '\0';
  // buf is ended at s1 just for this call and the copy into whole; the ';' then goes back because
  // the caller still needs the full line.
  const uint64_t k = normid(buf, own);
  // As the entry line writes it, blanks inside kept.
  std::string whole(buf);
  *s1 = ';';
  whole.erase(0, whole.find_first_not_of(' '));
  whole.erase(whole.find_last_not_of(' ') + 1);
  // Pads or cuts to the seven characters that the comparison with the record's id covers.
  whole.resize(7, ' ');
  std::memcpy(literal, whole.data(), 7);
  const option& o = b.options[owner];
  // Either spelling, cut at a blank or with blanks kept, clears the line; a blank first field
  // names nobody.
  if (k != blankkey && std::memcmp(own, o.id, 7) != 0 && std::memcmp(literal, o.id, 7) != 0)
    report(ctx, "relation line names '%s' but stands under %s: it belongs to %s (move it under '%s' if it is that entry's)",
           shown(own).c_str(), entryname(b, owner).c_str(), entryname(b, owner).c_str(), shown(own).c_str());
}

}  // namespace vqread
