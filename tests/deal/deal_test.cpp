// The deal's figures to the cent: the annuity formula, the worked example, reading amounts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "deal/deal.h"
#include "worked_example.h"

namespace {

// The payment straight from the formula, in long double, rounded half away from zero.
long double annuity(Cents a, int apr, int n) {
  if (apr == 0) return static_cast<long double>(a) / n;
  const long double r = apr / 120000.0L;
  return a * r / (1.0L - std::pow(1.0L + r, -static_cast<long double>(n)));
}

// One and two months exactly, where a payment can land on half a cent:
// n = 1: A B / C;  n = 2: A B^2 / (C (B + C)), with B = 120000 + apr, C = 120000.
Cents exactshort(Cents a, int apr, int n) {
  const __int128 b = 120000 + apr, c = 120000;
  const __int128 num = n == 1 ? a * b : a * b * b;
  const __int128 den = n == 1 ? c : c * (b + c);
  return static_cast<Cents>((2 * num + den) / (2 * den));
}

TEST(DealPayment, AgreesWithTheAnnuityFormulaToTheCent) {
  std::vector<Cents> amounts = {1, 99, 100, 4999, 100000, 927188, 1234567, 9999999, 50000000};
  uint64_t seed = 12345;
  for (int i = 0; i < 40; ++i) {  // and a spread of awkward ones
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    amounts.push_back(static_cast<Cents>(seed >> 33) % 50000001);
  }
  for (int apr : {0, 1, 590, 2999})
    for (int n = 1; n <= 96; ++n)
      for (Cents a : amounts) {
        const Cents got = loanpayment(a, apr, n);
        if (apr && n <= 2) {
          EXPECT_EQ(got, exactshort(a, apr, n)) << a << " at " << apr << " for " << n;
          continue;
        }
        const long double p = annuity(a, apr, n);
        const long double fl = std::floor(p);
        if (std::fabs(p - fl - 0.5L) < 1e-9L) {
          EXPECT_TRUE(got == fl || got == fl + 1) << a << " at " << apr << " for " << n;
          continue;
        }
        EXPECT_EQ(got, static_cast<Cents>(std::llround(p))) << a << " at " << apr << " for " << n;
      }
}

TEST(DealPayment, HalfACentGoesUpAndNothingFinancedIsNoPayment) {
  struct Case {
    Cents a;
    int apr, n;
    Cents want;
  } cases[] = {
      {60000, 1, 1, 60001},  // 60000.5 exactly
      {5, 0, 2, 3},          // 2.5
      {7, 0, 2, 4},          // 3.5
      {100, 0, 3, 33},
      {0, 590, 36, 0},
      {-500, 590, 36, 0},
      {100000, 0, 1, 100000},
  };
  for (const Case& c : cases) EXPECT_EQ(loanpayment(c.a, c.apr, c.n), c.want) << c.a << " " << c.n;
}

TEST(DealRounding, HalfAwayFromZero) {
  EXPECT_EQ(divround(5, 2), 3);
  EXPECT_EQ(divround(-5, 2), -3);
  EXPECT_EQ(divround(4, 3), 1);
  EXPECT_EQ(divround(-4, 3), -1);
  EXPECT_EQ(ratepart(1195000, 6250, 100000), 74688);  // 746.875
  EXPECT_EQ(ratepart(-1195000, 6250, 100000), -74688);
}

TEST(DealExample, FinanceWithTradeCredit) {
  const DealFigures f = figuredeal(workedexample());
  EXPECT_EQ(f.discount, 51000);
  EXPECT_EQ(f.margin, 130000);
  EXPECT_EQ(f.taxable, 1195000);    // 16,800 + 150 - 5,000
  EXPECT_EQ(f.tax, 74688);          // 746.875
  EXPECT_EQ(f.cashprice, 1727188);  // 16,800 + 225 + 746.88 - 500
  EXPECT_EQ(f.financed, 927188);    // - 3,000 down - 5,000 equity
  const Cents want[] = {28165, 21733, 17882, 15322, 13500};
  ASSERT_EQ(f.loans.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(f.loans[i].payment, want[i]) << f.loans[i].term;
    EXPECT_EQ(f.loans[i].total, want[i] * f.loans[i].term);
    EXPECT_EQ(f.loans[i].charge, want[i] * f.loans[i].term - 927188);
  }
  // The box's middle column is the cash down typed.
  EXPECT_EQ(f.boxfinanced[1], f.financed);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(f.box[i][1], want[i]);
  EXPECT_EQ(f.boxfinanced[0], 1027188);
  EXPECT_EQ(f.boxfinanced[2], 727188);
}

TEST(DealExample, FinanceWithoutTradeCredit) {
  DealInputs in = workedexample();
  in.tradecredit = false;
  const DealFigures f = figuredeal(in);
  EXPECT_EQ(f.taxable, 1695000);
  EXPECT_EQ(f.tax, 105938);  // 1,059.375
  EXPECT_EQ(f.cashprice, 1758438);
  EXPECT_EQ(f.financed, 958438);
  const Cents want[] = {29114, 22465, 18485, 15839, 13955};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(f.loans[i].payment, want[i]) << f.loans[i].term;
}

TEST(DealExample, ThirtySixMonthLease) {
  DealInputs in = workedexample();
  in.tradeallow = 0;
  in.cashdown = 100000;
  const DealFigures f = figuredeal(in);
  EXPECT_EQ(f.capfees, 84500);     // documentation and acquisition fees
  EXPECT_EQ(f.signingfees, 7500);  // title and registration
  EXPECT_EQ(f.grosscap, 1764500);
  EXPECT_EQ(f.capreduction, 150000);  // 1,000 down + 500 rebate
  EXPECT_EQ(f.adjcap, 1614500);
  EXPECT_EQ(f.residual, 1003980);    // 58 % of 17,310
  EXPECT_EQ(f.depreciation, 16959);  // 6,105.20 / 36 = 169.5889
  EXPECT_EQ(f.rent, 6546);           // 26,184.80 x 0.0025 = 65.462
  EXPECT_EQ(f.basepayment, 23505);
  EXPECT_EQ(f.paymenttax, 1469);  // 14.690625
  EXPECT_EQ(f.leasepayment, 24974);
  EXPECT_EQ(f.signingtaxbase, 150000);
  EXPECT_EQ(f.signingtax, 9375);
  EXPECT_EQ(f.driveoff, 141849);  // 249.74 + 1,000 + 75 + 93.75
}

TEST(DealLease, EquityRulesAndTheOtherTaxMethod) {
  DealInputs in = workedexample();
  in.cashdown = 0;
  in.tradeallow = 300000;
  in.tradepayoff = 400000;  // 1,000 owed on the trade
  DealFigures f = figuredeal(in);
  EXPECT_EQ(f.equity, -100000);
  EXPECT_EQ(f.grosscap, 1680000 + 84500 + 100000);  // owed equity rolls into the cost
  EXPECT_EQ(f.capreduction, 50000);
  EXPECT_EQ(f.financed, f.cashprice + 100000);  // and into the amount financed
  in.tradepayoff = 0;                           // 3,000 equity: reduces the cost, exempt from tax with trade credit
  f = figuredeal(in);
  EXPECT_EQ(f.capreduction, 350000);
  EXPECT_EQ(f.signingtaxbase, 50000);
  in.leasetax = LeaseTax::upfront;
  f = figuredeal(in);
  EXPECT_EQ(f.paymenttax, 0);
  EXPECT_EQ(f.leasepayment, f.basepayment);
  EXPECT_EQ(f.signingtaxbase, f.taxable);
  EXPECT_EQ(f.signingtax, f.tax);
  // A money factor from an APR: 6.00 / 2400 = 0.0025, the same rent.
  in = workedexample();
  in.moneyfactor = 0;
  in.leaseapr = 600;
  EXPECT_EQ(figuredeal(in).rent, figuredeal(workedexample()).rent);
}

TEST(DealSetup, NewDealStartsAtListWithTheDefaults) {
  DealSetup s;
  s.taxrate = 8875;
  s.rebatecredit = true;
  s.rebates = {"Loyalty"};
  s.residuals = {{24, 6500}, {36, 5800}, {48, 5000}};
  s.leaseterm = 36;
  const DealInputs in = startdeal(s, 1731000, 1550000);
  EXPECT_EQ(in.price, 1731000);
  EXPECT_EQ(in.residual, 5800);
  ASSERT_EQ(in.rebates.size(), 1u);
  EXPECT_TRUE(in.rebates[0].reducestax);
  EXPECT_EQ(residualfor(s, 39), 5800);  // the nearest shorter term
  EXPECT_EQ(residualfor(s, 12), 6500);  // none shorter: the nearest longer
  EXPECT_EQ(residualfor(DealSetup{}, 36), 0);
}

TEST(DealText, MoneyIsReadOrRefusedNeverZero) {
  struct Case {
    const char* text;
    Cents want;  // -1: refused
  } cases[] = {
      {"16800", 1680000},
      {"16,800.00", 1680000},
      {"16 800.5", 1680050},
      {" $3,000 ", 300000},
      {"0", 0},
      {"0.07", 7},
      {".5", 50},
      {"1,234,567.89", 123456789},
      {"", -1},
      {"abc", -1},
      {"12a", -1},
      {"-5", -1},
      {"1.234", -1},
      {"16,80", -1},
      {"1,6800", -1},
      {",800", -1},
      {"1,000 000", -1},
      {"1.2.3", -1},
      {"99999999.99", 9999999999},
      {"100000000", -1},
      {"99999999999999999999999", -1},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto v = parsemoney(c.text, why);
    if (c.want < 0) {
      EXPECT_FALSE(v) << c.text;
      EXPECT_FALSE(why.empty()) << c.text;
    } else {
      ASSERT_TRUE(v) << c.text << ": " << why;
      EXPECT_EQ(*v, c.want) << c.text;
    }
  }
}

TEST(DealText, RatesAtTheirScale) {
  struct Case {
    const char* text;
    int decimals;
    int64_t max, want;  // want -1: refused
  } cases[] = {
      {"6.25", 3, maxtaxrate, 6250},
      {"8.875", 3, maxtaxrate, 8875},
      {"7", 3, maxtaxrate, 7000},
      {"6.25 %", 3, maxtaxrate, 6250},
      {"8.8755", 3, maxtaxrate, -1},
      {"x", 3, maxtaxrate, -1},
      {"100", 3, maxtaxrate, -1},
      {"0", 2, maxapr, 0},
      {"29.99", 2, maxapr, 2999},
      {"0.00250", 6, maxmf, 2500},
      {"", 2, maxapr, -1},
      {"-1", 2, maxapr, -1},
      {"36", 0, maxterm, 36},
      {"36.5", 0, maxterm, -1},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto v = parsefixed(c.text, c.decimals, c.max, why);
    if (c.want < 0) {
      EXPECT_FALSE(v) << c.text;
      EXPECT_FALSE(why.empty()) << c.text;
    } else {
      ASSERT_TRUE(v) << c.text << ": " << why;
      EXPECT_EQ(*v, c.want) << c.text;
    }
  }
}

TEST(DealText, TermsReadAsTheyAreShown) {
  struct Case {
    const char* text;
    std::vector<int> want;  // empty: refused
  } cases[] = {
      {"36 48 60", {36, 48, 60}},
      {" 36,48 ,, 60 ", {36, 48, 60}},
      {"120", {120}},
      {"12 24 36 48 60 72", {12, 24, 36, 48, 60, 72}},
      {"12 24 36 48 60 72 84", {}},  // a seventh term has no row of the grid
      {"0 36", {}},
      {"121", {}},
      {"36 x", {}},
      {"36.5", {}},
      {"", {}},
      {" , ", {}},
  };
  for (const Case& c : cases) {
    std::vector<int> terms = {24};
    std::string why;
    const bool ok = parseterms(c.text, terms, why);
    EXPECT_EQ(ok, !c.want.empty()) << c.text;
    // Refused, the terms stay as they were, and why says what terms are.
    EXPECT_EQ(terms, ok ? c.want : std::vector<int>{24}) << c.text;
    if (ok) {
      EXPECT_TRUE(parseterms(jointerms(terms), terms, why)) << c.text;
    } else {
      EXPECT_NE(why.find("e.g. 36 48 60"), std::string::npos) << c.text << ": " << why;
    }
  }
  EXPECT_EQ(jointerms({36, 48, 60}), "36 48 60");
  EXPECT_EQ(jointerms({}), "");
}

TEST(DealText, Formats) {
  EXPECT_EQ(fmtmoney(1180000, ' '), "11 800.00");
  EXPECT_EQ(fmtmoney(1680000), "16,800.00");
  EXPECT_EQ(fmtmoney(7), "0.07");
  EXPECT_EQ(fmtmoney(-100000), "-1,000.00");
  EXPECT_EQ(fmtmoney(99999999999, 0), "999999999.99");
  EXPECT_EQ(fmtmoney(INT64_MIN, 0), "-92233720368547758.08");
  EXPECT_EQ(fmtfixed(6250, 3), "6.250");
  EXPECT_EQ(fmtfixed(2500, 6), "0.002500");
  EXPECT_EQ(fmtfixed(36, 0), "36");
}

// A deal whose figures would mean nothing says why in one sentence, the same for every rendering.
TEST(DealLimits, EachFigureHoldsOrIsRefused) {
  struct Case {
    const char* what;
    void (*set)(DealInputs&);
    const char* input;    // inputrefusal: refused when typed
    const char* finance;  // financerefusal
    const char* lease;    // leaserefusal
  } cases[] = {
      {"the example", [](DealInputs&) {}, "", "", "Lease not possible: the reduction leaves 9,145.00, below the residual 10,039.80"},
      {"the lease of the example",
       [](DealInputs& in) {
         in.tradeallow = 0;
         in.cashdown = 100000;
       },
       "", "", ""},
      // 17,271.88 - 5,000.00 equity is the most down; one cent more is refused.
      {"down at the most", [](DealInputs& in) { in.cashdown = 1227188; }, "", "",
       "Lease not possible: the reduction 17,771.88 is above the capitalised cost 17,645.00"},
      {"down a cent over", [](DealInputs& in) { in.cashdown = 1227189; },
       "Cash down above the cash price less the trade-in: at most 12,271.88",
       "Cash down above the cash price less the trade-in: at most 12,271.88",
       "Lease not possible: the reduction 17,771.89 is above the capitalised cost 17,645.00"},
      {"equity alone",
       [](DealInputs& in) {
         in.cashdown = 0;
         in.tradeallow = 2000000;
       },
       "", "Due back to the customer: 3,475.00",
       "Lease not possible: the reduction 20,500.00 is above the capitalised cost 17,645.00"},
      {"a payoff owed keeps the down", [](DealInputs& in) { in.tradepayoff = 700000; }, "", "", ""},
      {"rebates above the price",
       [](DealInputs& in) {
         in.price = 0;
         in.tradeallow = 0;
         in.cashdown = 0;
         in.rebates[0].amount = 2000000;
       },
       "Rebates above the selling price, fees and tax: at most 234.38",
       "Rebates above the selling price, fees and tax: at most 234.38",
       "Lease not possible: the reduction 20,000.00 is above the capitalised cost 845.00"},
  };
  for (const Case& c : cases) {
    DealInputs in = workedexample();
    c.set(in);
    const DealFigures f = figuredeal(in);
    EXPECT_EQ(inputrefusal(in, f), c.input) << c.what;
    EXPECT_EQ(financerefusal(in, f), c.finance) << c.what;
    EXPECT_EQ(financepossible(in, f), std::string(c.finance).empty()) << c.what;
    EXPECT_EQ(leaserefusal(f), c.lease) << c.what;
    EXPECT_EQ(leasepossible(f), std::string(c.lease).empty()) << c.what;
    // Whatever is refused, no figure the checker lists is negative.
    for (const auto& [name, value] : dealfigurelines(in, f)) {
      if (name == "discount" || name == "margin" || name == "trade equity" || name.starts_with("finance charge") ||
          name.starts_with("box financed"))
        continue;
      EXPECT_NE(value[0], '-') << c.what << ": " << name << " " << value;
    }
  }
}

// The discount stays as the list moves, but the price never goes below 0.00: it is held there
// until one is typed, however the list moves afterwards.
TEST(DealLimits, ThePriceIsHeldAtZeroWhenTheDiscountOutgrowsTheList) {
  DealInputs in = workedexample();
  in.listtotal = 1500000;
  in.price = 0;  // a discount of the whole list
  rebasedeal(in, 1600000, 1400000);
  EXPECT_EQ(in.price, 100000);
  EXPECT_FALSE(in.priceheld);
  rebasedeal(in, 1522000, 1400000);
  EXPECT_EQ(in.price, 22000);
  rebasedeal(in, 1444000, 1300000);  // 78,000 less than the discount
  EXPECT_EQ(in.price, 0);
  EXPECT_TRUE(in.priceheld);
  EXPECT_EQ(in.listtotal, 1444000);
  rebasedeal(in, 1522000, 1400000);
  EXPECT_EQ(in.price, 0);
  // Its 500.00 rebate is now more than what the car comes to: no payment, and why.
  EXPECT_EQ(financerefusal(in, figuredeal(in)), "Rebates above the selling price, fees and tax: at most 225.00");
}

}  // namespace
