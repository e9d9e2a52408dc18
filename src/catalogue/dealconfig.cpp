// The configuration's "X" lines: one default of the deal screen a line, each value checked as
// it is read and told when it is refused. Never writes a file.
#include "catalogue/dealconfig.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "catalogue/lines.h"

namespace {

using vqread::cut;
using vqread::noeol;

// The fields after "X;" of a deal line, each without its closing ';'.
std::vector<std::string_view> dealfields(std::string_view line) {
  // The views point into line's own text, so they are valid only while that text lives; applydeal
  // uses them up before it returns.
  std::vector<std::string_view> out;
  size_t pos = line.find(';');
  // Each round takes the text between two semicolons. "X;tax;6.25;" gives "tax" and "6.25"; the
  // empty rest after the last ';' ends the loop. An empty field further forward is kept, so that
  // later fields hold their positions: "X;fee;Doc;;taxed;" has "" at 2 and "taxed" at 3.
  while (pos != std::string_view::npos) {
    const size_t end = line.find(';', pos + 1);
    // A last field without its closing ';' still counts; it may carry the line end, hence noeol.
    std::string_view f = end == std::string_view::npos ? noeol(line.substr(pos + 1)) : line.substr(pos + 1, end - pos - 1);
    while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
    while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
    if (end == std::string_view::npos && f.empty()) break;
    out.push_back(f);
    pos = end;
  }
  return out;
}

// One deal line in hand: its fields (f[0] the setting) and the readings the settings share,
// each telling what it refuses.
struct DealLine {
  // References, not copies: the field list and the callback must outlive the DealLine. applydeal
  // keeps both for the whole call.
  const std::vector<std::string_view>& f;
  const std::string name;
  const std::function<void(const std::string&)>& add;

