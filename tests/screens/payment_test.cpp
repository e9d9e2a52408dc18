// Payment table: amount entry, figures and their columns, rejection, printout, rows 0-7 kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/keys.h"
#include "screens/payment.h"

namespace {

// GoogleTest builds a new fixture for each test, so no keys, screen contents or captured paper
// carry over. The printer starts detached: a test that prints must attach it first.
struct PaymentTest : ::testing::Test {
  Headless con;
  Printer prn;

  // Colour scheme: the data attribute (0x13) and its reversal (0x31) differ.
  void SetUp() override { con.attrs = chooseattrs(3); }
  unsigned dataatr() const { return con.attrs.dataatr; }

  // Must be called before run, because getintdata returns only after the closing key has been
  // handled.
  void withprinter() {
    prn.capture();
    con.printer = &prn;
  }
  // Types the amount, then the closing key; returns the screen at the closing key wait.
  Screen run(const std::string& typed, int closing = ' ') {
    // The whole key script is queued before the call. A wait that finds it empty throws
    // KeysExhausted, so a prompt too many fails the test instead of hanging it.
    con.type(typed + "\r").keys({closing});
    getintdata(con);
    // Zero keys left proves the closing key was really asked for; a return straight after Enter
    // would leave it queued.
    EXPECT_EQ(con.keysleft(), 0u);
    return con.script().shown;
  }
};

// Interest comes from the unrounded payment: 10000 over 12 months at 3% costs about 846.94 a
// month, which prints as 847, while 12 x 846.94 - 10000 gives 163. Using the rounded 847 would
// give 164. Payment rows end in a blank and interest rows do not, since interest figures stand one
// column further right; both are 78 characters wide.
const char* const printed10000 =
    "\n\n            MONTHLY PAYMENT TABLE for $10000 Loan \n\n"
    "  mo     3%    4%    5%    6%    7%    8%    9%   10%   11%   12%   13%   14%\n"
    "  12    847   852   857   861   866   870   875   880   884   889   894   898 \n"
    "  24    430   435   439   444   448   453   457   462   467   471   476   481 \n"
    "  36    291   296   300   305   309   314   319   323   328   333   337   342 \n"
    "  48    222   226   231   235   240   245   249   254   259   264   269   274 \n"
    "  60    180   185   189   194   199   203   208   213   218   223   228   233 \n"
    "  72    152   157   162   166   171   176   181   186   191   196   201   207 \n"
    "\n           Total Interest on Loan.\n"
    "  12     163   218   273   328   383   439   494   550   606   662   718   775\n"
    "  24     316   422   529   637   746   855   964  1075  1186  1298  1410  1523\n"
    "  36     470   629   790   952  1116  1281  1448  1616  1786  1957  2130  2304\n"
    "  48     625   838  1054  1273  1495  1718  1945  2174  2406  2640  2877  3117\n"
    "  60     781  1050  1323  1600  1881  2166  2455  2749  3046  3347  3652  3961\n"
    "  72     940  1265  1596  1933  2276  2624  2979  3339  3705  4077  4454  4836\n"
    "\f";

TEST_F(PaymentTest, TableOfTenThousandOnScreen) {
  Screen s = run("10000");
  const unsigned rev = revatr(dataatr());
  // Opposite corners of the box, which therefore covers rows 8 to 24 over the full width.
  EXPECT_EQ(s.cell(8, 0), (Cell{0xC9, static_cast<uint8_t>(rev)}));
  EXPECT_EQ(s.cell(24, 79), (Cell{0xBC, static_cast<uint8_t>(rev)}));
  EXPECT_EQ(s.text(8, 27, 26), "DETERMINE MONTHLY PAYMENTS");
  EXPECT_EQ(s.attr(8, 27), rev);
  EXPECT_EQ(s.text(9, 20, 37), "            Enter Loan Amount:  10000");
  EXPECT_EQ(s.text(10, 2, 77),
            "mo     3%    4%    5%    6%    7%    8%    9%   10%   11%   12%   13%   14%  ");
  const std::string paper = printed10000;
  // Character n of a printed row stands in screen column n. Character 0 is skipped because the
  // frame occupies column 0, and 77 characters stop just before the newline.
  EXPECT_EQ(s.text(11, 1, 77), paper.substr(paper.find("  12    847") + 1, 77));
  EXPECT_EQ(s.text(11, 7, 4), " 847");
  EXPECT_EQ(s.text(16, 1, 10), " 72    152");
  EXPECT_EQ(s.text(17, 30, 24), " Total Interest on Loan.");
  EXPECT_EQ(s.text(18, 7, 5), "  163");
  EXPECT_EQ(s.text(23, 68, 11), "4454  4836 ");
  EXPECT_EQ(s.attr(18, 7), dataatr());
  EXPECT_EQ(s.text(24, 25, 37), "F8=print    Any other key to continue");
  EXPECT_EQ(s.attr(24, 25), rev);
  // Read from the live screen, not the snapshot: this is the current attribute left behind after
  // the return.
  EXPECT_EQ(con.screen().disp_getattr(), dataatr());
}

TEST_F(PaymentTest, CursorShowsAtTheAmountWhileTypingOnly) {
  con.screen().disp_hidecursor();  // start-up leaves one hide request
  con.type("1");
  // No Enter was typed, so the call runs out of keys inside the amount field and the snapshot
  // shows the prompt in mid-entry.
  EXPECT_THROW(getintdata(con), KeysExhausted);
  const Screen& typing = con.script().shown;
  EXPECT_EQ(typing.text(10, 25, 26), "Adj for TT&L, rebate, etc.");
  EXPECT_TRUE(typing.cursorvisible());
  EXPECT_EQ(typing.cursorrow(), 9);
  // The field starts at column 52, and the one typed digit moves the cursor on to 53.
  EXPECT_EQ(typing.cursorcol(), 53);

  Headless c2;
  c2.screen().disp_hidecursor();
  c2.type("500\r").keys({' '});
  getintdata(c2);
  EXPECT_FALSE(c2.script().shown.cursorvisible());
  // Hide requests are counted, so showing the cursor for the prompt must be matched by one hide. A
  // count of 0 or 2 would upset the caller's own show and hide calls.
  EXPECT_EQ(c2.screen().hidecount(), 1);
}

TEST_F(PaymentTest, PrintoutOnF8IsExactAndEndsWithFormFeed) {
  withprinter();
  run("10000", Key::F8);
  EXPECT_EQ(prn.captured(), printed10000);
}

struct Entry {
  std::string typed;
  const char* amount;  // as in the printed title
};

TEST_F(PaymentTest, AmountIsWholeDollarsWithCommasBetweenGroupsOfThree) {
  // Blanks around the number and leading zeros are dropped, and an empty field counts as 0. In the
  // last entry 57 blanks leave room for one digit, so 59999 is read as 5.
  const Entry entries[] = {
      {"10000", "$10000 "}, {"   250", "$250 "}, {"12,000", "$12000 "}, {"17,790 ", "$17790 "}, {"007", "$7 "}, {"", "$0 "}, {"65000", "$65000 "}, {"65,000", "$65000 "}, {"1,000", "$1000 "}, {"999", "$999 "}, {std::string(57, ' ') + "59999", "$5 "},  // only the first 58 characters count
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.typed);
    Headless c;
    Printer p;
    p.capture();
    c.printer = &p;
    c.type(e.typed + "\r").keys({Key::F8});
    getintdata(c);
    const std::string title =
        std::string("\n\n            MONTHLY PAYMENT TABLE for ") + e.amount + "Loan \n\n";
    // The blank after the amount is part of the comparison, so $1000 cannot pass for $10000.
    EXPECT_EQ(p.captured().substr(0, title.size()), title);
  }
}

