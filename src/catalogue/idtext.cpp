// An entry's id as each place shows it.
#include "catalogue/idtext.h"

#include <cstring>

namespace {

const char blanks[] = "     ";

// The id up to its suffix ("-" and what follows).
std::string_view basecode(const option& o) {
  std::string_view c(o.id, strnlen(o.id, 7));
  return c.substr(0, c.find('-'));
}

// Ids the catalogue makes up itself or does not know show no code.
bool nocode(const option& o) { return o.id[0] == '#' || o.id[0] == 'i' || o.id[0] == '?'; }

}  // namespace

std::string shown(const char* id) {
  std::string s(id, strnlen(id, 7));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string idof(const option& o) { return std::string(o.id, strnlen(o.id, sizeof o.id)); }

std::string codeof(const option& o) {
  if (nocode(o)) return "  ";
  std::string id(o.id, strnlen(o.id, 6));
  return id.substr(0, id.find('-'));
}

std::string dispcode(const option& o, int debug) {
  if (o.id[0] == '?') return "";
  std::string code(o.id, strnlen(o.id, sizeof o.id));
  code = code.substr(0, code.find('-'));
  if (!debug && code.size() > 6) code.resize(6);
  return code;
}

std::string_view optcode(const option& o) {
  if (nocode(o)) return blanks;
  return basecode(o).substr(0, 6);
}

std::string stylecode(const option& o) { return std::string(o.id[0] == '?' ? blanks : basecode(o)); }
