// The saved quote's text: "key: value" lines under a title line, closed by "end".
#include "pricing/savedquote.h"

#include <cctype>
#include <cstring>
#include <utility>

namespace {

// Turns a SavedQuote into text and back, and builds the names that entries, actions and the file
// itself go by. formatquote writes the title, one line per field and the closing word; parsequote
// takes the same lines in any order and stops at the first problem. The title and closing word
// serve both directions, but formatquote spells its keys itself while parsequote looks them up in
// keys, so a new key has to go into both.
const char title[] = "vquote saved quote 1";
const char closing[] = "end";

// Keys in the order they are written; "choice" repeats, "style name" is for the reader only.
const char* const keys[] = {"reference", "date", "make file", "make", "model", "style", "style name", "choice",
                            "totals"};

// A value on one line: control bytes (a line end typed into a reference) become blanks.
std::string oneline(const std::string& v) {
  std::string s = v;
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return s;
}

// Reads one amount from i on and leaves i just behind it, so two calls in a row read "21500
// 24300": the first stops at 5, the second skips the blank. At most ten digits are taken; an
// eleventh is neither a blank nor the end and fails the number, which keeps v well inside 64 bits
// until the range test.
bool parsemoney(const std::string& s, size_t& i, int32_t& out) {
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = i < s.size() && s[i] == '-';
  if (neg) ++i;
  const size_t start = i;
  int64_t v = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && i - start < 10) v = v * 10 + (s[i++] - '0');
  if (i == start || (i < s.size() && s[i] != ' ')) return false;
  v = neg ? -v : v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

}  // namespace

std::string formatquote(const SavedQuote& q) {
  std::string t = std::string(title) + "\n";
  // An empty value still leaves the blank after its colon, and parsequote needs that blank to find
  // the key.
  auto put = [&t](const char* key, const std::string& v) { t += std::string(key) + ": " + oneline(v) + "\n"; };
  put("reference", q.reference);
  put("date", q.date);
  put("make file", q.makefile);
  put("make", q.make);
  put("model", q.model);
  put("style", q.style);
  put("style name", q.stylename);
  for (const std::string& c : q.choices) put("choice", c);
  put("totals", std::to_string(q.cost) + " " + std::to_string(q.list));
  t += std::string(closing) + "\n";
  return t;
}

