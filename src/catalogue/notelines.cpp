// The model's colour and trim lines, read off its price record's captions and note lines.
#include "catalogue/notelines.h"

#include <algorithm>
#include <cctype>

#include "catalogue/codes.h"
#include "catalogue/tables.h"
#include "catalogue/textref.h"

namespace {

std::string trimmed(std::string s) {
  s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Whether a caption heads the model's colours ("Paint colours", "Exterior color") or its trims
// ("Interior trim", "Upholstery"): the words that say so, in any case.
bool heads(std::string caption, bool colour) {
  for (char& c : caption) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::vector<const char*> words =
      colour ? std::vector<const char*>{"colour", "color", "paint"} : std::vector<const char*>{"trim", "upholster", "interior"};
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return caption.find(w) != std::string::npos; });
}

}  // namespace

std::vector<std::string> notelines(const PriceSession& ps, const bigbuf& b, bool colour) {
  std::vector<std::string> out;
  bool under = false;
  for (int x = stylecount(b); x < entrycount(b); ++x) {
    const option& o = b.options[x];
    const char* t = datapt(ps, o.descriptxr);
    const std::string d = trimmed(t ? t : "");
    if (o.orgstat == status::caption) under = heads(d, colour);
    if (under && o.orgstat == status::printcaption && !d.empty()) out.push_back(d);
  }
  return out;
}
