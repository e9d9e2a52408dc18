// The customer's copy: its content from the tables, and its 80-column printout.
#include "documents/customercopy.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "catalogue/codes.h"
#include "catalogue/idtext.h"
#include "deal/dealrows.h"
#include "documents/quotetext.h"
#include "rules/rules.h"
#include "catalogue/textref.h"

namespace {

using Kind = CopyLine::Kind;

constexpr int maxdepth = 4;  // packages inside packages, as deep as a copy follows them

std::string trimmed(std::string s) {
  s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string desc(const PriceSession& ps, const option& o) {
  const char* t = datapt(ps, o.descriptxr);
  return trimmed(t ? t : "");
}

CopyLine text(std::string t) { return {.kind = Kind::text, .label = std::move(t), .value = ""}; }
CopyLine field(std::string label, std::string value) {
  return {.kind = Kind::field, .label = std::move(label), .value = std::move(value)};
}
CopyLine money(std::string label, int64_t dollars, Kind k = Kind::money) {
  return {.kind = k, .label = std::move(label), .value = "", .cents = dollars * 100};
}

bool charged(char stat) { return stat == status::selected || stat == status::selectedby; }
bool brought(char stat) { return stat == status::included || stat == status::selectedby; }

// The entry that brought x in: a charged option holding an include or select relation to it,
// whose number the rules left in x's refline; -1 when x was chosen on its own.
int bringer(const bigbuf& b, int x) {
  const option& o = b.options[x];
  if (!brought(o.stat)) return -1;
  const int p = o.refline - 1;
  if (p < stylecount(b) || p >= entrycount(b) || p == x || !charged(b.options[p].stat)) return -1;
  for (const iedata& r : relsof(b, p))
    if (r.ref == x && (r.type == relcode::include || r.type == relcode::select)) return p;
  return -1;
}

// One chosen entry and, under it, everything it brings.
void addentry(std::vector<CopyLine>& out, const PriceSession& ps, const bigbuf& b, int x, int depth,
              const std::vector<int>& by) {
  const option& o = b.options[x];
  // What a package brings at no charge reads as included, whatever the rule that brought it.
  const bool free = !charged(o.stat) || (depth > 0 && o.dislist == 0);
  CopyLine l = free ? CopyLine{.kind = Kind::note, .label = desc(ps, o), .value = "included"} : money(desc(ps, o), o.dislist);
  l.indent = depth;
  out.push_back(std::move(l));
  if (depth >= maxdepth) return;
  // Members in the order the package names them; one the rules did not bring (already chosen
  // by hand, say) is still named, so the customer sees all the package holds.
  std::vector<bool> named(static_cast<size_t>(entrycount(b)), false);
  for (const iedata& r : relsof(b, x)) {
    if ((r.type != relcode::include && r.type != relcode::select) || r.ref >= entrycount(b) || named[r.ref]) continue;
    const option& t = b.options[r.ref];
    if (r.ref < stylecount(b) || t.stat == status::unavailable || t.stat == status::excluded) continue;
    named[r.ref] = true;
    if (by[r.ref] == x) {
      addentry(out, ps, b, r.ref, depth + 1, by);
    } else {
      CopyLine m{.kind = Kind::note, .label = desc(ps, t), .value = "included"};
      m.indent = depth + 1;
      out.push_back(std::move(m));
    }
  }
}

// Days from 1970-01-01 of a civil date, and back (proleptic Gregorian).
long daysfromcivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

void civilfromdays(long z, long& y, unsigned& m, unsigned& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<long>(yoe) + era * 400 + (m <= 2);
}

CopyLine cents(std::string label, int64_t v, Kind k = Kind::money) { return {k, std::move(label), "", v, 0}; }

// The deal's sections after the price: the finance terms and the lease, side by side on a page.
void adddeal(CustomerCopy& c, const CopyDeal& d) {
  const bool finance = !d.finance.empty() || !d.financenote.empty();
  if (finance) {
    CopySection fin{"Finance", d.finance};
    if (!d.financenote.empty()) fin.lines.push_back(text(d.financenote));
    c.sections.push_back(std::move(fin));
  }
  if (d.lease.empty() && d.leasenote.empty()) return;
  CopySection lease{d.leasetitle.empty() ? "Lease" : d.leasetitle, d.lease};
  if (!d.leasenote.empty()) lease.lines.push_back(text(d.leasenote));
  lease.beside = finance;
  c.sections.push_back(std::move(lease));
}

}  // namespace

std::string quotename(const std::string& number, int version) {
  const std::string v = "version " + std::to_string(std::max(version, 1));
  return number.empty() ? "V" + v.substr(1) : "Quote " + number + ", " + v;
}

CopyDeal copydeal(const DealInputs& in, const DealFigures& f) {
  // Every line comes through forcustomer: a row the table keeps for the desk is never here.
  const DealRows t = dealrows(in, f);
  enum : uint8_t { any,
                   some };  // some: what comes to nothing is left off
  // The row's line in out: its words and its amount times sign; false when there is none.
  auto add = [&](std::vector<CopyLine>& out, DealFig id, int index, uint8_t when, int sign = 1, Kind k = Kind::money,
                 int indent = 0) {
    const DealRow* r = t.forcustomer(id, index);
    if (!r || !r->cents || (when == some && *r->cents == 0)) return false;
    CopyLine l = cents(r->customer, sign * *r->cents, k);
    l.indent = indent;
    out.push_back(std::move(l));
    return true;
  };
  auto each = [&](std::vector<CopyLine>& out, DealFig id, int sign, int indent, bool (*want)(const DealInputs&, int)) {
    for (const DealRow* r : t.all(id))
      if (!want || want(in, r->index)) add(out, id, r->index, some, sign, Kind::money, indent);
  };
  CopyDeal d;
  auto& p = d.price;
  add(p, DealFig::listtotal, -1, any, 1, Kind::total);
  add(p, DealFig::discount, -1, some, -1);
  add(p, DealFig::price, -1, any, 1, Kind::total);
  each(p, DealFig::rebate, -1, 0, nullptr);
  each(p, DealFig::fee, 1, 0, nullptr);
  // No tax line where the deal has no tax at all.
  add(p, DealFig::tax, -1, in.taxrate != 0 ? any : some);
  if (const DealRow* r = t.forcustomer(DealFig::cashprice); r && r->stands())
    add(p, DealFig::cashprice, -1, any, 1, Kind::total);
  // What the customer hands over reads as taken off.
  add(p, DealFig::tradeallow, -1, some, -1);
  add(p, DealFig::tradepayoff, -1, some);
  add(p, DealFig::cashdown, -1, some, -1);
  if (const DealRow* r = t.forcustomer(DealFig::financed)) {
    d.financenote = r->instead;
    const std::vector<const DealRow*> terms = t.all(DealFig::payment);
    if (r->stands() && !terms.empty()) add(p, DealFig::financed, -1, some, 1, Kind::total);
    if (r->stands())
      for (const DealRow* pay : terms) {
        add(d.finance, DealFig::payment, pay->index, any);
        add(d.finance, DealFig::totalpaid, pay->index, any, 1, Kind::money, 1);
        add(d.finance, DealFig::charge, pay->index, any, 1, Kind::money, 1);
      }
  }
  const DealRow* pay = t.forcustomer(DealFig::leasepayment);
  if (!pay) return d;
  d.leasetitle = "Lease, " + t.at(DealFig::leaseterm).text + " months";
  d.leasenote = pay->instead;
  if (!d.leasenote.empty()) return d;
  auto& l = d.lease;
  add(l, DealFig::grosscap, -1, any);
  add(l, DealFig::price, -1, any, 1, Kind::money, 1);
  each(l, DealFig::fee, 1, 1, [](const DealInputs& i, int k) { return i.fees[static_cast<size_t>(k)].capitalised; });
  add(l, DealFig::capacqfee, -1, some, 1, Kind::money, 1);
  add(l, DealFig::capowed, -1, some, 1, Kind::money, 1);
  add(l, DealFig::capreduction, -1, any);
  add(l, DealFig::cashdown, -1, some, 1, Kind::money, 1);
  add(l, DealFig::capequity, -1, some, 1, Kind::money, 1);
  each(l, DealFig::rebate, 1, 1, nullptr);
  add(l, DealFig::adjcap, -1, any, 1, Kind::total);
  for (DealFig id : {DealFig::residual, DealFig::depreciation, DealFig::rent, DealFig::basepayment}) add(l, id, -1, any);
  add(l, DealFig::paymenttax, -1, some);
  add(l, DealFig::leasepayment, -1, any, 1, Kind::total);
  add(l, DealFig::leasetotal, -1, any);
  add(l, DealFig::driveoff, -1, any, 1, Kind::total);
  add(l, DealFig::firstpayment, -1, any, 1, Kind::money, 1);
  for (DealFig id : {DealFig::cashdown, DealFig::signingfees, DealFig::signingtax, DealFig::deposit})
    add(l, id, -1, some, 1, Kind::money, 1);
  return d;
}

std::string adddays(const std::string& date, int days) {
  if (date.size() < 10 || date[4] != '-' || date[7] != '-') return "";
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (date[static_cast<size_t>(i)] < '0' || date[static_cast<size_t>(i)] > '9') return "";
  const long y = std::stol(date.substr(0, 4));
  const unsigned m = static_cast<unsigned>(std::stoi(date.substr(5, 2)));
  const unsigned d = static_cast<unsigned>(std::stoi(date.substr(8, 2)));
  if (m < 1 || m > 12 || d < 1 || d > 31) return "";
  long ny = 0;
  unsigned nm = 0, nd = 0;
  civilfromdays(daysfromcivil(y, m, d) + days, ny, nm, nd);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04ld-%02u-%02u", ny, nm, nd);
  return buf;
}

std::string modelyear(const std::string& makefile) {
  const size_t dot = makefile.rfind('.');
  if (dot == std::string::npos) return "";
  std::string d;
  for (size_t i = dot + 1; i < makefile.size() && std::isdigit(static_cast<unsigned char>(makefile[i])); ++i)
    d += makefile[i];
  if (d.size() == 4) return d;
  if (d.size() != 2) return "";
  // Model years of two digits: the catalogue began in the nineties.
  return (d[0] >= '5' ? "19" : "20") + d;
}

CopyFacts copyfacts(const SavedQuote& sq, const Config& cfg) {
  CopyFacts f;
  f.salesperson = cfg.salesperson;
  f.date = sq.date;
  f.number = sq.number;
  f.version = sq.version;
  f.reference = sq.reference;
  f.phone = sq.phone;
  f.email = sq.email;
  f.year = modelyear(sq.makefile);
  f.make = sq.make;
  f.model = sq.model;
  f.colour = sq.colour;
  f.trim = sq.trim;
  return f;
}

CustomerCopy customercopy(const PriceSession& ps, const bigbuf& b, const Config& cfg, const CopyFacts& f,
                          const CopyDeal* deal) {
  CustomerCopy c;
  c.dealername = cfg.dealername;
  c.dealerlines = cfg.dealeraddress;
  if (!cfg.dealerphone.empty()) c.dealerlines.push_back("Phone " + cfg.dealerphone);

  const std::string day = f.date.substr(0, 10);
  const std::string quote = quotename(f.number, f.version);
  c.pagehead = {cfg.dealername, quote, f.reference, day};
  CopySection head;
  head.lines.push_back(text(quote));
  head.lines.push_back(field("Date", day));
  if (const std::string until = adddays(day, cfg.validdays); !until.empty())
    head.lines.push_back(field("Valid until", until));
  if (!f.salesperson.empty()) head.lines.push_back(field("Salesperson", f.salesperson));
  c.sections.push_back(std::move(head));

  CopySection cust{"Customer", {field("Reference", f.reference)}};
  if (!f.phone.empty()) cust.lines.push_back(field("Phone", f.phone));
  if (!f.email.empty()) cust.lines.push_back(field("E-mail", f.email));
  c.sections.push_back(std::move(cust));

  const option none{};
  const option& sty = isstyle(b, b.selstyxr) ? b.options[b.selstyxr] : none;
  CopySection veh{"Vehicle", {}};
  veh.lines.push_back(field("Model year", f.year));
  veh.lines.push_back(field("Make", f.make));
  veh.lines.push_back(field("Model", f.model));
  std::string style = trimmed(stylecode(sty));
  const std::string sdesc = desc(ps, sty);
  style += style.empty() || sdesc.empty() ? sdesc : "  " + sdesc;
  veh.lines.push_back(field("Style", style));
  if (!f.colour.empty()) veh.lines.push_back(field("Colour", f.colour));
  if (!f.trim.empty()) veh.lines.push_back(field("Trim", f.trim));
  c.sections.push_back(std::move(veh));

  const int n = entrycount(b);
  std::vector<int> by(static_cast<size_t>(n), -1);
  for (int x = stylecount(b); x < n; ++x) by[static_cast<size_t>(x)] = bringer(b, x);
  CopySection opts{"Options", {}};
  for (int x = stylecount(b); x < n; ++x) {
    const char st = b.options[x].stat;
    if ((charged(st) || st == status::included) && by[static_cast<size_t>(x)] < 0) addentry(opts.lines, ps, b, x, 0, by);
  }
  if (opts.lines.empty()) opts.lines.push_back(text("No options chosen."));
  c.sections.push_back(std::move(opts));

  CopySection equip{"Standard equipment", {}};
  for (int x = stylecount(b); x < n; ++x)
    if (b.options[x].stat == status::standard) equip.lines.push_back(text(desc(ps, b.options[x])));
  if (!equip.lines.empty()) c.sections.push_back(std::move(equip));

  // With a deal the list total is the one the deal was worked on, the style at the price the
  // quote shows (an option's package price may set it), so that the lines add up to it.
  CopySection price{"Price", {}};
  price.lines.push_back(money("Vehicle", deal ? sty.dislist : sty.list));
  price.lines.push_back(money("Options", b.optlist));
  price.lines.push_back(money("Destination and delivery", b.shlist));
  if (deal)
    price.lines.insert(price.lines.end(), deal->price.begin(), deal->price.end());
  else
    price.lines.push_back(money("Total list price", grandsums(b, StylePrices::own).list, Kind::total));
  c.sections.push_back(std::move(price));
  if (deal) adddeal(c, *deal);
  // Under the deal the dealership's own words on it, then the catalogue's footers, with a deal or
  // without.
  CopySection notes;
  if (deal)
    for (const std::string& t : cfg.dealdisclaimer)
      if (!t.empty()) notes.lines.push_back(text(t));
  char line[81];
  for (size_t k = 0; k < 25; ++k) {
    const int xr = cfg.footxr[k];
    if (xr == 0) continue;
    const bool end = hdftline(cfg, xr, line);
    if (const std::string t = trimmed(line); !t.empty()) notes.lines.push_back(text(t));
    if (end) break;
  }
  if (notes.lines.empty()) return c;
  if (!deal) {
    // Without a deal the footers stay under the list total, as they always have.
    auto& p = c.sections.back().lines;
    p.insert(p.end(), notes.lines.begin(), notes.lines.end());
    return c;
  }
  c.sections.push_back(std::move(notes));
  return c;
}

namespace {

constexpr size_t width = 78;    // columns a line may fill
constexpr size_t amountw = 14;  // the amount column, right-aligned at the edge
constexpr size_t labelw = width - amountw - 1;

std::string centred(const std::string& t) {
  const std::string s = t.substr(0, width);
  return std::string((width - s.size()) / 2, ' ') + s + "\n";
}

// Words of t on lines of at most room columns after pad; a word longer than that is cut.
void wrapped(std::string& out, const std::string& t, size_t pad) {
  const size_t room = width - pad;
  size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && t[i] == ' ') ++i;
    if (i >= t.size()) break;
    size_t end = std::min(t.size(), i + room);
    if (end < t.size() && t[end] != ' ') {
      const size_t sp = t.rfind(' ', end);
      if (sp != std::string::npos && sp > i) end = sp;
    }
    std::string piece = t.substr(i, end - i);
    piece.erase(piece.find_last_not_of(' ') + 1);
    out += std::string(pad, ' ') + piece + "\n";
    i = end;
  }
}