std::string parsequote(const std::string& text, SavedQuote& out) {
  // Cleared first and filled as lines are read: after an error out holds whatever came before it,
  // so it counts only when the result is empty.
  out = SavedQuote{};
  if (text.compare(0, sizeof title - 1, title) != 0 ||
      (text.size() > sizeof title - 1 && text[sizeof title - 1] != '\n' && text[sizeof title - 1] != '\r'))
    return "line 1: not a saved quote (its first line is not \"" + std::string(title) + "\")";
  bool seen[std::size(keys)] = {};
  bool ended = false;
  size_t pos = text.find('\n');
  int lineno = 1;
  while (pos != std::string::npos && pos + 1 < text.size()) {
    const size_t start = pos + 1;
    pos = text.find('\n', start);
    std::string line = text.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
    ++lineno;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string at = "line " + std::to_string(lineno) + ": ";
    // Tested before the cut-short check, so trailing blanks without a line end are still accepted
    // once the quote is closed.
    if (ended) {
      if (line.find_first_not_of(' ') == std::string::npos) continue;
      return at + "text after the closing \"end\" line";
    }
    // A last line without its line end is where a file was cut, unless it closes the quote.
    if (pos == std::string::npos && line != closing) return "cut short: no closing \"end\" line";
    if (line == closing) {
      ended = true;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    const size_t colon = line.find(": ");
    // The whole text before the first ": " must equal a key, so "make" does not match a "make
    // file" line. Without a ": " no key can match and k runs to the end of the table.
    size_t k = 0;
    while (k < std::size(keys) && (colon == std::string::npos || line.compare(0, colon, keys[k]) != 0)) ++k;
    if (k == std::size(keys)) return at + "unknown line \"" + line.substr(0, 40) + "\"";
    // A matched key implies that colon was found, so the value starts two characters after it.
    const std::string key = keys[k], v = line.substr(colon + 2);
    if (key != "choice" && seen[k]) return at + "a second \"" + key + "\" line";
    seen[k] = true;
    if (key == "reference") out.reference = v;
    else if (key == "date") out.date = v;
    else if (key == "make file") out.makefile = v;
    else if (key == "make") out.make = v;
    else if (key == "model") out.model = v;
    else if (key == "style") out.style = v;
    else if (key == "style name") out.stylename = v;
    else if (key == "choice") {
      if (v.empty()) return at + "an empty choice";
      out.choices.push_back(v);
    } else {
      size_t i = 0;
      if (!parsemoney(v, i, out.cost) || !parsemoney(v, i, out.list) || v.find_first_not_of(' ', i) != std::string::npos)
        return at + "totals are two whole numbers, invoice and list";
    }
  }
  if (!ended) return "cut short: no closing \"end\" line";
  const std::pair<const char*, const std::string*> needed[] = {
      {"make file", &out.makefile}, {"make", &out.make}, {"model", &out.model}, {"style", &out.style}};
  for (const auto& [key, v] : needed)
    if (v->empty()) return "no \"" + std::string(key) + "\" line";
  // Totals of 0 are valid, so the line is looked for in seen rather than by its value; this relies
  // on "totals" staying last in keys.
  if (!seen[std::size(keys) - 1]) return "no \"totals\" line";
  return "";
}

std::string entryname(const bigbuf& b, int x) {
  if (x < 0 || x >= entrycount(b)) return "";
  const option& o = b.options[x];
  std::string id(o.id, strnlen(o.id, 7));
  id.erase(id.find_last_not_of(' ') + 1);
  // A blank, a ';' or a leading '@' would make the id ambiguous as a word, so such an entry goes
  // by its number: index 4 becomes "@5".
  bool unique = !id.empty() && id.find_first_of(" ;") == std::string::npos && id[0] != '@';
  for (int y = 0; unique && y < entrycount(b); ++y)
    if (y != x && std::memcmp(b.options[y].id, o.id, 7) == 0) unique = false;
  // The id must also read back as this entry: findid takes the first of its forms.
  if (unique && findid(b, id, 0, entrycount(b)) != x) unique = false;
  return unique ? id : "@" + std::to_string(x + 1);
}

std::string actionword(const bigbuf& b, const Action& a) {
  const std::string name = entryname(b, a.entry);
  switch (a.kind) {
    case '+': case '-': case '=': return std::string(1, a.kind) + name;
    case 'e': case 'i': case 's': return std::string(1, a.kind) + ":" + name;
    case 'p': return "p:" + name + "=" + std::to_string(a.price);
    default: return "";
  }
}

// Keeps the digits of the date and splits them after the eighth: "2031-04-05 14:30" gives
// "20310405-1430". In the reference each run of other characters becomes one '-', none at either
// end, so "Blue van, 2nd" gives "blue-van-2nd". With neither, the name is "quote.txt".
std::string quotefilename(const SavedQuote& q) {
  std::string stamp;
  for (char c : q.date)
    if (std::isdigit(static_cast<unsigned char>(c))) stamp += c;
  if (stamp.size() >= 8) stamp.insert(8, "-");
  std::string ref;
  for (char c : q.reference) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) && u < 128) ref += static_cast<char>(std::tolower(u));
    else if (!ref.empty() && ref.back() != '-') ref += '-';
    if (ref.size() >= 24) break;
  }
  while (!ref.empty() && ref.back() == '-') ref.pop_back();
  std::string name = stamp.empty() ? "quote" : stamp;
  if (!ref.empty()) name += "-" + ref;
  return name + ".txt";
}
