// The deal's arithmetic in whole cents; see deal.h for the scales and the rounding.
#include "deal/deal.h"

#include <algorithm>
#include <cmath>

#include "platform/strprintf.h"

namespace {

// A non-negative whole number of any size, 32 bits a word, least significant first: enough to
// settle a payment that falls within a hair of half a cent.
using Big = std::vector<uint32_t>;

// Multiplies in place, carrying from word to word. The product of a 32-bit word and a 64-bit
// factor needs up to 96 bits, hence the 128-bit type; what remains after the top word is appended
// as new words.
void mul(Big& x, uint64_t m) {
  unsigned __int128 carry = 0;
  for (uint32_t& w : x) {
    const unsigned __int128 v = static_cast<unsigned __int128>(w) * m + carry;
    w = static_cast<uint32_t>(v);
    carry = v >> 32;
  }
  while (carry) {
    x.push_back(static_cast<uint32_t>(carry));
    carry >>= 32;
  }
}

// Multiplies n times, starting from 1, so the result is exact and n = 0 gives 1.
Big power(uint32_t base, int n) {
  Big x{1};
  for (int i = 0; i < n; ++i) mul(x, base);
  return x;
}

// Keeps at least one word, so zero stays {0} and back() always has something to read.
void trim(Big& x) {
  while (x.size() > 1 && x.back() == 0) x.pop_back();
}

// x - y, for x >= y.
Big sub(Big x, const Big& y) {
  // A word that goes negative takes 2^32 from the next one. Words that y lacks count as 0.
  int64_t borrow = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    int64_t v = int64_t{x[i]} - (i < y.size() ? int64_t{y[i]} : 0) - borrow;
    borrow = v < 0;
    if (v < 0) v += int64_t{1} << 32;
    x[i] = static_cast<uint32_t>(v);
  }
  trim(x);
  return x;
}

// Takes copies so that it can trim them: without leading zero words the longer number is the
// larger, and equal lengths are decided from the top word down.
int cmp(Big x, Big y) {
  trim(x);
  trim(y);
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  for (size_t i = x.size(); i-- > 0;)
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  return 0;
}

// The payment exactly: 2P = 2 A a B^n / (120000 (B^n - C^n)), B = 120000 + a, C = 120000.
// Moves the estimate k until 2k - 1 <= 2P < 2k + 1.
Cents settle(Cents a, int apr, int n, Cents k) {
  // apr / 120000 is the monthly rate: 600 gives 0.005.
  constexpr uint32_t c = 120000;
  const Big bn = power(c + static_cast<uint32_t>(apr), n);
  Big twice = bn;
  mul(twice, static_cast<uint64_t>(a));
  mul(twice, 2 * static_cast<uint64_t>(apr));
  // Positive because loanpayment comes here only with apr and n above 0; the comparisons below
  // rely on that.
  const Big den0 = sub(bn, power(c, n));
  // Both sides are multiplied by the denominator, so 2P is compared with an odd number without any
  // division or rounding.
  auto bound = [&](Cents odd) {  // odd x 120000 x (B^n - C^n)
    Big d = den0;
    mul(d, c);
    mul(d, static_cast<uint64_t>(odd));
    return d;
  };
  for (int guard = 0; guard < 64; ++guard) {
    // The k > 0 test keeps 2k - 1 from going negative, which the unsigned cast would turn into a
    // huge factor. A payment at exactly half a cent meets the >= below and goes up.
    if (k > 0 && cmp(twice, bound(2 * k - 1)) < 0)
      --k;
    else if (cmp(twice, bound(2 * k + 1)) >= 0)
      ++k;
    else
      break;
  }
  return k;
}

}  // namespace

// Rounds halves away from zero; b must be positive. The direction comes from a, since q may
// already be 0: -1 / 2 has q = 0 and gives -1, and 5 / 2 gives 3.
int64_t divround(int64_t a, int64_t b) {
  const int64_t q = a / b, r = a % b;
  if (2 * (r < 0 ? -r : r) >= b) return a < 0 ? q - 1 : q + 1;
  return q;
}

