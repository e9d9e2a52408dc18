// The deal over a quote: finance and lease figures in whole cents. Pure arithmetic and the
// reading and writing of its numbers; no drawing, no files.
//
// Every figure is rounded half away from zero to the cent, and a figure built on another uses
// the rounded value, as a contract does. Rates are kept as integers of a fixed scale:
//   tax rate      thousandths of a percent   6.25 %   -> 6250
//   APR           hundredths of a percent    5.90 %   -> 590
//   residual      hundredths of a percent    58 %     -> 5800
//   money factor  millionths                 0.00250  -> 2500 (or from an APR: APR / 2400)
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Cents = int64_t;

inline constexpr size_t maxdealfees = 6;       // fees a deal carries
inline constexpr size_t maxrebates = 4;        // rebates and incentives a deal carries
inline constexpr size_t maxdealterms = 6;      // finance terms shown (the screen's grid has rows for six)
inline constexpr size_t maxresiduals = 12;     // lease terms with a residual of their own
inline constexpr size_t dealnamelen = 24;      // a fee's or rebate's name
inline constexpr int maxterm = 120;            // months, finance or lease
inline constexpr Cents maxmoney = 9999999999;  // 99,999,999.99: the widest amount typed
inline constexpr int maxtaxrate = 99999;       // 99.999 %
inline constexpr int maxapr = 9999;            // 99.99 %
inline constexpr int maxmf = 99999;            // 0.099999

struct DealFee {
  std::string name;
  Cents amount = 0;
  bool taxed = false;
  bool capitalised = false;  // lease: rolled into the capitalised cost, else paid at signing
  friend bool operator==(const DealFee&, const DealFee&) = default;
};

struct DealRebate {
  std::string name;
  Cents amount = 0;
  bool reducestax = false;  // comes off the taxed amount (the dealership's rule by default)
  friend bool operator==(const DealRebate&, const DealRebate&) = default;
};

struct LeaseResidual {
  int term = 0;     // months
  int percent = 0;  // hundredths of a percent of the list total
};

enum class LeaseTax : char {
  payment = 'p',  // the rate on each payment, and on the reduction at signing
  upfront = 'u',  // the rate on the taxable price, all of it due at signing
};

// The dealership's defaults, from the configuration; an empty one is all zeros.
struct DealSetup {
  int taxrate = 0;            // thousandths of a percent
  bool tradecredit = true;    // a trade-in's allowance comes off the taxed amount
  bool rebatecredit = false;  // rebates come off the taxed amount
  std::vector<DealFee> fees;
  std::vector<std::string> rebates;  // names offered, each starting at 0.00
  int apr = 0;                       // finance, hundredths of a percent
  std::vector<int> terms = {36, 48, 60, 72, 84};
  std::array<Cents, 3> downs = {200000, 300000, 500000};  // the payment box's columns
  int leaseterm = 36;
  std::vector<LeaseResidual> residuals;
  int moneyfactor = 0;          // millionths; used when leaseapr is not set
  std::optional<int> leaseapr;  // lease money factor from this APR (hundredths) / 2400
  Cents acqfee = 0;
  bool acqcapitalised = true;
  Cents deposit = 0;
  LeaseTax leasetax = LeaseTax::payment;
  bool configured = false;  // any deal line was read
};

// Everything the deal screen lets the salesperson change, and what the quote fixes.
struct DealInputs {
  Cents listtotal = 0;     // the quote's list total (style, options, shipping)
  Cents invoicetotal = 0;  // the quote's invoice total, for the dealer's margin
  Cents price = 0;         // selling price
  std::vector<DealRebate> rebates;
  Cents tradeallow = 0, tradepayoff = 0;
  Cents cashdown = 0;
  std::vector<DealFee> fees;
  int taxrate = 0;
  bool tradecredit = true;
  int apr = 0;
  std::vector<int> terms;
  std::array<Cents, 3> downs{};
  int leaseterm = 36;
  int residual = 0;     // hundredths of a percent, for leaseterm
  int moneyfactor = 0;  // millionths, when leaseapr is not set
  std::optional<int> leaseapr;
  Cents acqfee = 0;
  bool acqcapitalised = true;
  Cents deposit = 0;
  LeaseTax leasetax = LeaseTax::payment;
  // The discount outgrew a list total that fell: the selling price stays at 0.00 until one is
  // typed. Not saved: the saved price is the 0.00 shown.
  bool priceheld = false;
  friend bool operator==(const DealInputs&, const DealInputs&) = default;
};

struct LoanFigures {
  int term = 0;
  Cents payment = 0;  // monthly
  Cents total = 0;    // term x payment
  Cents charge = 0;   // total - amount financed
};

