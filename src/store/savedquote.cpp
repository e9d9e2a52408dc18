// The saved quote's text: "key: value" lines under a title line, closed by "end".
#include "store/savedquote.h"

#include <cctype>
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/celltext.h"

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

// Written from the second version on: a first version has no line.
Values getversion(const SavedQuote& q) { return q.version > 1 ? Values{std::to_string(q.version)} : Values{}; }
std::string setversion(SavedQuote& q, const std::string& v) {
  if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos || v[0] == '0')
    return "the version is a whole number from 1";
  q.version = std::stoi(v);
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

// The deal's lines: amounts as dollars and cents without separators, words split at single
// blanks, a name (which may hold blanks) last.
std::string cents(Cents c) { return fmtmoney(c, 0); }

// The first n - 1 words of v and the rest as the last; false when v has fewer.
bool split(const std::string& v, size_t n, std::vector<std::string>& out) {
  out.clear();
  size_t at = 0;
  while (out.size() + 1 < n) {
    const size_t sp = v.find(' ', at);
    if (sp == std::string::npos) return false;
    out.push_back(v.substr(at, sp - at));
    at = sp + 1;
  }
  out.push_back(v.substr(at));
  return true;
}
std::vector<std::string> allwords(const std::string& v) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t sp; (sp = v.find(' ', at)) != std::string::npos; at = sp + 1) out.push_back(v.substr(at, sp - at));
  out.push_back(v.substr(at));
  return out;
}
bool amount(const std::string& w, Cents& out) {
  std::string why;
  if (w.empty() || w.find_first_not_of("0123456789.") != std::string::npos) return false;
  auto v = ::parsemoney(w, why);
  if (v) out = *v;
  return v.has_value();
}
bool fixedword(const std::string& w, int decimals, int64_t max, int& out) {
  std::string why;
  if (w.empty() || w.find_first_not_of("0123456789.") != std::string::npos) return false;
  auto v = parsefixed(w, decimals, max, why);
  if (v) out = static_cast<int>(*v);
  return v.has_value();
}
bool either(const std::string& w, const char* yes, const char* no, bool& out) {
  if (w != yes && w != no) return false;
  out = w == yes;
  return true;
}
DealInputs& dealof(SavedQuote& q) {
  if (!q.deal) {
    q.deal.emplace();
    q.deal->terms.clear();
  }
  return *q.deal;
}