// Rounds as divround does, but the product is held in 128 bits so that a large amount times a rate
// cannot overflow. 1050 cents at 7250 / 100000 is 76.125, so 76.
Cents ratepart(Cents amount, int64_t rate, int64_t scale) {
  const __int128 p = static_cast<__int128>(amount) * rate;
  __int128 q = p / scale, r = p % scale;
  if (2 * (r < 0 ? -r : r) >= scale) q += p < 0 ? -1 : 1;
  return static_cast<Cents>(q);
}

// Nothing to finance, or no months, gives 0. Without interest the amount is split evenly: 10000
// cents over 36 months is 277.78, so 278.
Cents loanpayment(Cents a, int apr, int n) {
  if (a <= 0 || n <= 0) return 0;
  if (apr <= 0) return divround(a, n);
  const long double r = static_cast<long double>(apr) / 120000.0L;
  // P = a r / (1 - (1 + r)^-n). expm1l and log1pl keep the digits that subtracting a power close
  // to 1 would lose at small rates. 2,000,000 cents at apr 600 over 60 months comes to about
  // 38665.60, rounded to 38666.
  const long double p = a * r / -std::expm1l(-n * std::log1pl(r));
  const long double fl = std::floor(p);
  const Cents k = static_cast<Cents>(fl) + (p - fl >= 0.5L ? 1 : 0);
  // Long double is good to far better than a millionth of a cent here; only a payment that
  // lands on half a cent within that needs the exact sum.
  const long double off = std::fabs(p - fl - 0.5L);
  // The second term widens the margin with the payment, as the error of a long double grows with
  // its value.
  if (off > 1e-6L + p * 1e-15L) return k;
  return settle(a, apr, n, k);
}

// Returns numerator and denominator rather than a quotient, so a factor that comes from a lease
// APR enters the rent unrounded.
std::array<int64_t, 2> moneyfactor(const DealInputs& in) {
  if (in.leaseapr) return {*in.leaseapr, 100 * int64_t{aprpermf}};
  return {in.moneyfactor, 1000000};
}

std::string mffactortext(const DealInputs& in) {
  if (!in.leaseapr) return fmtfixed(in.moneyfactor, 6);
  const auto mf = moneyfactor(in);
  // Multiplying by 10^8 before the division leaves the factor in units of the eighth decimal,
  // rounded once.
  return fmtfixed(ratepart(mf[0], 100000000, mf[1]), 8);
}

std::string mfaprtext(const DealInputs& in) {
  if (in.leaseapr) return fmtfixed(*in.leaseapr, 2);
  const int64_t apr = int64_t{in.moneyfactor} * aprpermf / 100;  // ten-thousandths of a percent
  // Two decimals when they are exact, else four: 30000 shows as 3.00, 31250 as 3.1250.
  return apr % 100 == 0 ? fmtfixed(apr / 100, 2) : fmtfixed(apr, 4);
}

std::string mftext(const DealInputs& in) {
  if (in.leaseapr) return fmtfixed(*in.leaseapr, 2) + " % / " + std::to_string(aprpermf);
  return fmtfixed(in.moneyfactor, 6);
}

// An exact term wins, then the nearest shorter one, then the nearest longer one, then 0. With
// terms 24, 36 and 48, a lease of 42 months takes the figure for 36 and one of 18 months that for
// 24. Of two lines with the same term the first counts.
int residualfor(const DealSetup& setup, int term) {
  const LeaseResidual* below = nullptr;
  const LeaseResidual* above = nullptr;
  for (const LeaseResidual& r : setup.residuals) {
    if (r.term == term) return r.percent;
    if (r.term < term && (!below || r.term > below->term)) below = &r;
    if (r.term > term && (!above || r.term < above->term)) above = &r;
  }
  return below ? below->percent : above ? above->percent
                                        : 0;
}

