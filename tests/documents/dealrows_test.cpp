// The deal's rows: the sheet, the customer's copy, the comparison and the listing show the
// table's figures in the table's words, and what it keeps for the desk never reaches the copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../catalogue/readers_rig.h"
#include "deal/dealrows.h"
#include "documents/compare.h"
#include "documents/customercopy.h"
#include "documents/dealsheet.h"
#include "rules/enginescript.h"

namespace {

const char block[] = ">HTarn Tern 1994\n>S\nT2;O;15500;17310;Tern coupe\n>O\nMATS;O;60;75;Floor mats\n";

struct Model : rig::Loaded {
  Model() {
    load(block);
    *ps.base2 = *ps.base;
    SilentUI ui;
    playsession(*ps.base, ui, 0, {});  // the copy's quote: the coupe chosen
  }
};

// The worked example's dealership over the Tern's 17,310.00 list (invoice 12,345.67, so the
// margin is a figure no other shares).
DealInputs example() {
  DealSetup s;
  s.taxrate = 6250;
  s.fees = {{"Documentation fee", 15000, true, true}, {"Title and registration", 7500, false, false}};
  s.rebates = {"Manufacturer rebate"};
  s.apr = 590;
  s.terms = {36, 60};
  s.residuals = {{36, 5800}};
  s.moneyfactor = 2500;
  s.acqfee = 69500;
  s.deposit = 35000;
  DealInputs in = startdeal(s, 1731000, 1234567);
  in.price = 1680000;
  in.rebates[0].amount = 50000;
  return in;
}

// Finance: trade 5,000.00 and 3,000.00 down, too much for the lease. Lease: 1,000.00 down.
// No residual: a lease the desk works out and no customer is offered.
struct Case {
  const char* what;
  DealInputs in;
};
std::vector<Case> cases() {
  DealInputs finance = example(), lease = example(), bare = example();
  finance.tradeallow = 500000;
  finance.cashdown = 300000;
  lease.cashdown = 100000;
  bare.cashdown = 100000;
  bare.residual = 0;
  return {{"finance", finance}, {"lease", lease}, {"no residual", bare}};
}

std::vector<std::string> linesof(const std::string& t) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < t.size()) {
    const size_t nl = std::min(t.find('\n', at), t.size());
    out.push_back(t.substr(at, nl - at));
    at = nl + 1;
  }
  return out;
}

bool islease(DealFig id) { return id >= DealFig::leaseterm && id <= DealFig::firstpayment; }

// A line holding a, and b after it.
bool onaline(const std::string& t, const std::string& a, const std::string& b) {
  for (const std::string& l : linesof(t))
    if (const size_t i = l.find(a); i != std::string::npos && l.find(b, i + a.size()) != std::string::npos) return true;
  return false;
}

