// The saved quote's text: "key: value" lines under a title line, closed by "end".
#include "pricing/savedquote.h"

#include <cctype>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {

const char titleword[] = "vquote saved quote ";
const char closing[] = "end";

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

using Values = std::vector<std::string>;

// A text written on every quote, even empty.
template <std::string SavedQuote::*m>
Values always(const SavedQuote& q) { return {q.*m}; }
// A text written only when it has a value, so a quote without it keeps an older version.
template <std::string SavedQuote::*m>
Values ifset(const SavedQuote& q) { return (q.*m).empty() ? Values{} : Values{q.*m}; }
template <std::string SavedQuote::*m>
std::string settext(SavedQuote& q, const std::string& v) {
  q.*m = v;
  return "";
}

Values getchoices(const SavedQuote& q) { return q.choices; }
std::string addchoice(SavedQuote& q, const std::string& v) {
  if (v.empty()) return "an empty choice";
  q.choices.push_back(v);
  return "";
}

Values gettotals(const SavedQuote& q) { return {std::to_string(q.cost) + " " + std::to_string(q.list)}; }
std::string settotals(SavedQuote& q, const std::string& v) {
  size_t i = 0;
  if (!parsemoney(v, i, q.cost) || !parsemoney(v, i, q.list) || v.find_first_not_of(' ', i) != std::string::npos)
    return "totals are two whole numbers, invoice and list";
  return "";
}

// One line kind of the file. Lines are written in the table's order, each value of `get` a
// line; `set` takes one line's value ("" or why it is refused). A required line must be present
// with a value. `since` is the format version that added the line: a file's title carries the
// highest `since` among the lines it holds, so a quote that uses nothing newer still reads in
// the builds that came before; a reader opens every version up to quoteformat and names the
// version it would need for a newer one. A new field is one row here (and its member in
// SavedQuote): a new version when older builds could not read it.
struct QuoteField {
  const char* key;
  bool required, repeats;
  int since;
  Values (*get)(const SavedQuote&);
  std::string (*set)(SavedQuote&, const std::string&);
};

const QuoteField fields[] = {
    {"reference", false, false, 1, always<&SavedQuote::reference>, settext<&SavedQuote::reference>},
    {"date", false, false, 1, always<&SavedQuote::date>, settext<&SavedQuote::date>},
    {"make file", true, false, 1, always<&SavedQuote::makefile>, settext<&SavedQuote::makefile>},
    {"make", true, false, 1, always<&SavedQuote::make>, settext<&SavedQuote::make>},
    {"model", true, false, 1, always<&SavedQuote::model>, settext<&SavedQuote::model>},
    {"style", true, false, 1, always<&SavedQuote::style>, settext<&SavedQuote::style>},
    // For the reader only.
    {"style name", false, false, 1, always<&SavedQuote::stylename>, settext<&SavedQuote::stylename>},
    {"choice", false, true, 1, getchoices, addchoice},
    {"totals", true, false, 1, gettotals, settotals},
};

// The version the title line of a file holding this quote carries.
int versionof(const SavedQuote& q) {
  int v = 1;
  for (const QuoteField& f : fields)
    if (f.since > v && !f.get(q).empty()) v = f.since;
  return v;
}

// The version of a title line, 0 when it is none.
int titleversion(const std::string& line) {
  if (line.compare(0, sizeof titleword - 1, titleword) != 0) return 0;
  const std::string n = line.substr(sizeof titleword - 1);
  if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos || n[0] == '0') return 0;
  return std::stoi(n);
}

}  // namespace

std::string formatquote(const SavedQuote& q) {
  std::string t = titleword + std::to_string(versionof(q)) + "\n";
  for (const QuoteField& f : fields)
    for (const std::string& v : f.get(q)) t += std::string(f.key) + ": " + oneline(v) + "\n";
  t += std::string(closing) + "\n";
  return t;
}

std::string parsequote(const std::string& text, SavedQuote& out) {
  out = SavedQuote{};
  std::string first = text.substr(0, std::min(text.find('\n'), size_t{40}));
  if (!first.empty() && first.back() == '\r') first.pop_back();
  const int version = titleversion(first);
  if (version == 0) return "line 1: not a saved quote (its first line is not \"" + std::string(titleword) + "1\")";
  if (version > quoteformat)
    return "line 1: saved by a newer vquote (format " + std::to_string(version) + "; this one reads up to " +
           std::to_string(quoteformat) + ")";
  bool seen[std::size(fields)] = {};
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
    size_t k = 0;
    while (k < std::size(fields) && (colon == std::string::npos || line.compare(0, colon, fields[k].key) != 0)) ++k;
    if (k == std::size(fields)) return at + "unknown line \"" + line.substr(0, 40) + "\"";
    const QuoteField& f = fields[k];
    if (!f.repeats && seen[k]) return at + "a second \"" + f.key + "\" line";
    seen[k] = true;
    if (std::string why = f.set(out, line.substr(colon + 2)); !why.empty()) return at + why;
  }
  if (!ended) return "cut short: no closing \"end\" line";
  for (size_t k = 0; k < std::size(fields); ++k) {
    const QuoteField& f = fields[k];
    if (!f.required) continue;
    const Values v = f.get(out);
    if (!seen[k] || v.empty() || v[0].empty()) return "no \"" + std::string(f.key) + "\" line";
  }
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