// Anything but whole dollars is refused with a message, the field asked for again: the table
// that follows is of the amount typed then.
TEST_F(PaymentTest, OtherTextIsRefusedAndAskedForAgain) {
  // With commas, the first group has one to three digits and each later one exactly three. A blank
  // inside the number is refused, unlike one at either end, and a bad character does not just cut
  // the number short.
  const std::string refused[] = {"abc", "5000x9", "-500", "65000.99", "12,00", "1,2345", ",100",
                                 "1000,000", "100,", "1,,000", "17 790"};
  for (const std::string& typed : refused) {
    SCOPED_TRACE(typed);
    Headless c;
    c.attrs = con.attrs;
    c.type(typed + "\r");
    EXPECT_THROW(getintdata(c), KeysExhausted);
    // Only 60 columns are compared: for 1000,000 the message is 65 characters long and its last
    // five are left out.
    EXPECT_EQ(c.script().shown.rowtext(23).substr(3, 60),
              ("Not an amount: " + typed + " (digits, commas between groups of three).").append(60, ' ').substr(0, 60));

    Headless c2;
    Printer p;
    p.capture();
    c2.printer = &p;
    // The blank dismisses the message; only then is the second amount read.
    c2.type(typed + "\r").keys({' '}).type("2500\r").keys({Key::F8});
    getintdata(c2);
    EXPECT_EQ(c2.keysleft(), 0u);
    EXPECT_EQ(p.captured().substr(0, 51), "\n\n            MONTHLY PAYMENT TABLE for $2500 Loan ");
  }
}