TEST(DealRows, EveryRenderingShowsTheTablesFigureInItsWords) {
  Model m;
  for (const Case& c : cases()) {
    const DealFigures f = figuredeal(c.in);
    const DealRows t = dealrows(c.in, f);
    ASSERT_EQ(t.nofinance, "") << c.what;
    EXPECT_EQ(t.nolease.empty(), std::string(c.what) != "finance") << c.what;

    const std::string sheet = dealsheet({"Tarn Tern"}, c.in, f);
    const auto listing = dealfigurelines(c.in, f);
    for (const DealRow& r : t.rows) {
      if (!r.stands()) continue;
      // What the desk words rest on may give way on a half-width column; their start never
      // does. The lease's lines stand with the lease.
      if (!r.desk.empty() && r.cents && (t.nolease.empty() || !islease(r.id))) {
        EXPECT_TRUE(onaline(sheet, r.desk.substr(0, 14), fmtmoney(*r.cents))) << c.what << ": " << r.desk << "\n"
                                                                              << sheet;
      }
      const std::pair<std::string, std::string> l{r.name, r.cents ? fmtmoney(*r.cents, 0) : r.text};
      if (!r.name.empty()) {
        EXPECT_NE(std::find(listing.begin(), listing.end(), l), listing.end()) << r.name;
      }
    }
    for (const DealRow* p : t.all(DealFig::payment))
      EXPECT_TRUE(onaline(sheet, fmtmoney(*p->cents), fmtmoney(*t.at(DealFig::charge, p->index).cents))) << p->term;
    if (!t.nolease.empty()) {
      EXPECT_NE(sheet.find(t.nolease.substr(0, 20)), std::string::npos) << sheet;
      EXPECT_EQ(sheet.find(t.at(DealFig::leasepayment).desk), std::string::npos) << sheet;
    }

    // The comparison: the quote's own totals are the example's list, so its figures are these.
    const CompareTable cmp = comparestyles(m.ps, 0, {}, {}, &c.in).table;
    std::vector<const DealRow*> cells = t.all(DealFig::payment);
    cells.insert(cells.begin(), &t.at(DealFig::cashprice));
    cells.push_back(&t.at(DealFig::leasepayment));
    for (const DealRow* r : cells) {
      const auto it = std::find_if(cmp.foot.begin(), cmp.foot.end(), [&](const CompareRow& x) { return x.label == r->cell; });
      ASSERT_NE(it, cmp.foot.end()) << r->cell;
      const std::string cell = it->cells[0].substr(it->cells[0].find_first_not_of(' '));
      EXPECT_EQ(cell, r->stands() ? fmtmoney(*r->cents) : r->brief) << c.what << ": " << r->cell;
    }

    // The copy: each line a customer row's words and amount (what is handed over, taken off).
    const CopyDeal cd = copydeal(c.in, f);
    const std::string copy = copytext(customercopy(m.ps, *m.ps.base, Config{}, CopyFacts{}, &cd));
    for (const DealRow& r : t.rows) {
      if (r.customer.empty() || !r.cents || *r.cents == 0 || !r.stands()) continue;
      const bool onit = onaline(copy, "  " + r.customer, " " + fmtmoney(*r.cents)) ||
                        onaline(copy, "  " + r.customer, " " + fmtmoney(-*r.cents));
      // A customer's row is there, the lease's with the lease; a desk row never.
      const bool there = r.customerok && (t.nolease.empty() || !islease(r.id));
      EXPECT_EQ(onit, there) << c.what << ": " << r.customer << "\n"
                             << copy;
    }
  }
}

TEST(DealRows, NoRowKeptForTheDeskReachesTheCustomersCopy) {
  Model m;
  for (const Case& c : cases()) {
    const DealFigures f = figuredeal(c.in);
    const DealRows t = dealrows(c.in, f);
    const bool offered = std::string(c.what) != "no residual";
    for (const DealRow& r : t.rows) {
      EXPECT_EQ(t.forcustomer(r.id, r.index) != nullptr, r.customerok) << r.name;
      const bool desk = r.id == DealFig::invoicetotal || r.id == DealFig::margin;
      EXPECT_EQ(r.customerok, !desk && (offered || !islease(r.id))) << c.what << ": " << r.name;
    }
    // Every amount on the copy's deal is a row a customer may see, in its words, at its amount
    // (or taken off); a number of payments is a term's.
    const CopyDeal cd = copydeal(c.in, f);
    for (const auto* v : {&cd.price, &cd.finance, &cd.lease})
      for (const CopyLine& i : *v) {
        const bool fromtable = std::any_of(t.rows.begin(), t.rows.end(), [&](const DealRow& r) {
          if (!r.customerok) return false;
          if (i.kind == CopyLine::Kind::note)
            return i.value == (r.id == DealFig::payment ? std::to_string(r.term) : r.text) &&
                   (r.customer == i.label || r.id == DealFig::payment);
          return r.customer == i.label && r.cents && (*r.cents == i.cents || -*r.cents == i.cents);
        });
        EXPECT_TRUE(fromtable) << c.what << ": " << i.label;
      }
    const std::string copy = copytext(customercopy(m.ps, *m.ps.base, Config{}, CopyFacts{}, &cd));
    for (const std::string& no : {fmtmoney(f.margin), fmtmoney(c.in.invoicetotal), std::string("Margin")})
      EXPECT_EQ(copy.find(no), std::string::npos) << c.what << ": " << no;
    // The desk still works the lease out; the customer is not offered it.
    EXPECT_EQ(copy.find("LEASE") != std::string::npos, offered) << c.what;
    if (!offered) {
      EXPECT_NE(dealsheet({}, c.in, f).find("Monthly payment"), std::string::npos);
      EXPECT_TRUE(t.at(DealFig::leasepayment).stands());
    }
  }
}

