// The printed deal sheet, and the fitting of a figure's words into the room it has.
#include "documents/dealsheet.h"

#include <algorithm>

#include "platform/strprintf.h"

namespace {

// Two halves of 38 with the two blanks between them make the 78 columns, so a change to one number
// needs the other.
constexpr size_t sheetwidth = 78, half = 38;

std::string money(Cents c) { return fmtmoney(c); }

// The label, then the value ending at width; a long label gives way to the value.
std::string row(const std::string& label, const std::string& value, size_t width) {
  // Keeps the subtraction below from wrapping under zero. The value comes back whole, even where
  // it is wider than width.
  if (value.size() + 1 >= width) return value;
  // One column is held back so that at least one blank parts label and value: a 9-character value
  // in a half leaves 28 for the label.
  const size_t room = width - value.size() - 1;
  std::string l = fitwords(label, room);
  return l + std::string(width - l.size() - value.size(), ' ') + value;
}

}  // namespace

// Each pass drops the text from its last separator on, so whole phrases go before words are
// broken. With room 8, "Fee, title - long" becomes "Fee, title", still 10 long, then "Fee".
std::string fitwords(std::string text, size_t room) {
  while (text.size() > room) {
    size_t cut = 0;
    for (const char* sep : {", ", " - ", " + ", " less "}) {
      const size_t at = text.rfind(sep);
      if (at != std::string::npos && at > cut) cut = at;
    }
    // No separator is left: cut at the last blank that leaves at most room characters, or in
    // mid-word when there is none.
    if (cut == 0) cut = text.rfind(' ', room);
    if (cut == std::string::npos || cut == 0) return text.substr(0, room);
    text.erase(cut);
  }
  return text;
}

// Fills lines greedily. Runs of blanks collapse to one, a word longer than width keeps only its
// first width characters, and empty text gives no lines.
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