void amountline(std::string& out, const std::string& label, size_t pad, const std::string& amount) {
  std::string l = std::string(pad, ' ') + label;
  if (l.size() > labelw) l.resize(labelw);
  l.append(width - l.size() - std::min(amount.size(), amountw), ' ');
  out += l + amount.substr(0, amountw) + "\n";
}

}  // namespace

std::string copytext(const CustomerCopy& c) {
  std::string out = "\n";
  if (!c.dealername.empty()) out += centred(c.dealername);
  for (const std::string& l : c.dealerlines) out += centred(l);
  out += "\n" + centred("PRICE QUOTATION") + "\n";
  for (const CopySection& s : c.sections) {
    if (!s.title.empty()) {
      std::string t = s.title;
      for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      out += "\n" + t + "\n";
    } else if (&s != &c.sections.front()) {
      out += "\n";
    }
    for (const CopyLine& l : s.lines) {
      const size_t pad = 2 + 3 * static_cast<size_t>(l.indent);
      switch (l.kind) {
        case Kind::text: wrapped(out, l.label, pad); break;
        case Kind::field: {
          std::string lab = l.label + ":";
          lab.resize(std::max<size_t>(lab.size(), 20), ' ');
          wrapped(out, lab + l.value, pad);
          break;
        }
        case Kind::money: amountline(out, l.label, pad, fmtmoney(l.cents)); break;
        case Kind::note: amountline(out, l.label, pad, l.value); break;
        case Kind::total:
          amountline(out, "", 0, std::string(12, '-'));
          amountline(out, l.label, pad, fmtmoney(l.cents));
          break;
      }
    }
  }
  out += "\f";
  return out;
}
