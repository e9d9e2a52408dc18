// The deal screen: its rows and columns, fields retyped, refusals, the deal kept, the sheet.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../scratchdir.h"
#include "optrig.h"
#include "deal/dealrows.h"
#include "platform/privatefile.h"
#include "screens/dealscreen.h"
#include "store/savedquote.h"

namespace {

const std::string vela =
    ">HTest Motors Vela 1994          sedans\n>S\n"
    "VS;O;15500;17310;Vela sedan\n"
    ">O\n"
    "MAT;O;60;75;Floor mats\n";

// The dealership of the README's worked example.
const char* const example[] = {
    "X;tax;6.25;",
    "X;fee;Documentation fee;150.00;taxed;capitalised;",
    "X;fee;Title and registration;75.00;untaxed;signing;",
    "X;rebate;Manufacturer rebate;",
    "X;apr;5.90;",
    "X;residual;36;58;",
    "X;moneyfactor;0.00250;",
    "X;acqfee;695.00;capitalised;",
};

struct DealRig : optrig::Rig {
  std::optional<DealScreen> d;
  explicit DealRig(bool configured = true) : Rig(vela) {
    if (configured)
      for (const char* l : example) procconf(cfg, l);
    open("VS");
  }
  DealScreen& deal() {
    if (!d) d.emplace(q, q.b().selstyxr);
    return *d;
  }
  // Keys to the deal screen; each must leave it open.
  DealRig& press(std::initializer_list<int> ks) {
    for (int k : ks) EXPECT_TRUE(deal().key(k)) << k;
    return *this;
  }
  DealRig& typed(const std::string& s) {
    for (char c : s) EXPECT_TRUE(deal().key(static_cast<unsigned char>(c))) << c;
    return *this;
  }
  // Columns 2-78 of a row, the rule between fields and figures as its line character.
  std::string at(int row) const { return pic(row, 2, 77); }
};

// The finance part of the worked example: selling 16,800.00, rebate 500.00, trade 5,000.00,
// cash down 3,000.00.
void finance(DealRig& r) {
  r.typed("16,800").press({Key::Down, Key::Down}).typed("500").press({Key::Down}).typed("5000");
  r.press({Key::Down, Key::Down}).typed("3,000.00").press({Key::Enter});
}

TEST(DealScreen, OpensAtTheListTotalWithTheDefaults) {
  DealRig r;
  r.deal();
  auto h = [](int n) { return repeat("═", n); };
  // The divider joins the frame at the top; at the bottom the keys' text covers its column.
  EXPECT_EQ(r.picrow(8), "╔" + h(2) + " THE DEAL " + h(15) + "╤" + h(50) + "╗");
  EXPECT_EQ(r.attr(8, 28), revatr(r.con.attrs.dataatr));
  EXPECT_EQ(r.at(9), "List total     17,310.00  │Tax 6.250 % on 17,460.00                  1,091.25");
  EXPECT_EQ(r.at(10), "Selling price  17,310.00  │Cash price: fees 225.00, rebates 0.00    18,626.25");
  EXPECT_EQ(r.at(12), "Margin          1,810.00  │APR 5.90%       Charge 2,000.00 3,000.00  5,000.00");
  EXPECT_EQ(r.at(13), "Manufacturer rebate 0.00  │ 36   565.80  1,742.55   505.05   474.67    413.92");
  EXPECT_EQ(r.at(17), "Documentation fee 150.00tc│ 84   271.21  4,155.39   242.09   227.53    198.41");
  EXPECT_EQ(r.text(24, 1, 78), " F1=Help  t=taxed c=capitalised  F2 F3=switch  F4=Target  F8=Print  Esc=Back \xCD");
  const Attrs& a = r.con.attrs;
  // The selling price is the field in hand: reversed across the field column only.
  EXPECT_EQ(r.attr(10, 1), revatr(a.dataatr));
  EXPECT_EQ(r.attr(10, 27), revatr(a.dataatr));
  EXPECT_EQ(r.attr(10, 29), a.dataatr);
  EXPECT_EQ(r.attr(9, 1), a.dataatr);
  EXPECT_EQ(r.attr(8, 0), revatr(a.dataatr));
  for (int col : {58, 67, 77}) EXPECT_EQ(r.attr(13, col), a.dataatr) << col;  // no box column is the 0.00 down
  // The summary above is the option screen's, untouched.
  EXPECT_EQ(r.text(6, 25, 7), "TOTAL: ");
  EXPECT_EQ(r.figs(6), "  15500    17310");
}

TEST(DealScreen, WorkedExampleAsTyped) {
  DealRig r;
  finance(r);
  const char* const want[] = {
      "List total     17,310.00  │Tax 6.250 % on 11,950.00                    746.88",
      "Selling price  16,800.00  │Cash price: fees 225.00, rebates 500.00  17,271.88",
      "Discount          510.00  │Financed: down 3,000.00, trade 5,000.00   9,271.88",
      "Margin          1,300.00  │APR 5.90%       Charge 2,000.00 3,000.00  5,000.00",
      "Manufacturer reba 500.00  │ 36   281.65    867.52   312.03   281.65    220.90",
      "Trade allowance 5,000.00  │ 48   217.33  1,159.96   240.76   217.33    170.45",
      "Trade payoff        0.00  │ 60   178.82  1,457.32   198.11   178.82    140.25",
      "Cash down       3,000.00  │ 72   153.22  1,759.96   169.75   153.22    120.17",
      "Documentation fee 150.00tc│ 84   135.00  2,068.12   149.57   135.00    105.88",
  };
  for (int k = 0; k < 9; ++k) EXPECT_EQ(r.at(9 + k), want[k]) << 9 + k;
  // The payments at the cash down typed stand first, the finance charge beside them; the box's
  // column of that down stands out, header and payments. The other columns do not.
  const unsigned data = r.con.attrs.dataatr;
  for (int row : {12, 13, 17}) {
    EXPECT_EQ(r.attr(row, 67), data | 0x08) << row;
    EXPECT_EQ(r.attr(row, 58), data) << row;
    EXPECT_EQ(r.attr(row, 77), data) << row;
    EXPECT_EQ(r.attr(row, 49), data) << row;
  }
  // Enter took the cash down and moved on to the first fee.
  EXPECT_EQ(r.attr(17, 2), revatr(r.con.attrs.dataatr));
  // No trade credit: F2 on the tax rate.
  r.press({Key::Down, Key::Down, Key::F2});
  EXPECT_EQ(r.at(9), "List total     17,310.00  │Tax 6.250 % on 16,950.00                  1,059.38");
  EXPECT_EQ(r.at(11), "Discount          510.00  │Financed: down 3,000.00, trade 5,000.00   9,584.38");
  EXPECT_EQ(r.text(19, 26, 2), "  ");
}

TEST(DealScreen, TheLeaseOfTheExample) {
  DealRig r;
  r.typed("16800").press({Key::Down, Key::Down}).typed("500").press({Key::Down, Key::Down, Key::Down}).typed("1000");
  r.press({Key::Enter});
  EXPECT_EQ(r.at(18), "Title and registra 75.00  │Lease 36 mo: 17,645.00 less 1,500.00     16,145.00");
  EXPECT_EQ(r.at(19), "Tax rate %         6.250t │Residual 58.00 % of 17,310.00            10,039.80");
  EXPECT_EQ(r.at(20), "APR %               5.90  │Depreciation 169.59 + rent 65.46            235.05");
  EXPECT_EQ(r.at(21), "Terms     36 48 60 72 84  │Payment with tax 6.250 % 14.69              249.74");
  EXPECT_EQ(r.at(22), "Box down 1      2,000.00  │Drive-off: fees 75.00, tax 93.75          1,418.49");
}

// The figures beside the fields are the deal's rows, in their words for the screen.
TEST(DealScreen, TheFiguresAreTheDealsRows) {
  DealRig r;
  r.typed("16800").press({Key::Down, Key::Down}).typed("500").press({Key::Down, Key::Down, Key::Down}).typed("1000");
  r.press({Key::Enter});
  const DealRows t = dealrows(*r.q.deal, figuredeal(*r.q.deal));
  ASSERT_TRUE(t.nofinance.empty() && t.nolease.empty());
  auto holds = [&](int row, const DealRow& x) {
    std::string l = r.pic(row, 29, 50);
    l.erase(l.find_last_not_of(' ') + 1);
    EXPECT_EQ(l.substr(0, 12), x.basis.substr(0, 12)) << row;
    EXPECT_TRUE(l.ends_with(" " + fmtmoney(*x.cents))) << row << ": " << l;
  };
  int row = 9;
  for (DealFig id : {DealFig::tax, DealFig::cashprice, DealFig::financed}) holds(row++, t.at(id));
  EXPECT_EQ(r.pic(row++, 29, 9), "APR " + t.at(DealFig::apr).text + "%");
  for (const DealRow* p : t.all(DealFig::payment)) {
    const std::string l = r.pic(row++, 29, 50);
    EXPECT_NE(l.find(" " + fmtmoney(*p->cents) + " "), std::string::npos) << l;
    EXPECT_NE(l.find(" " + fmtmoney(*t.at(DealFig::charge, p->index).cents) + " "), std::string::npos) << l;
  }
  for (DealFig id : {DealFig::adjcap, DealFig::residual, DealFig::basepayment, DealFig::leasepayment, DealFig::driveoff})
    holds(row++, t.at(id));
}

// The payment target over the figures, columns 29-78.
std::string targetrow(const DealRig& r, int row) { return r.pic(row, 29, 50); }

TEST(DealScreen, APaymentTargetIsWorkedOutBesideItAndTakenWithEnter) {
  DealRig r;
  finance(r);
  r.press({Key::F4});
  // It opens at the deal's payment of the first term, solving for the cash down.
  const char* const opened[] = {
      "┌─ PAYMENT TARGET ───────────────────────────────┐",
      "│ Monthly payment at most                 281.65 │",
      "│ Term (F2 the next)          36 months, finance │",
      "│ Solve for (F3 the other)             cash down │",
      "│                                                │",
  };
  for (int k = 0; k < 5; ++k) EXPECT_EQ(targetrow(r, 9 + k), opened[k]) << 9 + k;
  EXPECT_EQ(targetrow(r, 17), "└─ F4 Enter=Work it out  Esc=Back ───────────────┘");
  EXPECT_EQ(r.attr(10, 76), revatr(r.con.attrs.dataatr));  // the payment is the one typed
  // The README's example: 150.00 over 60 months.
  r.typed("150").press({Key::F2, Key::F2, Key::Enter});
  EXPECT_EQ(targetrow(r, 10), "│ Monthly payment at most                 150.00 │");
  EXPECT_EQ(targetrow(r, 11), "│ Term (F2 the next)          60 months, finance │");
  EXPECT_EQ(targetrow(r, 14), "│ Cash down                             4,494.10 │");
  EXPECT_EQ(targetrow(r, 15), "│ gives the 60-month payment              150.00 │");
  EXPECT_EQ(targetrow(r, 17), "└─ Enter=Take it  Esc=Leave the deal as it was ──┘");
  EXPECT_EQ(r.q.deal->cashdown, 300000);  // shown, not yet taken
  r.press({Key::Enter});
  EXPECT_EQ(r.q.deal->cashdown, 449410);
  EXPECT_EQ(r.at(16).substr(0, 25), "Cash down       4,494.10 ");
  EXPECT_EQ(targetrow(r, 14), "│ Taken: cash down                      4,494.10 │");
  EXPECT_EQ(targetrow(r, 15), "│ The deal's 60-month payment             150.00 │");
  // Enter again gives the figures back, the field it went into in hand.
  r.press({Key::Enter});
  EXPECT_EQ(r.at(11), "Discount          510.00  │Financed: down 4,494.10, trade 5,000.00   7,777.78");
  EXPECT_EQ(r.attr(16, 2), revatr(r.con.attrs.dataatr));
  // The selling price the other way: F3, then the target kept from before.
  r.press({Key::F4, Key::F3}).typed("140").press({Key::F4});
  EXPECT_EQ(targetrow(r, 14), "│ Selling price                        16,312.00 │");
  r.press({Key::Enter, Key::Esc});
  EXPECT_EQ(r.q.deal->price, 1631200);
  EXPECT_EQ(r.attr(10, 2), revatr(r.con.attrs.dataatr));
}

TEST(DealScreen, EscLeavesTheDealAsItWas) {
  DealRig r;
  finance(r);
  const DealInputs before = *r.q.deal;
  r.press({Key::F4}).typed("100").press({Key::F3, Key::Enter});
  EXPECT_EQ(targetrow(r, 14).substr(0, 18), "│ Selling price ");
  r.press({Key::Esc});
  EXPECT_EQ(*r.q.deal, before);
  EXPECT_EQ(r.at(9), "List total     17,310.00  │Tax 6.250 % on 11,950.00                    746.88");
  // The panel closed: Esc now leaves the screen.
  EXPECT_FALSE(r.deal().key(Key::Esc));
}

TEST(DealScreen, NoAnswerSaysWhyAndEnterTakesNothing) {
  DealRig r;
  finance(r);
  const DealInputs before = *r.q.deal;
  // F2 past the five finance terms: the lease, where the reduction stops at the residual.
  r.press({Key::F4, Key::F2, Key::F2, Key::F2, Key::F2, Key::F2}).typed("1").press({Key::Enter});
  EXPECT_EQ(targetrow(r, 11), "│ Term (F2 the next)            36 months, lease │");
  EXPECT_EQ(targetrow(r, 14), "│ Even at 2,105.20 down (the most the lease      │");
  EXPECT_EQ(targetrow(r, 15), "│ allows) the 36-month lease payment cannot go   │");
  EXPECT_EQ(targetrow(r, 16), "│ under 53.34                                    │");
  r.press({Key::Enter});
  EXPECT_EQ(*r.q.deal, before);
  // What does not read as an amount is said in the panel, never taken as 0.
  r.typed("abc").press({Key::Enter});
  EXPECT_EQ(targetrow(r, 14), "│ Not an amount: type dollars and cents, e.g.    │");
  r.press({Key::Enter, Key::Esc});
  EXPECT_EQ(*r.q.deal, before);
}

TEST(DealScreen, FiguresFollowEachKeyAndADiscountGivesThePrice) {
  DealRig r;
  r.typed("1");  // typing replaces the field: the price is now 1.00
  EXPECT_EQ(r.text(10, 2, 24), "Selling price          1");
  EXPECT_EQ(r.text(11, 2, 24), "Discount       17,309.00");
  r.typed("6800");
  EXPECT_EQ(r.text(11, 2, 24), "Discount          510.00");
  r.press({Key::Down}).typed("1,000");
  EXPECT_EQ(r.deal().inputs().price, 1631000);
  EXPECT_EQ(r.at(10), "Selling price  16,310.00  │Cash price: fees 225.00, rebates 0.00    17,563.75");
  // A half-typed text stands as typed; the figures stay at its last reading.
  r.typed(",");
  EXPECT_EQ(r.text(11, 2, 24), "Discount          1,000,");
  EXPECT_EQ(r.deal().inputs().price, 1631000);
  for (int k = 0; k < 6; ++k) r.press({Key::Backspace});
  // "1" read as a discount of 1.00; nothing typed is no number, not 0: "1" stands.
  EXPECT_EQ(r.deal().inputs().price, 1730900);
  r.typed("2");
  EXPECT_EQ(r.deal().inputs().price, 1730800);
}

TEST(DealScreen, ANonNumberIsRefusedAndTheLastValueStands) {
  struct Case {
    int up;  // Downs from the selling price to the field
    const char* text;
    const char* message;
  } cases[] = {
      {0, "abc", "Not an amount: type dollars and cents, e.g. 16,800.00"},
      {0, "12.345", "At most two decimals: an amount is in dollars and cents"},
      {1, "20000", "The discount is more than the list total 17,310.00"},
      {8, "6.2x", "Not a number: type digits and a decimal point"},
      {10, "36 x", "Terms are months from 1 to 120, e.g. 36 48 60"},
      {10, "12 24 36 48 60 72 84", "Between 1 and 6 terms, e.g. 36 48 60"},
  };
  for (const Case& c : cases) {
    DealRig r;
    for (int k = 0; k < c.up; ++k) r.press({Key::Down});
    const DealInputs before = r.deal().inputs();
    const int field = r.deal().field();
    r.typed(c.text);
    r.con.keys({' '});  // the message's key
    r.press({Key::Down});
    EXPECT_EQ(r.con.script().shown.text(23, 3, static_cast<int>(strlen(c.message))), c.message) << c.text;
    EXPECT_EQ(r.deal().field(), field) << c.text;  // it stays on the field
    const DealInputs& now = r.deal().inputs();
    EXPECT_EQ(now.price, before.price) << c.text;
    EXPECT_EQ(now.taxrate, before.taxrate) << c.text;
    EXPECT_EQ(now.terms, before.terms) << c.text;
  }
}

TEST(DealScreen, EscKeepsTheDealForTheQuoteAndAStyleDropsIt) {
  DealRig r;
  finance(r);
  EXPECT_FALSE(r.deal().key(Key::Esc));
  ASSERT_TRUE(r.q.deal);
  EXPECT_EQ(r.q.deal->cashdown, 300000);
  // Back on it later the deal is as left; an option added since moves the price with the list.
  r.d.reset();
  r.to("MAT").key(Key::Plus);
  r.deal();
  EXPECT_EQ(r.at(11).substr(0, 24), "Discount          510.00");
  EXPECT_EQ(r.q.deal->price, 1680000 + 7500);
  EXPECT_EQ(r.q.deal->cashdown, 300000);
  // Esc while typing abandons the edit, whether or not the text reads; the next Esc leaves.
  for (const char* typed : {"xyz", "35"}) {
    r.press({Key::Down}).typed(typed);
    EXPECT_TRUE(r.deal().key(Key::Esc)) << typed;
    EXPECT_EQ(r.q.deal->listtotal - r.q.deal->price, 51000) << typed;
    EXPECT_EQ(r.text(11, 2, 24), "Discount          510.00") << typed;
    r.press({Key::Up});
  }
  // Backspaces into the value, then a shorter one: the value the field had stands.
  r.press({Key::Down, Key::Backspace, Key::Backspace, Key::Backspace, Key::Backspace});
  EXPECT_EQ(r.q.deal->listtotal - r.q.deal->price, 5100);  // the figures follow the text
  EXPECT_TRUE(r.deal().key(Key::Esc));
  EXPECT_EQ(r.q.deal->listtotal - r.q.deal->price, 51000);
  EXPECT_FALSE(r.deal().key(Key::Esc));
  EXPECT_EQ(r.q.deal->listtotal - r.q.deal->price, 51000);
  openoptions(r.q, r.q.b().selstyxr);
  EXPECT_FALSE(r.q.deal);
}

// A figure wider than its column shows as stars, never cut to some of its digits.
TEST(DealScreen, AFigureTooWideShowsStars) {
  DealRig r;
  r.typed("99,999,999.99");
  EXPECT_EQ(r.text(10, 2, 24), "Selling pr 99,999,999.99");
  EXPECT_EQ(r.text(13, 39, 10), "**********");  // 3,3xx,xxx.xx a month
  r.press({Key::Enter});
  EXPECT_EQ(r.text(10, 2, 24), "Selling pr 99,999,999.99");
  EXPECT_EQ(r.text(11, 2, 24), "Discount  -99,982,689.99");  // a price over the list
}

// The words a figure rests on give way clause by clause, never cutting one of their amounts:
// a negative trade equity and fees of four figures, then a price of six.
TEST(DealScreen, TheWordsOfAFigureNeverCutAnAmount) {
  DealRig r;
  r.press({Key::Down, Key::Down, Key::Down}).typed("1,500").press({Key::Down}).typed("8000");
  r.press({Key::Down, Key::Down}).typed("8,000").press({Key::Enter});
  EXPECT_EQ(r.at(10), "Selling price  17,310.00  │Cash price: fees 8,075.00, rebates 0.00  26,873.13");
  EXPECT_EQ(r.at(11), "Discount            0.00  │Financed: down 0.00, trade -6,500.00     33,373.13");
  for (int k = 0; k < 8; ++k) r.press({Key::Up});
  r.typed("250000").press({Key::Down, Key::Down}).typed("1,000");  // and a rebate
  EXPECT_EQ(r.at(10), "Selling price 250,000.00  │Cash price: fees 8,075.00               273,106.25");
  EXPECT_EQ(r.at(12), "Margin        234,500.00  │APR 5.90%       Charge 2,000.00 3,000.00  5,000.00");
}

// A name its row has to cut stands whole on the top border while its field is in hand.
TEST(DealScreen, AFieldsCutNameShowsWholeOnTheBorder) {
  DealRig r;
  auto h = [](int n) { return repeat("═", n); };
  r.deal();
  EXPECT_EQ(r.picrow(8), "╔" + h(2) + " THE DEAL " + h(15) + "╤" + h(50) + "╗");
  for (int k = 0; k < 7; ++k) r.press({Key::Down});
  EXPECT_EQ(r.text(18, 2, 24), "Title and registra 75.00");
  EXPECT_EQ(r.picrow(8), "╔" + h(2) + " THE DEAL " + h(1) + " Title and registration " + h(41) + "╗");
  EXPECT_EQ(r.attr(8, 20), revatr(r.con.attrs.dataatr));
  r.press({Key::Up});
  EXPECT_EQ(r.text(17, 2, 24), "Documentation fee 150.00");
  EXPECT_EQ(r.picrow(8), "╔" + h(2) + " THE DEAL " + h(15) + "╤" + h(50) + "╗");
  // A value typed wide enough cuts a short name too.
  r.press({Key::Up, Key::Up, Key::Up}).typed("12,345,678");
  EXPECT_EQ(r.text(14, 2, 24), "Trade allowan 12,345,678");
  EXPECT_EQ(r.picrow(8), "╔" + h(2) + " THE DEAL " + h(1) + " Trade allowance " + h(48) + "╗");
}

TEST(DealScreen, FieldsScrollUnderTheFigures) {
  DealRig r;
  for (int k = 0; k < 30; ++k) r.press({Key::Tab});
  EXPECT_EQ(r.text(23, 2, 26), "Lease tax        payment  ");
  EXPECT_EQ(r.attr(23, 2), revatr(r.con.attrs.dataatr));
  r.press({Key::F2});
  EXPECT_EQ(r.q.deal->leasetax, LeaseTax::upfront);
  // Up front the payment carries no tax: the screen says where the tax went, not "with tax 0.00".
  EXPECT_EQ(r.text(21, 29, 35), "Payment; its tax 6.250 % at signing");
  r.press({Key::Up, Key::Up, Key::Up, Key::F2});  // the money factor as an APR
  EXPECT_EQ(r.text(20, 2, 26), "Lease APR %         6.00  ");
  for (int k = 0; k < 30; ++k) r.press({Key::Up});
  EXPECT_EQ(r.at(9).substr(0, 25), "List total     17,310.00 ");
  // Home and End go to the first and the last field, PgDn and PgUp a screen at a time.
  r.press({Key::End});
  EXPECT_EQ(r.text(23, 2, 24), "Lease tax        upfront");
  EXPECT_EQ(r.attr(23, 2), revatr(r.con.attrs.dataatr));
  r.press({Key::Home});
  EXPECT_EQ(r.attr(10, 2), revatr(r.con.attrs.dataatr));
  EXPECT_EQ(r.at(9).substr(0, 25), "List total     17,310.00 ");
  r.press({Key::PgDn});
  EXPECT_EQ(r.text(23, 2, 12), "Lease months");
  EXPECT_EQ(r.attr(23, 2), revatr(r.con.attrs.dataatr));
  r.press({Key::PgUp});
  EXPECT_EQ(r.attr(10, 2), revatr(r.con.attrs.dataatr));
}

TEST(DealScreen, WithoutDealLinesItStartsAtZeroAndSaysSo) {
  DealRig r(false);
  r.deal();
  EXPECT_EQ(r.text(8, 34, 44), " No deal lines configured: rates, fees at 0 ");
  EXPECT_EQ(r.at(9), "List total     17,310.00  │Tax 0.000 % on 17,310.00                      0.00");
  EXPECT_EQ(r.at(13), "Trade allowance     0.00  │ 36   480.83     -0.12   425.28   397.50    341.94");
}

TEST(DealScreen, F8PrintsTheSheetWithoutTheInvoice) {
  DealRig r;
  Printer prn;
  prn.capture();
  r.con.printer = &prn;
  finance(r);
  r.press({Key::F8});
  const std::string& sheet = prn.captured();
  EXPECT_EQ(sheet.substr(0, 47), "\n\n                                 DEAL SHEET\n\n");
  EXPECT_NE(sheet.find("Test Motors Vela 1994          sedans\nVS  Vela sedan\n"), std::string::npos);
  EXPECT_NE(sheet.find("Tax 6.250 % on 11,950.00 (trade-in credit)                              746.88\n"),
            std::string::npos);
  EXPECT_NE(sheet.find("    36    281.65  10,139.40     867.52"), std::string::npos) << sheet;
  // 8,000.00 of down and trade leave the lease below its residual: the sentence, no figure.
  EXPECT_NE(sheet.find("  Money factor                  0.002500\n" + std::string(40, ' ') +
                       "Lease not possible: the reduction\n"),
            std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find("  leaves 9,145.00, below the residual\n"), std::string::npos) << sheet;
  EXPECT_EQ(sheet.find("Depreciation"), std::string::npos) << sheet;
  EXPECT_EQ(sheet.find("Margin"), std::string::npos);
  EXPECT_EQ(sheet.find("15,500"), std::string::npos);
  EXPECT_EQ(sheet.back(), '\f');
}

// Lines too long for the sheet's width lose whole clauses, never part of an amount.
TEST(DealScreen, TheSheetNeverCutsAnAmount) {
  DealRig r;
  Printer prn;
  prn.capture();
  r.con.printer = &prn;
  r.typed("123,456").press({Key::Down, Key::Down}).typed("1,000").press({Key::Down}).typed("11,500");
  r.press({Key::Down}).typed("20,000").press({Key::Down}).typed("12,000").press({Key::Down}).typed("8,000");
  r.press({Key::F8});
  const std::string& sheet = prn.captured();
  EXPECT_NE(sheet.find("\nTaxable: price + taxed fees 8,000.00 - trade 11,500.00              119,956.00\n"),
            std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find("\nless 12,000.00 down, -8,500.00 trade"), std::string::npos) << sheet;
  for (size_t at = 0, nl; (nl = sheet.find('\n', at)) != std::string::npos; at = nl + 1)
    EXPECT_LE(nl - at, 78u) << sheet.substr(at, nl - at);
}

// Alt-D on the option screen opens the deal; Esc gives the option screen back as it was, the
// summary never touched.
TEST(DealScreen, AltDOpensItAndEscGivesTheOptionScreenBack) {
  DealRig r;
  r.key(Key::Down);
  std::vector<std::string> before;
  for (int row = 0; row <= 24; ++row) before.push_back(r.picrow(row));
  const unsigned hl = r.attr(r.hlrow(), 2);
  r.con.type("16800").keys({Key::Enter, Key::Esc});
  r.key(Key::AltD);
  EXPECT_EQ(r.con.script().shown.text(8, 3, 10), " THE DEAL ");
  for (int row = 0; row <= 24; ++row) EXPECT_EQ(r.picrow(row), before[static_cast<size_t>(row)]) << row;
  EXPECT_EQ(r.attr(r.hlrow(), 2), hl);
  ASSERT_TRUE(r.q.deal);
  EXPECT_EQ(r.q.deal->price, 1680000);
}

// A deal worked out and not saved is asked about on leaving the option screen, as unsaved
// choices are; one only looked at, or saved, is not.
TEST(DealScreen, LeavingWithAnUnsavedDealAsksFirst) {
  DealRig r;
  r.deal();
  EXPECT_FALSE(r.deal().key(Key::Esc));
  EXPECT_EQ(optkey(r.q, r.st, Key::Esc), 0);  // looked at only
  r.d.reset();
  r.typed("16800").press({Key::Enter});
  EXPECT_FALSE(r.deal().key(Key::Esc));
  r.con.keys({Key::Esc});
  EXPECT_EQ(optkey(r.q, r.st, Key::Esc), 0);
  EXPECT_EQ(r.con.script().shown.text(24, 3, 44), "Esc again leaves without saving; Alt-W saves");
  r.q.saveddeal = r.q.deal;
  EXPECT_EQ(optkey(r.q, r.st, Key::Esc), 0);
  EXPECT_EQ(r.con.keysleft(), 0u);
}

// A cash down above what is owed is refused as a discount above the list is; a trade's equity
// alone above it says what is due back and shows no payment; a lease below its residual says
// so on the lease lines. No negative figure reaches the screen.
TEST(DealScreen, FiguresThatWouldMeanNothingAreRefusedOrSaid) {
  {
    DealRig r;
    for (int k = 0; k < 5; ++k) r.press({Key::Down});
    r.typed("30,000");
    r.con.keys({' '});
    r.press({Key::Enter});
    const std::string msg = "Cash down above the cash price less the trade-in: at most 18,626.25";
    EXPECT_EQ(r.con.script().shown.text(23, 3, static_cast<int>(msg.size())), msg);
    EXPECT_EQ(r.q.deal->cashdown, 0);
    EXPECT_EQ(r.deal().field(), 7);  // still on the cash down
    r.typed("18,626.25").press({Key::Enter});
    EXPECT_EQ(r.q.deal->cashdown, 1862625);
    EXPECT_EQ(r.at(11), "Discount            0.00  │Financed: down 18,626.25, trade 0.00          0.00");
  }
  {
    // A trade that leaves less to pay than the box's larger downs: their columns finance nothing.
    DealRig r;
    r.press({Key::Down, Key::Down, Key::Down}).typed("15,000").press({Key::Enter});
    EXPECT_EQ(r.text(13, 29, 50), " 36    81.68    251.73    20.92     none      none");
  }
  {
    DealRig r;
    r.press({Key::Down, Key::Down, Key::Down}).typed("20,000").press({Key::Enter});
    EXPECT_EQ(r.at(11), "Discount            0.00  │Due back to the customer: 2,465.00                ");
    EXPECT_EQ(r.at(12), "Margin          1,810.00  │Lease not possible: the reduction 20,000.00 is    ");
    EXPECT_EQ(r.at(13), "Manufacturer rebate 0.00  │above the capitalised cost 18,155.00              ");
    for (int row = 14; row <= 23; ++row) EXPECT_EQ(r.text(row, 29, 50), std::string(50, ' ')) << row;
  }
  {
    DealRig r;
    r.press({Key::Down, Key::Down, Key::Down}).typed("9,000").press({Key::Enter});
    EXPECT_EQ(r.at(17), "Documentation fee 150.00tc│ 84   131.97  2,021.73   102.85    88.29     59.17");
    EXPECT_EQ(r.at(18), "Title and registra 75.00  │Lease not possible: the reduction leaves 9,155.00,");
    EXPECT_EQ(r.at(19), "Tax rate %         6.250t │below the residual 10,039.80                      ");
    EXPECT_EQ(r.text(20, 29, 50), std::string(50, ' '));
  }
}

// The discount kept over a list that fell: the price stays at 0.00, the screen says so, and a
// price typed ends it.
TEST(DealScreen, ADiscountOverALowerListHoldsThePriceAtZero) {
  DealRig r;
  r.to("MAT").key(Key::Plus);
  r.deal();
  r.press({Key::Down}).typed("17,385").press({Key::Enter});
  EXPECT_EQ(r.q.deal->price, 0);
  EXPECT_FALSE(r.deal().key(Key::Esc));
  r.d.reset();
  r.key(Key::Minus);
  r.con.keys({' '});
  r.deal();
  EXPECT_EQ(r.con.script().shown.text(23, 3, 72), priceheldnote);
  EXPECT_EQ(r.q.deal->price, 0);
  EXPECT_EQ(r.text(10, 2, 24), "Selling price       0.00");
  EXPECT_EQ(r.text(11, 2, 24), "Discount       17,310.00");
  r.typed("500").press({Key::Enter});
  EXPECT_EQ(r.q.deal->price, 50000);
  EXPECT_FALSE(r.q.deal->priceheld);
}

// F2 shows the money factor as its APR and back; the rate stays as typed, every place of it.
TEST(DealScreen, F2ShowsTheMoneyFactorTheOtherWayWithoutLoss) {
  DealRig r;
  for (int k = 0; k < 16; ++k) r.press({Key::Down});
  r.typed("0.002501").press({Key::Enter, Key::Up});
  const DealFigures was = figuredeal(r.deal().inputs());
  auto inhand = [&] {
    for (int row = 9; row <= 23; ++row)
      if (r.attr(row, 2) == revatr(r.con.attrs.dataatr)) return r.text(row, 2, 24);
    return std::string();
  };
  r.press({Key::F2});
  EXPECT_EQ(inhand(), "Lease APR %       6.0024");
  EXPECT_EQ(r.q.deal->moneyfactor, 2501);
  EXPECT_FALSE(r.q.deal->leaseapr);
  r.press({Key::F2});
  EXPECT_EQ(inhand(), "Money factor    0.002501");
  EXPECT_EQ(figuredeal(r.deal().inputs()).rent, was.rent);
  // An APR typed while shown as one is an APR, shown back as its factor to eight places.
  r.press({Key::F2}).typed("5.9").press({Key::Enter, Key::Up, Key::F2});
  EXPECT_EQ(r.q.deal->leaseapr, 590);
  EXPECT_EQ(inhand(), "Money factor  0.00245833");
  r.press({Key::F2});
  EXPECT_EQ(inhand(), "Lease APR %         5.90");
}

// F1 shows the deal screen's own keys in the help window, a field being typed taken first;
// Esc gives the screen back as it was. Alt-W saves the quote with its deal, as on the option
// screen, and names it on the summary's border.
TEST(DealScreen, F1ShowsItsKeysAndAltWSavesTheQuoteWithItsDeal) {
  ScratchDir dir;
  DealRig r;
  r.deal();
  r.typed("16,800");
  r.con.keys({Key::Esc});
  r.press({Key::F1});
  {
    const Screen& s = r.con.script().shown;
    EXPECT_EQ(s.text(13, 12, 46), "THE DEAL SCREEN - KEYS           PgDn for more");
    EXPECT_EQ(s.text(15, 12, 47), "Up, Down, Tab  the field above, the field below");
    EXPECT_EQ(s.text(23, 24, 31), "Home/PgDn/PgUp=scroll  Esc=exit");
    EXPECT_EQ(s.attr(13, 12), 0x70u);
    EXPECT_EQ(s.attr(12, 10), 0x70u);
  }
  EXPECT_EQ(r.deal().inputs().price, 1680000);  // the typed price taken
  EXPECT_EQ(r.at(10), "Selling price  16,800.00  │Cash price: fees 225.00, rebates 0.00    18,084.38");
  EXPECT_EQ(r.text(24, 1, 9), " F1=Help ");
  // Its pages: the printing key on the second, the saving key on the third.
  r.con.keys({Key::PgDn, Key::PgDn, Key::Esc});
  r.press({Key::F1});
  const Screen& second = r.con.script().shown;
  std::string page;
  for (int row = 13; row <= 22; ++row) page += second.text(row, 12, 55) + "\n";
  EXPECT_EQ(page.find("F8 "), std::string::npos) << page;
  EXPECT_NE(page.find("Alt-W          saves the quote with its deal"), std::string::npos) << page;

  r.con.type("Ms Osei\r\r\r");  // no phone, no e-mail
  r.con.keys({Key::Esc});       // the "saved" message
  // The session's make file, make and model, as the make screen leaves them.
  r.q.mk.makefile = "autos.94";
  std::strcpy(r.q.mk.makelist[0].make, "Test Motors");
  std::strcpy(r.q.mk.models[0].model, "Vela");
  r.press({Key::AltW});
  std::vector<FolderEntry> files;
  ASSERT_EQ(listfolder("quotes", ".txt", files), "");
  ASSERT_EQ(files.size(), 1u);
  SavedQuote sq;
  ASSERT_EQ(parsequote(dir.read("quotes/" + files[0].name), sq), "");
  EXPECT_EQ(sq.reference, "Ms Osei");
  ASSERT_TRUE(sq.deal);
  EXPECT_EQ(sq.deal->price, 1680000);
  EXPECT_EQ(r.text(0, 2, 16), " Quote: Ms Osei ");
  EXPECT_EQ(r.q.saveddeal, r.q.deal);
  EXPECT_EQ(r.text(8, 3, 10), " THE DEAL ");  // the deal screen still open under it
  EXPECT_TRUE(r.deal().key(Key::Down));
}

}  // namespace