// The price starts at list, so the discount starts at 0. Rebates get their names with zero
// amounts.
DealInputs startdeal(const DealSetup& setup, Cents listtotal, Cents invoicetotal) {
  DealInputs in;
  in.listtotal = listtotal;
  in.invoicetotal = invoicetotal;
  in.price = listtotal;
  for (const std::string& name : setup.rebates) in.rebates.push_back({name, 0, setup.rebatecredit});
  in.fees = setup.fees;
  in.taxrate = setup.taxrate;
  in.tradecredit = setup.tradecredit;
  in.apr = setup.apr;
  in.terms = setup.terms;
  in.downs = setup.downs;
  in.leaseterm = setup.leaseterm;
  // Looked up once for the starting term; nothing here follows a later change of leaseterm.
  in.residual = residualfor(setup, setup.leaseterm);
  in.moneyfactor = setup.moneyfactor;
  in.leaseapr = setup.leaseapr;
  in.acqfee = setup.acqfee;
  in.acqcapitalised = setup.acqcapitalised;
  in.deposit = setup.deposit;
  in.leasetax = setup.leasetax;
  return in;
}

// Keeps the discount in money when the totals change: list 30,000 and price 28,500 become 29,500
// at a new list of 31,000. The price must be worked out before in.listtotal is overwritten, since
// the discount is the difference of the old pair.
void rebasedeal(DealInputs& in, Cents listtotal, Cents invoicetotal) {
  in.price = in.priceheld ? 0 : listtotal - (in.listtotal - in.price);
  if (in.price < 0) {
    in.price = 0;
    // A price cut off at 0 no longer tells the full discount, so while this flag stays set later
    // calls keep 0 instead of deriving a wrong price from it.
    in.priceheld = true;
  }
  in.listtotal = listtotal;
  in.invoicetotal = invoicetotal;
}