// Prices run down the full width first. Finance and lease are then built as separate lists of
// lines and joined side by side at the end, since neither length is known beforehand.
std::string dealsheet(const std::vector<std::string>& vehicle, const DealInputs& in, const DealFigures& f,
                      const SheetHead& head) {
  const DealRows t = dealrows(in, f);
  std::string out = "\n\n" + std::string(33, ' ') + "DEAL SHEET\n";
  if (!head.dealer.empty()) {
    // Cut before centring, as the unsigned subtraction below would wrap for a longer name.
    const std::string d = head.dealer.substr(0, sheetwidth);
    out += std::string((sheetwidth - d.size()) / 2, ' ') + d + "\n";
  }
  out += "\n";
  auto headline = [&](const std::string& left, const std::string& right) {
    if (left.empty() && right.empty()) return;
    std::string l = row(left, right, sheetwidth);
    while (!l.empty() && l.back() == ' ') l.pop_back();
    out += l + "\n";
  };
  headline(head.quote, head.date.empty() ? "" : "Date: " + head.date);
  headline(head.customer.empty() ? "" : "Customer: " + head.customer,
           head.salesperson.empty() ? "" : "Salesperson: " + head.salesperson);
  if (!head.quote.empty() || !head.date.empty() || !head.customer.empty() || !head.salesperson.empty()) out += "\n";
  for (const std::string& v : vehicle) out += v.substr(0, sheetwidth) + "\n";
  // Reads the amount unchecked, as lr does below, so it is only for rows that carry one. The cash
  // price is tested with stands() first.
  auto line = [&](const DealRow& r) { out += row(r.desk, money(*r.cents), sheetwidth) + "\n"; };
  // These single rows print even at zero, where copydeal leaves some of them off.
  for (DealFig id : {DealFig::listtotal, DealFig::price, DealFig::discount}) line(t.at(id));
  for (const DealRow* r : t.all(DealFig::rebate)) line(*r);
  for (DealFig id : {DealFig::tradeallow, DealFig::tradepayoff, DealFig::equity, DealFig::cashdown}) line(t.at(id));
  for (const DealRow* r : t.all(DealFig::fee)) line(*r);
  line(t.at(DealFig::taxable));
  line(t.at(DealFig::tax));
  if (const DealRow& cash = t.at(DealFig::cashprice); cash.stands())
    line(cash);
  else
    out += cash.instead + "\n";
  out += "\n";

  std::vector<std::string> fin, lease;
  auto fl = [&](const std::string& label, const std::string& value) { fin.push_back(row(label, value, half)); };
  auto ll = [&](const std::string& label, const std::string& value) { lease.push_back(row(label, value, half)); };
  auto lr = [&](DealFig id) { ll(t.at(id).desk, money(*t.at(id).cents)); };
  fin.push_back("FINANCE");
  fl(t.at(DealFig::apr).desk, t.at(DealFig::apr).text + " %");
  if (!t.nofinance.empty()) {
    // No payment: the reason stands where the amount financed and the payments would.
    for (const std::string& w : wrapwords(t.nofinance, half)) fin.push_back(w);
  } else {
    fl(t.at(DealFig::financed).desk, money(*t.at(DealFig::financed).cents));
    // When the line is too long, fitwords cuts at the comma before the trade amount, so the down
    // payment stays.
    fin.push_back(fitwords("less " + money(*t.at(DealFig::cashdown).cents) + " down, " +
                               money(*t.at(DealFig::equity).cents) + " trade",
                           half));
    fin.push_back("");
    // 6 + 10 + 11 + 11 fills the half exactly; the rows below use the same widths to stay under
    // these headings.
    fin.push_back(strprintf("%-6s%10s%11s%11s", "Months", "Payment", "Total", "Charge"));
    for (const DealRow* p : t.all(DealFig::payment))
      fin.push_back(strprintf("%6d%10s%11s%11s", p->term, money(*p->cents).c_str(),
                              money(*t.at(DealFig::totalpaid, p->index).cents).c_str(),
                              money(*t.at(DealFig::charge, p->index).cents).c_str()));
    fin.push_back("");
    fin.push_back("Payment with down payment of");
    std::string downs[3];
    for (int d = 0; d < 3; ++d) downs[d] = money(*t.at(DealFig::boxdown, d).cents);
    fin.push_back(strprintf("%-6s%10s%11s%11s", "Months", downs[0].c_str(), downs[1].c_str(), downs[2].c_str()));
    for (const DealRow* p : t.all(DealFig::payment)) {
      std::string pay[3];
      for (int d = 0; d < 3; ++d) {
        // Looked up by term and by down payment, with d in the order of the headings above.
        const DealRow& b = t.at(DealFig::boxpayment, p->index, d);
        pay[d] = b.stands() ? money(*b.cents) : "none";
      }
      fin.push_back(strprintf("%6d%10s%11s%11s", p->term, pay[0].c_str(), pay[1].c_str(), pay[2].c_str()));
    }
  }

  lease.push_back("LEASE");
  ll(t.at(DealFig::leaseterm).desk, t.at(DealFig::leaseterm).text + " months");
  // The residual is the list's share whether or not a lease stands on it.
  lr(DealFig::residual);
  ll(t.at(DealFig::moneyfactor).desk, mftext(in));
  if (!t.nolease.empty()) {
    for (const std::string& w : wrapwords(t.nolease, half)) lease.push_back(w);
  } else {
    for (DealFig id : {DealFig::grosscap, DealFig::capreduction, DealFig::adjcap, DealFig::depreciation, DealFig::rent,
                       DealFig::basepayment, DealFig::paymenttax, DealFig::leasepayment, DealFig::signingfees,
                       DealFig::signingtax, DealFig::deposit, DealFig::driveoff})
      lr(id);
    // Words only: this row is printed without an amount.
    ll(t.at(DealFig::leasetax).desk, "");
  }
  for (size_t k = 0; k < std::max(fin.size(), lease.size()); ++k) {
    std::string l = k < fin.size() ? fin[k] : "";
    if (k < lease.size()) {
      // Pads the finance side to 40 columns, even when it has run out of lines, so every lease
      // line starts in the same column.
      l.resize(half + 2, ' ');
      l += lease[k];
    }
    while (!l.empty() && l.back() == ' ') l.pop_back();
    out += l + "\n";
  }
  out += "\f";
  return out;
}