// From the option screen the quote's total stands in the field: Enter takes it, a typed amount
// replaces it.
TEST_F(PaymentTest, AnOfferedAmountIsTakenOrReplaced) {
  // A digit typed first replaces the whole offer, while a backspace first edits it: 17790 becomes
  // 1779, then 17795.
  const struct {
    const char* typed;
    const char* amount;
  } cases[] = {{"\r", "$17790 "}, {"9000\r", "$9000 "}, {"\b5\r", "$17795 "}};
  for (const auto& k : cases) {
    Headless c;
    Printer p;
    p.capture();
    c.printer = &p;
    c.type(k.typed).keys({Key::F8});
    getintdata(c, 17790);
    // The 44 is two newlines, 12 blanks, the 26 characters up to the amount and the four of Loan.
    EXPECT_EQ(p.captured().substr(0, 44 + std::string(k.amount).size()),
              std::string("\n\n            MONTHLY PAYMENT TABLE for ") + k.amount + "Loan")
        << k.typed;
  }
  Headless c;
  EXPECT_THROW(getintdata(c, 17790), KeysExhausted);
  EXPECT_EQ(c.script().shown.text(9, 32, 26), "Enter Loan Amount:  17790 ");
}

TEST_F(PaymentTest, NothingTypedGivesZeroEverywhere) {
  Screen s = run("");
  for (int t = 0; t < 6; ++t)
    for (int r = 0; r < 12; ++r) {
      // Twelve rate columns, six apart: the last starts at 73, and its five-character interest
      // figure ends at 77.
      const int col = 7 + 6 * r;
      EXPECT_EQ(s.text(11 + t, col, 4), "   0") << t << "," << r;
      EXPECT_EQ(s.text(18 + t, col, 5), "    0") << t << "," << r;
    }
}