struct DealFigures {
  Cents discount = 0;    // list total - selling price
  Cents margin = 0;      // selling price - invoice total
  Cents rebates = 0;     // all rebates
  Cents taxrebates = 0;  // the rebates that reduce the taxed amount
  Cents equity = 0;      // trade allowance - payoff; negative is owed on the trade
  Cents fees = 0;        // all fees
  Cents taxedfees = 0;
  Cents taxable = 0;  // never below 0
  Cents tax = 0;
  Cents cashprice = 0;                    // out the door
  Cents financed = 0;                     // amount financed
  std::vector<LoanFigures> loans;         // one per term, at the cash down typed
  std::array<Cents, 3> boxfinanced{};     // amount financed at each of the box's downs
  std::vector<std::array<Cents, 3>> box;  // payment per term and box down
  // Lease
  Cents capfees = 0;      // fees rolled into the capitalised cost (with the acquisition fee)
  Cents signingfees = 0;  // fees paid at signing (with the acquisition fee when not rolled in)
  Cents grosscap = 0;
  Cents capreduction = 0;
  Cents adjcap = 0;
  Cents residual = 0;
  Cents depreciation = 0;  // per month
  Cents rent = 0;          // per month
  Cents basepayment = 0;
  Cents paymenttax = 0;    // per month
  Cents leasepayment = 0;  // with tax
  Cents leasetotal = 0;    // leasepayment x term
  Cents signingtaxbase = 0;
  Cents signingtax = 0;
  Cents driveoff = 0;
};

// a / b rounded half away from zero to a whole number; b > 0.
int64_t divround(int64_t a, int64_t b);
// A x rate / scale rounded to the cent (e.g. tax: rate in thousandths of a percent, scale 100000).
Cents ratepart(Cents amount, int64_t rate, int64_t scale);
// Monthly payment on amount financed a over n months at an APR in hundredths of a percent, to
// the cent exactly; 0 when nothing is financed.
Cents loanpayment(Cents a, int apr, int n);
// A lease APR's money factor is the APR / 2400.
inline constexpr int aprpermf = 2400;
// The money factor as a fraction: {numerator, denominator}.
std::array<int64_t, 2> moneyfactor(const DealInputs& in);
// The money factor with every place it needs: as typed "0.002500", from an APR "0.00250000".
std::string mffactortext(const DealInputs& in);
// The APR of the money factor with every place it needs: as typed "6.00", from a factor
// (x 2400) "6.00" or "6.0024".
std::string mfaprtext(const DealInputs& in);
// The money factor as it stands: the factor typed ("0.002500") or its APR ("6.00 % / 2400").
std::string mftext(const DealInputs& in);
// The residual % the setup gives a lease term: the term's own, else the nearest shorter one,
// else the nearest longer one; 0 when none is set.
int residualfor(const DealSetup& setup, int term);

// A new deal for a quote: the setup's defaults, the selling price at list.
DealInputs startdeal(const DealSetup& setup, Cents listtotal, Cents invoicetotal);
DealFigures figuredeal(const DealInputs& in);
// The deal over the quote's totals as they are now: the discount agreed stays, so the selling
// price moves with the list total when options are added or removed; never below 0.00 (then
// held there, priceheld set).
void rebasedeal(DealInputs& in, Cents listtotal, Cents invoicetotal);
// What the deal screen says when rebasedeal held the price.
inline constexpr const char* priceheldnote = "The discount no longer fits the list total: the selling price stays 0.00";

// What a deal cannot be, for the screen, the sheet, the copy, comparisons and the checker alike.
// The most cash down: the cash price less the trade's equity, never below 0.
Cents maxcashdown(const DealFigures& f);
// Why an input just typed is refused ("" when it stands): rebates above the price, fees and tax;
// a cash down above maxcashdown.
std::string inputrefusal(const DealInputs& in, const DealFigures& f);
// Why no finance payment stands ("" when they do): inputrefusal, else the trade's equity above
// the cash price, "Due back to the customer: X".
std::string financerefusal(const DealInputs& in, const DealFigures& f);
bool financepossible(const DealInputs& in, const DealFigures& f);
// Why the lease is none ("" when it stands): the adjusted capitalised cost below the residual.
std::string leaserefusal(const DealFigures& f);
bool leasepossible(const DealFigures& f);

// Reading what is typed. Each gives the value or sets why (the message to show) and gives
// nothing: a text that is no number is never read as 0.
// Dollars and cents: "16800", "16,800.00", "16 800.5"; at most two decimals, no sign.
std::optional<Cents> parsemoney(std::string_view text, std::string& why);
// A non-negative decimal of at most `decimals` places, as an integer of that scale, at most max.
std::optional<int64_t> parsefixed(std::string_view text, int decimals, int64_t max, std::string& why);
// Finance terms in months, "36 48 60", commas allowed between: 1 to maxdealterms of them, each
// 1 to maxterm. False, with why, when the text is not that; out is then left as it was.
bool parseterms(const std::string& text, std::vector<int>& out, std::string& why);
// The terms as parseterms reads them and the deal screen shows them: "36 48 60".
std::string jointerms(const std::vector<int>& terms);

// "16,800.00" (sep ','), "16 800.00" (sep ' '); a minus sign before a negative amount.
std::string fmtmoney(Cents c, char sep = ',');
// An integer of a fixed scale with all its places: fmtfixed(6250, 3) "6.250".
std::string fmtfixed(int64_t v, int decimals);

// Every input and figure as name/value pairs, in the order a printout and a script list them:
// the named rows of dealrows (deal/dealrows.h), where the listing is made.
std::vector<std::pair<std::string, std::string>> dealfigurelines(const DealInputs& in,
                                                                 const DealFigures& f);
