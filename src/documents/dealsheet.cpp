// The deal in words and the printed deal sheet.
#include "documents/dealsheet.h"

#include <algorithm>

#include "platform/strprintf.h"

namespace {

constexpr size_t sheetwidth = 78, half = 38;

std::string money(Cents c) { return fmtmoney(c); }

// The label, then the value ending at width; a long label gives way to the value.
std::string row(const std::string& label, const std::string& value, size_t width) {
  if (value.size() + 1 >= width) return value;
  const size_t room = width - value.size() - 1;
  std::string l = fitwords(label, room);
  return l + std::string(width - l.size() - value.size(), ' ') + value;
}

std::string yesno(bool b, const char* yes, const char* no) { return b ? yes : no; }

}  // namespace

std::string fitwords(std::string text, size_t room) {
  while (text.size() > room) {
    size_t cut = 0;
    for (const char* sep : {", ", " - ", " + ", " less "}) {
      const size_t at = text.rfind(sep);
      if (at != std::string::npos && at > cut) cut = at;
    }
    if (cut == 0) cut = text.rfind(' ', room);
    if (cut == std::string::npos || cut == 0) return text.substr(0, room);
    text.erase(cut);
  }
  return text;
}

std::vector<std::string> wrapwords(const std::string& text, size_t width) {
  std::vector<std::string> out;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    const size_t sp = text.find(' ', i);
    std::string word = text.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
    i = sp == std::string::npos ? text.size() : sp + 1;
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word.substr(0, width);
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

std::string mftext(const DealInputs& in) {
  if (in.leaseapr) return fmtfixed(*in.leaseapr, 2) + " % / 2400";
  return fmtfixed(in.moneyfactor, 6);
}

std::vector<DealLine> financelines(const DealInputs& in, const DealFigures& f) {
  std::vector<DealLine> out = {{"Tax " + fmtfixed(in.taxrate, 3) + " % on " + money(f.taxable), money(f.tax)}};
  if (f.cashprice >= 0)
    out.push_back({"Cash price: fees " + money(f.fees) + ", rebates " + money(f.rebates), money(f.cashprice)});
  if (const std::string why = financerefusal(in, f); !why.empty())
    out.push_back({why, ""});
  else
    out.push_back({"Financed: down " + money(in.cashdown) + ", trade " + money(f.equity), money(f.financed)});
  return out;
}

std::vector<DealLine> leaselines(const DealInputs& in, const DealFigures& f) {
  if (const std::string why = leaserefusal(f); !why.empty()) return {{why, ""}};
  return {
      {strprintf("Lease %d mo: ", in.leaseterm) + money(f.grosscap) + " less " + money(f.capreduction),
       money(f.adjcap)},
      {"Residual " + fmtfixed(in.residual, 2) + " % of " + money(in.listtotal), money(f.residual)},
      {"Depreciation " + money(f.depreciation) + " + rent " + money(f.rent), money(f.basepayment)},
      {"Payment with tax " + fmtfixed(in.taxrate, 3) + " % " + money(f.paymenttax), money(f.leasepayment)},
      {"Drive-off: fees " + money(f.signingfees) + ", tax " + money(f.signingtax), money(f.driveoff)},
  };
}

std::string dealsheet(const std::vector<std::string>& vehicle, const DealInputs& in, const DealFigures& f) {
  std::string out = "\n\n" + std::string(33, ' ') + "DEAL SHEET\n\n";
  for (const std::string& v : vehicle) out += v.substr(0, sheetwidth) + "\n";
  auto line = [&](const std::string& label, const std::string& value) { out += row(label, value, sheetwidth) + "\n"; };
  line("List total", money(in.listtotal));
  line("Selling price", money(in.price));
  line("Discount from list", money(f.discount));
  for (const DealRebate& r : in.rebates)
    line("Rebate: " + r.name + yesno(r.reducestax, " (off the taxed amount)", " (not off the taxed amount)"),
         money(r.amount));
  line("Trade-in allowance", money(in.tradeallow));
  line("Trade-in payoff", money(in.tradepayoff));
  line(f.equity < 0 ? "Trade equity (owed, carried into the amount financed)" : "Trade equity", money(f.equity));
  line("Cash down", money(in.cashdown));
  for (const DealFee& fee : in.fees)
    line("Fee: " + fee.name + yesno(fee.taxed, " (taxed", " (not taxed") +
             yesno(fee.capitalised, "; lease: capitalised)", "; lease: paid at signing)"),
         money(fee.amount));
  line("Taxable: price + taxed fees " + money(f.taxedfees) + " - trade " +
           money(in.tradecredit ? in.tradeallow : 0) + " - rebates " + money(f.taxrebates),
       money(f.taxable));
  line("Tax " + fmtfixed(in.taxrate, 3) + " % on " + money(f.taxable) +
           yesno(in.tradecredit, " (trade-in credit)", " (no trade-in credit)"),
       money(f.tax));
  const std::string nofinance = financerefusal(in, f);
  if (f.cashprice >= 0)
    line("Cash price (out the door): price + fees + tax - rebates", money(f.cashprice));
  else
    out += nofinance + "\n";
  out += "\n";

  std::vector<std::string> fin, lease;
  auto fl = [&](const std::string& label, const std::string& value) { fin.push_back(row(label, value, half)); };
  auto ll = [&](const std::string& label, const std::string& value) { lease.push_back(row(label, value, half)); };
  fin.push_back("FINANCE");
  fl("APR", fmtfixed(in.apr, 2) + " %");
  if (!nofinance.empty()) {
    // No payment: the reason stands where the amount financed and the payments would.
    for (const std::string& w : wrapwords(nofinance, half)) fin.push_back(w);
  } else {
    fl("Amount financed", money(f.financed));
    fin.push_back(fitwords("less " + money(in.cashdown) + " down, " + money(f.equity) + " trade", half));
    fin.push_back("");
    fin.push_back(strprintf("%-6s%10s%11s%11s", "Months", "Payment", "Total", "Charge"));
    for (const LoanFigures& l : f.loans)
      fin.push_back(strprintf("%6d%10s%11s%11s", l.term, money(l.payment).c_str(), money(l.total).c_str(),
                              money(l.charge).c_str()));
    fin.push_back("");
    fin.push_back("Payment with down payment of");
    fin.push_back(strprintf("%-6s%10s%11s%11s", "Months", money(in.downs[0]).c_str(), money(in.downs[1]).c_str(),
                            money(in.downs[2]).c_str()));
    for (size_t t = 0; t < f.box.size(); ++t)
      fin.push_back(strprintf("%6d%10s%11s%11s", in.terms[t], money(f.box[t][0]).c_str(), money(f.box[t][1]).c_str(),
                              money(f.box[t][2]).c_str()));
  }

  lease.push_back("LEASE");
  ll("Term", strprintf("%d months", in.leaseterm));
  ll("Residual " + fmtfixed(in.residual, 2) + " % of list", money(f.residual));
  ll("Money factor", mftext(in));
  if (const std::string why = leaserefusal(f); !why.empty()) {
    for (const std::string& w : wrapwords(why, half)) lease.push_back(w);
  } else {
    ll("Gross capitalised cost", money(f.grosscap));
    ll("Capitalised cost reduction", money(f.capreduction));
    ll("Adjusted capitalised cost", money(f.adjcap));
    ll(strprintf("Depreciation / %d", std::max(1, in.leaseterm)), money(f.depreciation));
    ll("Rent charge", money(f.rent));
    ll("Base payment", money(f.basepayment));
    ll("Tax " + fmtfixed(in.taxrate, 3) + " % on " + money(f.basepayment), money(f.paymenttax));
    ll("Monthly payment", money(f.leasepayment));
    ll("Fees at signing", money(f.signingfees));
    ll("Tax at signing on " + money(f.signingtaxbase), money(f.signingtax));
    ll("Security deposit", money(in.deposit));
    ll("Drive-off", money(f.driveoff));
    ll(in.leasetax == LeaseTax::upfront ? "(tax on the price, up front)" : "(tax on each payment)", "");
  }

  for (size_t k = 0; k < std::max(fin.size(), lease.size()); ++k) {
    std::string l = k < fin.size() ? fin[k] : "";
    if (k < lease.size()) {
      l.resize(half + 2, ' ');
      l += lease[k];
    }
    while (!l.empty() && l.back() == ' ') l.pop_back();
    out += l + "\n";
  }
  out += "\f";
  return out;
}