Values getdealprice(const SavedQuote& q) {
  if (!q.deal) return {};
  return {cents(q.deal->listtotal) + " " + cents(q.deal->invoicetotal) + " " + cents(q.deal->price)};
}
std::string setdealprice(SavedQuote& q, const std::string& v) {
  std::vector<std::string> w;
  DealInputs& d = dealof(q);
  if (!split(v, 3, w) || !amount(w[0], d.listtotal) || !amount(w[1], d.invoicetotal) || !amount(w[2], d.price))
    return "deal price is three amounts: list total, invoice total, selling price";
  return "";
}
Values getdealrebates(const SavedQuote& q) {
  Values out;
  if (q.deal)
    for (const DealRebate& r : q.deal->rebates)
      out.push_back(cents(r.amount) + (r.reducestax ? " taxcredit " : " notaxcredit ") + r.name);
  return out;
}
std::string setdealrebate(SavedQuote& q, const std::string& v) {
  std::vector<std::string> w;
  DealRebate r;
  DealInputs& d = dealof(q);
  if (d.rebates.size() >= maxrebates) return "more than " + std::to_string(maxrebates) + " rebates";
  if (!split(v, 3, w) || !amount(w[0], r.amount) || !either(w[1], "taxcredit", "notaxcredit", r.reducestax))
    return "deal rebate is an amount, taxcredit or notaxcredit, and its name";
  r.name = plaincells(w[2].substr(0, dealnamelen));  // printed: no byte a printer acts on
  d.rebates.push_back(r);
  return "";
}
Values getdealtrade(const SavedQuote& q) {
  if (!q.deal) return {};
  return {cents(q.deal->tradeallow) + " " + cents(q.deal->tradepayoff) + " " + cents(q.deal->cashdown)};
}
std::string setdealtrade(SavedQuote& q, const std::string& v) {
  std::vector<std::string> w;
  DealInputs& d = dealof(q);
  if (!split(v, 3, w) || !amount(w[0], d.tradeallow) || !amount(w[1], d.tradepayoff) || !amount(w[2], d.cashdown))
    return "deal trade is three amounts: trade allowance, payoff, cash down";
  return "";
}
Values getdealfees(const SavedQuote& q) {
  Values out;
  if (q.deal)
    for (const DealFee& f : q.deal->fees)
      out.push_back(cents(f.amount) + (f.taxed ? " taxed" : " untaxed") + (f.capitalised ? " capitalised " : " signing ") +
                    f.name);
  return out;
}
std::string setdealfee(SavedQuote& q, const std::string& v) {
  std::vector<std::string> w;
  DealFee f;
  DealInputs& d = dealof(q);
  if (d.fees.size() >= maxdealfees) return "more than " + std::to_string(maxdealfees) + " fees";
  if (!split(v, 4, w) || !amount(w[0], f.amount) || !either(w[1], "taxed", "untaxed", f.taxed) ||
      !either(w[2], "capitalised", "signing", f.capitalised))
    return "deal fee is an amount, taxed or untaxed, capitalised or signing, and its name";
  f.name = plaincells(w[3].substr(0, dealnamelen));  // printed: no byte a printer acts on
  d.fees.push_back(f);
  return "";
}
Values getdealfinance(const SavedQuote& q) {
  if (!q.deal) return {};
  const DealInputs& d = *q.deal;
  std::string t = fmtfixed(d.taxrate, 3) + (d.tradecredit ? " tradecredit " : " notradecredit ") + fmtfixed(d.apr, 2);
  for (Cents c : d.downs) t += " " + cents(c);
  for (int n : d.terms) t += " " + std::to_string(n);
  return {t};
}
std::string setdealfinance(SavedQuote& q, const std::string& v) {
  const std::vector<std::string> w = allwords(v);
  DealInputs& d = dealof(q);
  const char* form = "deal finance is the tax rate, tradecredit or notradecredit, the APR, three down payments and "
                     "1 to 6 terms";
  if (w.size() < 7 || w.size() > 6 + maxdealterms || !fixedword(w[0], 3, maxtaxrate, d.taxrate) ||
      !either(w[1], "tradecredit", "notradecredit", d.tradecredit) || !fixedword(w[2], 2, maxapr, d.apr))
    return form;
  for (size_t k = 0; k < 3; ++k)
    if (!amount(w[3 + k], d.downs[k])) return form;
  d.terms.clear();
  for (size_t k = 6; k < w.size(); ++k) {
    int n = 0;
    if (!fixedword(w[k], 0, maxterm, n) || n == 0) return form;
    d.terms.push_back(n);
  }
  return "";
}
Values getdeallease(const SavedQuote& q) {
  if (!q.deal) return {};
  const DealInputs& d = *q.deal;
  return {std::to_string(d.leaseterm) + " " + fmtfixed(d.residual, 2) +
          (d.leaseapr ? " apr " + fmtfixed(*d.leaseapr, 2) : " factor " + fmtfixed(d.moneyfactor, 6)) + " " +
          cents(d.acqfee) + (d.acqcapitalised ? " capitalised " : " signing ") + cents(d.deposit) +
          (d.leasetax == LeaseTax::upfront ? " upfront" : " payment")};
}
std::string setdeallease(SavedQuote& q, const std::string& v) {
  const std::vector<std::string> w = allwords(v);
  DealInputs& d = dealof(q);
  int rate = 0;
  bool upfront = false;
  if (w.size() != 8 || !fixedword(w[0], 0, maxterm, d.leaseterm) || d.leaseterm == 0 ||
      !fixedword(w[1], 2, 10000, d.residual) || (w[2] != "apr" && w[2] != "factor") ||
      !fixedword(w[3], w[2] == "apr" ? 2 : 6, w[2] == "apr" ? maxapr : maxmf, rate) || !amount(w[4], d.acqfee) ||
      !either(w[5], "capitalised", "signing", d.acqcapitalised) || !amount(w[6], d.deposit) ||
      !either(w[7], "upfront", "payment", upfront))
    return "deal lease is the term, the residual %, apr or factor and its rate, the acquisition fee, capitalised "
           "or signing, the deposit, payment or upfront";
  if (w[2] == "apr") {
    d.leaseapr = rate;
  } else {
    d.leaseapr.reset();
    d.moneyfactor = rate;
  }
  d.leasetax = upfront ? LeaseTax::upfront : LeaseTax::payment;
  return "";
}
bool isnumber(const std::string& v) {
  return !v.empty() && v.size() <= 9 && v[0] != '0' && v.find_first_not_of("0123456789") == std::string::npos;
}
std::string setnumber(SavedQuote& q, const std::string& v) {
  if (!isnumber(v)) return "the number is a whole number from 1, of at most 9 digits";
  q.number = v;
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
    // A quote saved again: its number and the file (no folder) of the version it follows.
    {"version", false, false, 2, getversion, setversion},
    {"replaces", false, false, 2, ifset<&SavedQuote::replaces>, settext<&SavedQuote::replaces>},
    {"make file", true, false, 1, always<&SavedQuote::makefile>, settext<&SavedQuote::makefile>},
    {"make", true, false, 1, always<&SavedQuote::make>, settext<&SavedQuote::make>},
    {"model", true, false, 1, always<&SavedQuote::model>, settext<&SavedQuote::model>},
    {"style", true, false, 1, always<&SavedQuote::style>, settext<&SavedQuote::style>},
    // For the reader only.
    {"style name", false, false, 1, always<&SavedQuote::stylename>, settext<&SavedQuote::stylename>},
    {"choice", false, true, 1, getchoices, addchoice},
    {"totals", true, false, 1, gettotals, settotals},
    {"number", false, false, 2, ifset<&SavedQuote::number>, setnumber},
    {"phone", false, false, 2, ifset<&SavedQuote::phone>, settext<&SavedQuote::phone>},
    {"e-mail", false, false, 2, ifset<&SavedQuote::email>, settext<&SavedQuote::email>},
    {"colour", false, false, 2, ifset<&SavedQuote::colour>, settext<&SavedQuote::colour>},
    {"trim", false, false, 2, ifset<&SavedQuote::trim>, settext<&SavedQuote::trim>},
    // The deal (format 2): written only for a quote that has one.
    {"deal price", false, false, 2, getdealprice, setdealprice},
    {"deal rebate", false, true, 2, getdealrebates, setdealrebate},
    {"deal trade", false, false, 2, getdealtrade, setdealtrade},
    {"deal fee", false, true, 2, getdealfees, setdealfee},
    {"deal finance", false, false, 2, getdealfinance, setdealfinance},
    {"deal lease", false, false, 2, getdeallease, setdeallease},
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

std::string savefault(const SavedQuote& q) {
  if (!q.number.empty() && !isnumber(q.number))
    return "quote number " + q.number + " is past the 9 digits a quote holds";
  if (q.deal) {
    const DealInputs& d = *q.deal;
    std::vector<std::pair<std::string, Cents>> amounts = {
        {"list total", d.listtotal}, {"invoice total", d.invoicetotal}, {"selling price", d.price}, {"trade allowance", d.tradeallow}, {"trade payoff", d.tradepayoff}, {"cash down", d.cashdown}, {"acquisition fee", d.acqfee}, {"deposit", d.deposit}};
    for (const DealRebate& r : d.rebates) amounts.emplace_back(r.name, r.amount);
    for (const DealFee& f : d.fees) amounts.emplace_back(f.name, f.amount);
    for (size_t k = 0; k < d.downs.size(); ++k) amounts.emplace_back("box down " + std::to_string(k + 1), d.downs[k]);
    for (const auto& [name, c] : amounts)
      if (c < 0 || c > maxmoney)
        return "the deal's " + name + " " + fmtmoney(c) + " is outside 0.00 to " + fmtmoney(maxmoney);
  }
  // Whatever else: the file as it would be written, read back.
  const std::string text = formatquote(q);
  SavedQuote back;
  if (std::string why = parsequote(text, back); !why.empty()) return "it would not read back (" + why + ")";
  if (formatquote(back) != text) return "it would not read back as it stands";
  return "";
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
  // A deal is whole or not there: each of its single lines is needed once one is present.
  if (out.deal)
    for (size_t k = 0; k < std::size(fields); ++k)
      if (std::strncmp(fields[k].key, "deal ", 5) == 0 && !fields[k].repeats && !seen[k])
        return "a deal without its \"" + std::string(fields[k].key) + "\" line";
  return "";
}

std::string entryname(const bigbuf& b, int x) {
  if (x < 0 || x >= entrycount(b)) return "";
  const option& o = b.options[x];
  std::string id(o.id, strnlen(o.id, 7));
  id.erase(id.find_last_not_of(' ') + 1);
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
    case '+':
    case '-':
    case '=': return std::string(1, a.kind) + name;
    case 'e':
    case 'i':
    case 's': return std::string(1, a.kind) + ":" + name;
    case 'p': return "p:" + name + "=" + std::to_string(a.price);
    default: return "";
  }
}

std::string nextquotenumber(const std::vector<std::string>& numbers) {
  long top = 0;
  for (const std::string& n : numbers)
    if (isnumber(n)) top = std::max(top, std::stol(n));
  return std::to_string(top + 1);
}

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