// The sheet is headed as the copy is: two sheets printed one after the other are told apart.
TEST(DealSheet, IsHeadedAsTheCopyIs) {
  const DealInputs in = example();
  const DealFigures f = figuredeal(in);
  const SheetHead head{.dealer = "Harbour Motors", .quote = "Quote 3, version 2", .date = "2027-01-25", .customer = "Dana Smith", .salesperson = "Anna Berg"};
  const std::string sheet = dealsheet({"Tarn Tern 1994", "T2  Tern coupe"}, in, f, head);
  const std::string want = "\n\n" + std::string(33, ' ') + "DEAL SHEET\n" + std::string(32, ' ') + "Harbour Motors\n\n" +
                           "Quote 3, version 2" + std::string(78 - 18 - 16, ' ') + "Date: 2027-01-25\n" +
                           "Customer: Dana Smith" + std::string(78 - 20 - 22, ' ') + "Salesperson: Anna Berg\n\n" +
                           "Tarn Tern 1994\nT2  Tern coupe\n";
  EXPECT_EQ(sheet.substr(0, want.size()), want) << sheet;
  // The rest is the sheet without a head, line for line.
  const std::string bare = dealsheet({"Tarn Tern 1994", "T2  Tern coupe"}, in, f);
  EXPECT_EQ(sheet.substr(want.size()), bare.substr(bare.find("T2  Tern coupe\n") + 15));
}

}  // namespace

namespace {

// A box column whose down is above what is owed finances nothing: a trade that leaves
// 2,000.00 to pay, against the boxes' 2,000, 3,000 and 5,000 down.
TEST(DealRows, ABoxDownAboveWhatIsOwedIsRefusedNeverANegativeFigure) {
  DealInputs in = example();
  in.downs = {200000, 300000, 500000};
  in.tradecredit = false;  // so that the trade leaves the tax, and the cash price, as they are
  const DealFigures f0 = figuredeal(in);
  in.tradeallow = f0.cashprice - 200000;
  const DealFigures f = figuredeal(in);
  ASSERT_EQ(maxcashdown(f), 200000);
  const DealRows t = dealrows(in, f);
  EXPECT_TRUE(t.at(DealFig::boxfinanced, 0).stands()) << "a box down of exactly what is owed finances 0.00";
  for (int d : {1, 2}) {
    EXPECT_EQ(t.at(DealFig::boxfinanced, d).instead,
              "Box down " + std::to_string(d + 1) + " above the cash price less the trade-in: at most 2,000.00");
    EXPECT_FALSE(t.at(DealFig::boxpayment, 0, d).stands());
  }
  bool listed = false;
  for (const auto& [name, value] : dealfigurelines(in, f)) {
    EXPECT_NE(value.substr(0, 1), "-") << name << " lists a negative figure";
    EXPECT_EQ(name.find("box payment 36 down 3"), std::string::npos) << "a refused column lists no payment";
    if (name == "box financed 3") listed = value.find("Box down 3 above") == 0;
  }
  EXPECT_TRUE(listed) << "the refused column's sentence stands in its place";
  const std::string sheet = dealsheet({"Tarn Tern"}, in, f);
  EXPECT_NE(sheet.find("      none       none"), std::string::npos) << sheet;
}

}  // namespace