// Works from cash price to loans to lease, each part using sums made before it. It refuses
// nothing: impossible deals still get figures, and the refusal functions below judge them.
DealFigures figuredeal(const DealInputs& in) {
  DealFigures f;
  f.discount = in.listtotal - in.price;
  f.margin = in.price - in.invoicetotal;
  for (const DealRebate& r : in.rebates) {
    f.rebates += r.amount;
    if (r.reducestax) f.taxrebates += r.amount;
  }
  f.equity = in.tradeallow - in.tradepayoff;
  for (const DealFee& fee : in.fees) {
    f.fees += fee.amount;
    if (fee.taxed) f.taxedfees += fee.amount;
    (fee.capitalised ? f.capfees : f.signingfees) += fee.amount;
  }
  // The credit is the whole trade allowance, not the allowance less payoff: 28,000 + 85 of taxed
  // fees - 10,000 - 500 of rebates leaves 17,585.
  f.taxable = std::max<Cents>(0, in.price + f.taxedfees - (in.tradecredit ? in.tradeallow : 0) -
                                     f.taxrebates);
  // The rate is in thousandths of a percent: 7250 is 7.25 %.
  f.tax = ratepart(f.taxable, in.taxrate, 100000);
  // Every rebate lowers the cash price; reducestax decides only whether it also lowers the taxable
  // amount.
  f.cashprice = in.price + f.fees + f.tax - f.rebates;
  // Negative equity, a payoff above the allowance, adds to the loan.
  f.financed = f.cashprice - in.cashdown - f.equity;
  for (int n : in.terms) {
    LoanFigures l;
    l.term = n;
    l.payment = loanpayment(f.financed, in.apr, n);
    // Taken from the rounded payment, so the charge includes the rounding: 100.00 over 36 months
    // without interest is 2.78 x 36 = 100.08, a charge of 0.08.
    l.total = l.payment * n;
    l.charge = f.financed > 0 ? l.total - f.financed : 0;
    f.loans.push_back(l);
  }
  // Each column replaces cashdown with its own down payment; the rows follow in.terms.
  for (size_t d = 0; d < 3; ++d) f.boxfinanced[d] = f.cashprice - in.downs[d] - f.equity;
  for (int n : in.terms) {
    std::array<Cents, 3> row{};
    for (size_t d = 0; d < 3; ++d) row[d] = loanpayment(f.boxfinanced[d], in.apr, n);
    f.box.push_back(row);
  }

  (in.acqcapitalised ? f.capfees : f.signingfees) += in.acqfee;
  // At most one of the two is above 0: equity of -2,000 raises the gross cost by 2,000, while
  // positive equity goes into the reduction.
  const Cents positive = std::max<Cents>(0, f.equity), owed = std::max<Cents>(0, -f.equity);
  f.grosscap = in.price + f.capfees + owed;
  f.capreduction = in.cashdown + positive + f.rebates;
  f.adjcap = f.grosscap - f.capreduction;
  // Based on the list total, not the selling price; 5800 is 58 %.
  f.residual = ratepart(in.listtotal, in.residual, 10000);
  // Avoids a division by zero for a term of 0; leasetotal uses the real term and comes to 0 then.
  const int n = std::max(1, in.leaseterm);
  f.depreciation = divround(f.adjcap - f.residual, n);
  const auto mf = moneyfactor(in);
  // The factor applies to the sum of the two: 28,000 + 17,400 at 0.001250 is 56.75 a month.
  f.rent = ratepart(f.adjcap + f.residual, mf[0], mf[1]);
  f.basepayment = f.depreciation + f.rent;
  // Either the whole taxable amount is taxed at signing, or each payment is taxed and the signing
  // tax covers only what reduces the cost and the fees paid then.
  if (in.leasetax == LeaseTax::upfront) {
    f.signingtaxbase = f.taxable;
  } else {
    f.paymenttax = ratepart(f.basepayment, in.taxrate, 100000);
    // What the tax rules exempt stays exempt when it reduces the cost instead.
    Cents taxedsigning = 0;
    // Capitalised fees are left out because they are already in the payment and taxed with it.
    for (const DealFee& fee : in.fees)
      if (fee.taxed && !fee.capitalised) taxedsigning += fee.amount;
    f.signingtaxbase = std::max<Cents>(0, f.capreduction - (in.tradecredit ? positive : 0) -
                                              f.taxrebates + taxedsigning);
  }
  f.signingtax = ratepart(f.signingtaxbase, in.taxrate, 100000);
  f.leasepayment = f.basepayment + f.paymenttax;
  f.leasetotal = f.leasepayment * std::max(0, in.leaseterm);
  // The first payment, with its tax, is due at signing and is also counted in leasetotal, so the
  // two must not simply be added.
  f.driveoff = f.leasepayment + in.cashdown + f.signingfees + f.signingtax + in.deposit;
  return f;
}

// The cash down at which the financed amount is exactly 0, never below 0.
Cents maxcashdown(const DealFigures& f) { return std::max<Cents>(0, f.cashprice - f.equity); }

std::string inputrefusal(const DealInputs& in, const DealFigures& f) {
  // cashprice is negative here, so adding it to the rebates gives the most they may be: rebates of
  // 600 against 500 leave -100, and the limit shown is 500.
  if (f.cashprice < 0)
    return "Rebates above the selling price, fees and tax: at most " + fmtmoney(f.rebates + f.cashprice);
  if (in.cashdown > 0 && f.financed < 0)
    return "Cash down above the cash price less the trade-in: at most " + fmtmoney(maxcashdown(f));
  return "";
}

// Input faults come first. A negative balance without cash down passes inputrefusal and is
// reported here as money due back.
std::string financerefusal(const DealInputs& in, const DealFigures& f) {
  if (std::string why = inputrefusal(in, f); !why.empty()) return why;
  if (f.financed < 0) return "Due back to the customer: " + fmtmoney(-f.financed);
  return "";
}