TEST_F(PaymentTest, AmountsAboveTheLimitAreRejectedWithoutTable) {
  // The two long entries have far more digits than a 64-bit integer holds, so they must be
  // rejected without wrapping round to a small amount.
  const std::string rejected[] = {"65001", "99999", "70000 ", std::string(58, '9'),
                                  std::string(200, '1')};
  for (const std::string& typed : rejected) {
    SCOPED_TRACE(typed);
    Headless c;
    c.attrs = con.attrs;
    c.type(typed + "\r");
    EXPECT_THROW(getintdata(c), KeysExhausted);
    EXPECT_EQ(c.screen().text(23, 3, 37), "Loan amount must be less than $65000.");
    EXPECT_EQ(c.screen().cell(9, 79).ch, 0xBA);  // the echo stays inside the frame

    Headless c2;
    Printer p;
    p.capture();
    c2.printer = &p;
    // Unlike refused text, an amount over the limit is not asked for again: the blank dismisses
    // the message and the next wait is the closing one, where F8 prints nothing.
    c2.type(typed + "\r").keys({' ', Key::F8});
    getintdata(c2);
    EXPECT_EQ(c2.keysleft(), 0u);
    EXPECT_EQ(p.captured(), "");
    const Screen& closing = c2.script().shown;
    EXPECT_EQ(closing.text(24, 25, 37), "F8=print    Any other key to continue");
    EXPECT_EQ(closing.rowtext(11).substr(1, 78), std::string(78, ' '));
    EXPECT_EQ(closing.rowtext(10).substr(1, 78), std::string(78, ' '));
  }
}

TEST_F(PaymentTest, WithoutPrinterF8SaysSo) {
  con.type("10000\r").keys({Key::F8});
  // The error message waits for a key of its own, and none is left; a successful printout returns
  // without that wait.
  EXPECT_THROW(getintdata(con), KeysExhausted);
  EXPECT_EQ(con.screen().text(23, 3, 26), "No printer or print error.");
}

TEST_F(PaymentTest, F8OnAPrinterThatTakesNothingSaysSo) {
  // On Linux this device opens normally but fails each write for lack of space, so the error
  // appears only while printing.
  ASSERT_TRUE(prn.open("/dev/full"));
  con.printer = &prn;
  con.type("10000\r").keys({Key::F8});
  EXPECT_THROW(getintdata(con), KeysExhausted);
  EXPECT_EQ(con.screen().text(23, 3, 26), "No printer or print error.");
}

// Esc leaves the amount prompt at once, typed or offered, empty or not: no table, no key
// waited for after it, the screen and the cursor as they were.
TEST_F(PaymentTest, EscLeavesTheAmountPrompt) {
  // In the last case x is refused, the blank dismisses the message, and Esc then meets the
  // repeated prompt.
  const struct {
    const char* name;
    std::string typed;
    long offer;
  } cases[] = {{"empty", "", -1}, {"typed", "123", -1}, {"offered", "", 17790}, {"after a refusal", "x\r ", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Headless h;
    h.attrs = con.attrs;
    h.screen().disp_hidecursor();
    const std::vector<Cell> before = h.screen().disp_peekbox(0, 0, 24, 79);
    h.type(c.typed).keys({Key::Esc});
    getintdata(h, c.offer);
    EXPECT_EQ(h.keysleft(), 0u);
    // With a table up, the heading mo would stand here.
    EXPECT_EQ(h.script().shown.text(10, 2, 2), "  ") << "a table was shown";
    EXPECT_EQ(h.screen().disp_peekbox(0, 0, 24, 79), before);
    EXPECT_EQ(h.screen().hidecount(), 1);
  }
}

TEST_F(PaymentTest, RowsAboveEightStayAndTheRestIsRestored) {
  Screen& s = con.screen();
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      s.disp_move(r, c);
      s.disp_setattr(static_cast<unsigned>((r * 5 + c) & 0x7F));
      // Characters run from 35 to 114, so none is blank, and neighbouring cells differ in both
      // character and attribute. A cell cleared, shifted or restored without its colour therefore
      // shows up.
      s.disp_putc('#' + (r * 3 + c) % 80);
    }
  const std::vector<Cell> before = s.disp_peekbox(0, 0, 24, 79);
  withprinter();
  Screen shown = run("10000", Key::F8);
  // Together with the next check this proves rows 0 to 7 were untouched while the table was up,
  // not merely put back afterwards.
  EXPECT_EQ(shown.disp_peekbox(0, 0, 7, 79), s.disp_peekbox(0, 0, 7, 79));
  EXPECT_EQ(s.disp_peekbox(0, 0, 24, 79), before);
  EXPECT_EQ(prn.captured(), printed10000);
}

}  // namespace