  // Returns false so that a setting can report and give up in one return statement.
  bool refuse(const std::string& what) const {
    add(what);
    return false;
  }
  // True when field n is there and not empty. A setting calls it before it indexes f[n], as f may
  // hold nothing but the name.
  bool need(size_t n, const char* form) const {
    if (f.size() > n && !f[n].empty()) return true;
    return refuse("deal line " + name + " needs " + form + ": ignored");
  }
  // Gives the value as a whole number scaled by 10 to the power of decimals; max is in that same
  // scale. With 3 decimals 6.25 becomes 6250. An empty result has already been reported, so
  // callers just return false.
  std::optional<int64_t> number(std::string_view v, int decimals, int64_t max, const char* what) const {
    std::string why;
    auto n = parsefixed(v, decimals, max, why);
    if (!n) add(std::string(what) + " \"" + std::string(v) + "\" is no number of at most " + std::to_string(decimals) +
                " decimals up to " + fmtfixed(max, decimals) + ": ignored");
    return n;
  }
  std::optional<Cents> money(std::string_view v, const char* what) const {
    std::string why;
    auto n = parsemoney(v, why);
    if (!n) add(std::string(what) + " \"" + std::string(v) + "\" is no amount (dollars and cents, e.g. 150.00): ignored");
    return n;
  }
  // Writes out only when one of the two words matches, so a refused word leaves the caller's value
  // as it was. The match is exact, case included.
  bool choice(std::string_view v, const char* yes, const char* no, bool& out) const {
    if (v == yes || v == no) {
      out = v == yes;
      return true;
    }
    return refuse(name + " \"" + std::string(v) + "\" is neither " + yes + " nor " + no + ": ignored");
  }
};

// Each setting applies its line and says whether it took it.

bool tax(DealSetup& d, const DealLine& l) {
  if (!l.need(1, "a rate (X;tax;6.25;)")) return false;
  auto v = l.number(l.f[1], 3, maxtaxrate, "tax rate");
  if (!v) return false;
  d.taxrate = static_cast<int>(*v);
  return true;
}

// Serves two settings; the name on the line picks the field to write.
bool credit(DealSetup& d, const DealLine& l) {
  return l.need(1, "yes or no") && l.choice(l.f[1], "yes", "no", l.name == "tradecredit" ? d.tradecredit : d.rebatecredit);
}

// Amount and both flags are read into a local fee that joins the list last, so a refusal on the
// way adds nothing. "X;fee;Doc;150.00;" alone gives an untaxed fee paid at signing, as both flags
// start false.
bool fee(DealSetup& d, const DealLine& l) {
  const auto& f = l.f;
  if (!l.need(1, "a name (X;fee;name;amount;taxed;capitalised;)")) return false;
  const std::string name = cut(f[1], dealnamelen);
  if (f[1].size() > dealnamelen)
    l.add("fee name \"" + std::string(f[1]) + "\" is longer than " + std::to_string(dealnamelen) + " characters: cut to \"" + name + "\"");
  // Surplus fields are reported but do not cost the line its fee.
  if (f.size() > 5)
    l.add("fee '" + name + "': \"" + std::string(f[5]) + "\" and what follows are not read (X;fee;name;amount;taxed;capitalised;)");
  if (f.size() < 3 || f[2].empty()) return l.refuse("fee '" + name + "' has no amount (X;fee;name;amount;taxed;capitalised;): ignored");
  if (d.fees.size() >= maxdealfees) return l.refuse("more than " + std::to_string(maxdealfees) + " fees: line ignored");
  DealFee df{name, 0, false, false};
  auto amount = l.money(f[2], "fee amount");
  if (!amount) return false;
  df.amount = *amount;
  // A flag field may be missing but not blank: "X;fee;Doc;150.00;;capitalised;" is refused,
  // because "" is neither word.
  if (f.size() > 3 && !l.choice(f[3], "taxed", "untaxed", df.taxed)) return false;
  if (f.size() > 4 && !l.choice(f[4], "capitalised", "signing", df.capitalised)) return false;
  d.fees.push_back(df);
  return true;
}

// Each accepted line appends, so the rebates keep the order of the file; a repeated name is
// entered again.
bool rebate(DealSetup& d, const DealLine& l) {
  const auto& f = l.f;
  if (!l.need(1, "a name (X;rebate;name;)")) return false;
  if (d.rebates.size() >= maxrebates) return l.refuse("more than " + std::to_string(maxrebates) + " rebates: line ignored");
  if (f[1].size() > dealnamelen)
    l.add("rebate name \"" + std::string(f[1]) + "\" is longer than " + std::to_string(dealnamelen) + " characters: cut to \"" +
          cut(f[1], dealnamelen) + "\"");
  d.rebates.push_back(cut(f[1], dealnamelen));
  return true;
}

// "apr" and "leaseapr".
bool apr(DealSetup& d, const DealLine& l) {
  if (!l.need(1, "a rate (X;apr;5.90;)")) return false;
  auto v = l.number(l.f[1], 2, maxapr, "APR");
  if (!v) return false;
  if (l.name == "apr")
    d.apr = static_cast<int>(*v);
  else
    d.leaseapr = static_cast<int>(*v);
  return true;
}

// The list is built aside and replaces the earlier one whole. One bad month refuses the line and
// leaves the former terms standing, and a second "terms" line does not add to the first.
bool terms(DealSetup& d, const DealLine& l) {
  if (!l.need(1, "months (X;terms;36;48;60;)")) return false;
  std::vector<int> months;
  for (size_t i = 1; i < l.f.size(); ++i) {
    auto v = l.number(l.f[i], 0, maxterm, "term");
    if (!v) return false;
    if (*v == 0) return l.refuse("term 0 months: line ignored");
    months.push_back(static_cast<int>(*v));
  }
  if (months.size() > maxdealterms) return l.refuse("more than " + std::to_string(maxdealterms) + " terms: line ignored");
  d.terms = months;
  return true;
}

bool downs(DealSetup& d, const DealLine& l) {
  if (!l.need(1, "three amounts (X;downs;2000;3000;5000;)")) return false;
  std::vector<Cents> amounts;
  for (size_t i = 1; i < l.f.size(); ++i) {
    auto v = l.money(l.f[i], "down payment");
    if (!v) return false;
    amounts.push_back(*v);
  }
  // Checked before the copy, which writes as many slots as there are amounts; the three defaults
  // change together or not at all.
  if (amounts.size() != 3) return l.refuse("downs needs three amounts: line ignored");
  std::copy(amounts.begin(), amounts.end(), d.downs.begin());
  return true;
}

bool leaseterm(DealSetup& d, const DealLine& l) {
  if (!l.need(1, "months (X;leaseterm;36;)")) return false;
  auto v = l.number(l.f[1], 0, maxterm, "lease term");
  if (!v) return false;
  // Zero passes number, which checks only the form and the upper limit, so it needs its own
  // refusal.
  if (*v == 0) return l.refuse("lease term 0 months: ignored");
  d.leaseterm = static_cast<int>(*v);
  return true;
}

bool residual(DealSetup& d, const DealLine& l) {
  const auto& f = l.f;
  if (!l.need(2, "a term and a percentage (X;residual;36;58;)")) return false;
  auto term = l.number(f[1], 0, maxterm, "residual term");
  if (!term) return false;
  if (*term == 0) l.add("residual term 0 months: no lease has it, so the percentage is never used (X;residual;36;58;)");
  std::string why;
  // Percentages are held in hundredths: 58 becomes 5800 and 100 % is 10000. The limit here is set
  // far above that so that 120, read as 12000, reaches the next test and gets the clearer message.
  auto pct = parsefixed(f[2], 2, 9999999, why);
  if (!pct) return l.refuse("residual \"" + std::string(f[2]) + "\" is no percentage: ignored");
  if (*pct > 10000) return l.refuse("residual " + std::string(f[2]) + " % is above 100 %: ignored");
  // The search for the same term comes before the count is tested, so a later line can still
  // change a term's percentage when the list is full.
  auto same = std::find_if(d.residuals.begin(), d.residuals.end(), [&](const LeaseResidual& r) { return r.term == *term; });
  if (same != d.residuals.end())
    same->percent = static_cast<int>(*pct);
  else if (d.residuals.size() >= maxresiduals)
    return l.refuse("more than " + std::to_string(maxresiduals) + " residuals: line ignored");
  else
    d.residuals.push_back({static_cast<int>(*term), static_cast<int>(*pct)});
  return true;
}

bool moneyfactor(DealSetup& d, const DealLine& l) {
  if (!l.need(1, "a factor (X;moneyfactor;0.00250;)")) return false;
  auto v = l.number(l.f[1], 6, maxmf, "money factor");
  if (!v) return false;
  // Kept in millionths: 0.00250 becomes 2500.
  d.moneyfactor = static_cast<int>(*v);
  // A factor drops a lease APR set by an earlier line. The reverse does not hold: a "leaseapr"
  // line after this one leaves the factor in place beside it.
  d.leaseapr.reset();
  return true;
}

bool acqfee(DealSetup& d, const DealLine& l) {
  if (!l.need(1, "an amount (X;acqfee;695.00;capitalised;)")) return false;
  auto v = l.money(l.f[1], "acquisition fee");
  if (!v) return false;
  // Starts from the present choice, so a line with an amount only keeps it. Both fields are stored
  // after both have been read, so a bad word does not change the amount either.
  bool cap = d.acqcapitalised;
  if (l.f.size() > 2 && !l.choice(l.f[2], "capitalised", "signing", cap)) return false;
  d.acqfee = *v;
  d.acqcapitalised = cap;
  return true;
}

bool deposit(DealSetup& d, const DealLine& l) {
  if (!l.need(1, "an amount (X;deposit;0;)")) return false;
  auto v = l.money(l.f[1], "security deposit");
  if (!v) return false;
  d.deposit = *v;
  return true;
}

// "upfront" is passed as the yes word, so true means upfront.
bool leasetax(DealSetup& d, const DealLine& l) {
  bool upfront = false;
  if (!l.need(1, "payment or upfront") || !l.choice(l.f[1], "upfront", "payment", upfront)) return false;
  d.leasetax = upfront ? LeaseTax::upfront : LeaseTax::payment;
  return true;
}

// The settings in the order the report on an unknown one lists them.
struct Setting {
  const char* name;
  bool (*apply)(DealSetup&, const DealLine&);
};
// The one place that ties a setting's name to its function. credit and apr stand here twice and
// tell their settings apart by l.name, so renaming such an entry means changing the comparison in
// the function too.
constexpr Setting settings[] = {
    {"tax", tax},
    {"tradecredit", credit},
    {"rebatecredit", credit},
    {"fee", fee},
    {"rebate", rebate},
    {"apr", apr},
    {"terms", terms},
    {"downs", downs},
    {"leaseterm", leaseterm},
    {"residual", residual},
    {"moneyfactor", moneyfactor},
    {"leaseapr", apr},
    {"acqfee", acqfee},
    {"deposit", deposit},
    {"leasetax", leasetax},
};

}  // namespace

void applydeal(DealSetup& d, std::string_view line, const std::function<void(const std::string&)>& add) {
  const std::vector<std::string_view> f = dealfields(line);
  // Reached by "X" and "X;". For "X;;" the list holds one empty name, which ends in the
  // unknown-setting report instead.
  if (f.empty()) return add("deal line without a setting (X;setting;value;): ignored");
  const DealLine l{f, std::string(f[0]), add};
  for (const Setting& s : settings)
    if (l.name == s.name) {
      // configured turns true with the first line taken and is not cleared by a later refusal; a
      // line refused leaves it alone.
      if (s.apply(d, l)) d.configured = true;
      return;
    }
  std::string known;
  for (const Setting& s : settings) known += (known.empty() ? "" : ", ") + std::string(s.name);
  add("deal line of unknown setting \"" + l.name + "\" (" + known + "): ignored");
}