bool financepossible(const DealInputs& in, const DealFigures& f) { return financerefusal(in, f).empty(); }

// A cost equal to the residual is allowed and means no depreciation. A cost below 0 gets its own
// message, naming the gross cost as the limit.
std::string leaserefusal(const DealFigures& f) {
  if (f.adjcap >= f.residual) return "";
  if (f.adjcap < 0)
    return "Lease not possible: the reduction " + fmtmoney(f.capreduction) + " is above the capitalised cost " +
           fmtmoney(f.grosscap);
  return "Lease not possible: the reduction leaves " + fmtmoney(f.adjcap) + ", below the residual " +
         fmtmoney(f.residual);
}

bool leasepossible(const DealFigures& f) { return leaserefusal(f).empty(); }

namespace {

// Plain comparison also handles a negative char, for which the library's isdigit is undefined.
bool isdigit(char c) { return c >= '0' && c <= '9'; }

// Removes spaces only; the result points into the caller's text.
std::string_view strip(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

}  // namespace

// Returns cents and sets why only on refusal. A minus sign is refused like any other non-digit.
// Either side of the point may be missing: ".50" is 50 and "5." is 500.
std::optional<Cents> parsemoney(std::string_view text, std::string& why) {
  std::string_view t = strip(text);
  if (!t.empty() && t.front() == '$') t = strip(t.substr(1));
  const size_t dot = t.find('.');
  std::string_view whole = t.substr(0, dot);
  const std::string_view frac = dot == std::string_view::npos ? std::string_view{} : t.substr(dot + 1);
  const std::string bad = "Not an amount: type dollars and cents, e.g. 16,800.00";
  if (whole.empty() && frac.empty()) {
    why = bad;
    return std::nullopt;
  }
  // Thousands separators, when used, are one kind and stand every three digits.
  const size_t sep = whole.find_first_of(", ");
  std::string digits;
  if (sep != std::string_view::npos) {
    const char kind = whole[sep];
    if (sep == 0 || sep > 3) {
      why = bad;
      return std::nullopt;
    }
    for (size_t i = 0; i < whole.size(); ++i) {
      // Counting from the first separator, every fourth place must hold the same one. In "16,800"
      // sep is 2, so the next would stand at 6.
      const bool at = i >= sep && (i - sep) % 4 == 0;
      if (at ? whole[i] != kind : !isdigit(whole[i])) {
        why = bad;
        return std::nullopt;
      }
      if (!at) digits += whole[i];
    }
    // The last group must be full: "16,800" leaves 4 characters from the separator on, "16,80"
    // only 3.
    if ((whole.size() - sep) % 4 != 0) {
      why = bad;
      return std::nullopt;
    }
  } else {
    for (char c : whole)
      if (!isdigit(c)) {
        why = bad;
        return std::nullopt;
      }
    digits = whole;
  }
  for (char c : frac)
    if (!isdigit(c)) {
      why = bad;
      return std::nullopt;
    }
  if (frac.size() > 2) {
    why = "At most two decimals: an amount is in dollars and cents";
    return std::nullopt;
  }
  Cents v = 0;
  for (char c : digits) {
    v = v * 10 + (c - '0');
    // Stopping here keeps a long row of digits from overflowing; v stays above the limit, so the
    // test below still refuses it.
    if (v > maxmoney) break;
  }
  // Missing decimals count as 0, so "5.5" gives 550.
  for (size_t i = 0; i < 2; ++i) v = v * 10 + (i < frac.size() ? frac[i] - '0' : 0);
  if (v > maxmoney) {
    why = "Too large: at most " + fmtmoney(maxmoney);
    return std::nullopt;
  }
  return v;
}

// Returns the number scaled by 10^decimals: "7.25" with 3 decimals is 7250. One trailing "%" is
// allowed.
std::optional<int64_t> parsefixed(std::string_view text, int decimals, int64_t max, std::string& why) {
  std::string_view t = strip(text);
  if (!t.empty() && t.back() == '%') t = strip(t.substr(0, t.size() - 1));
  const size_t dot = t.find('.');
  const std::string_view whole = t.substr(0, dot);
  const std::string_view frac = dot == std::string_view::npos ? std::string_view{} : t.substr(dot + 1);
  bool ok = !(whole.empty() && frac.empty());
  for (char c : whole) ok = ok && isdigit(c);
  for (char c : frac) ok = ok && isdigit(c);
  if (!ok) {
    why = "Not a number: type digits and a decimal point";
    return std::nullopt;
  }
  if (frac.size() > static_cast<size_t>(decimals)) {
    why = decimals ? strprintf("At most %d decimals here", decimals) : "A whole number here";
    return std::nullopt;
  }
  int64_t v = 0;
  for (char c : whole) {
    v = v * 10 + (c - '0');
    if (v > max) break;
  }
  // Scaling stops once v passes max, which prevents overflow and still ends in the refusal below.
  for (int i = 0; i < decimals && v <= max; ++i)
    v = v * 10 + (static_cast<size_t>(i) < frac.size() ? frac[static_cast<size_t>(i)] - '0' : 0);
  if (v > max) {
    why = "Too large: at most " + fmtfixed(max, decimals);
    return std::nullopt;
  }
  return v;
}

std::string jointerms(const std::vector<int>& terms) {
  std::string s;
  for (int t : terms) s += (s.empty() ? "" : " ") + std::to_string(t);
  return s;
}

// out is written only when the whole text is accepted. Order and repeats are kept, and runs of
// blanks and commas count as one separator.
bool parseterms(const std::string& text, std::vector<int>& out, std::string& why) {
  std::vector<int> terms;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == ',') {
      ++i;
      continue;
    }
    size_t j = text.find_first_of(" ,", i);
    if (j == std::string::npos) j = text.size();
    auto v = parsefixed(text.substr(i, j - i), 0, maxterm, why);
    if (!v || *v == 0) {
      // Replaces the text parsefixed left in why, and covers 0, which parsefixed accepts.
      why = "Terms are months from 1 to " + std::to_string(maxterm) + ", e.g. 36 48 60";
      return false;
    }
    terms.push_back(static_cast<int>(*v));
    i = j;
  }
  if (terms.empty() || terms.size() > maxdealterms) {
    why = "Between 1 and " + std::to_string(maxdealterms) + " terms, e.g. 36 48 60";
    return false;
  }
  out = terms;
  return true;
}

std::string fmtmoney(Cents c, char sep) {
  const bool neg = c < 0;
  // Through unsigned: the most negative amount has no positive twin.
  uint64_t u = neg ? 0 - static_cast<uint64_t>(c) : static_cast<uint64_t>(c);
  std::string digits = std::to_string(u / 100);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes wherever a multiple of three digits remains: 1234567 gets one before the 2
    // and one before the 5. A sep of 0 leaves them out.
    if (sep && i && (digits.size() - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  std::string r = neg ? "-" : "";
  r += out;
  r += strprintf(".%02u", static_cast<unsigned>(u % 100));
  return r;
}

std::string fmtfixed(int64_t v, int decimals) {
  const bool neg = v < 0;
  uint64_t u = neg ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  std::string s = std::to_string(u / scale);
  if (decimals) {
    std::string frac = std::to_string(u % scale);
    s += '.';
    // Restores the leading zeros that to_string drops: 1250 with 6 decimals has the fraction
    // "1250" and becomes 0.001250.
    s.append(static_cast<size_t>(decimals) - frac.size(), '0');
    s += frac;
  }
  // Added last, since the whole part of -0.05 is 0 and carries no sign.
  if (neg) s.insert(s.begin(), '-');
  return s;
}
