// The loan payment table's figures against the loan formulas, and its rows as the screen and
// the paper show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "deal/loantable.h"
#include "platform/strprintf.h"

namespace {

// Each factor is the annuity i / (1 - (1 + i)^-n); a slip in the table shows at 65000.
TEST(LoanTable, FiguresFollowTheAnnuityFormulaAtTheHighestAmount) {
  const int months[] = {12, 24, 36, 48, 60, 72};
  for (int t = 0; t < 6; ++t) {
    EXPECT_EQ(loanmonths[t], months[t]);
    EXPECT_EQ(std::atoi(loanrow(t, 65000, false).substr(2, 2).c_str()), months[t]);
    for (int rate = 3; rate <= 14; ++rate) {
      const int col = 7 + 6 * (rate - 3);
      EXPECT_EQ(loanratecol(rate - 3), col);
      const double i = rate / 1200.0, n = months[t];
      const double exact = 65000 * i / (1 - std::pow(1 + i, -n));
      SCOPED_TRACE(::testing::Message() << rate << "% " << months[t] << " months");
      EXPECT_NEAR(std::atof(loanfigure(65000, rate - 3, t, false).c_str()), std::floor(exact + 0.5), 1);
      EXPECT_NEAR(std::atof(loanfigure(65000, rate - 3, t, true).c_str()), exact * n - 65000, 5);
      EXPECT_EQ(loanrow(t, 65000, true).substr(static_cast<size_t>(col), 5), loanfigure(65000, rate - 3, t, true));
    }
  }
}

// Loans worked by hand from the loan formula, payment = A i / (1 - (1 + i)^-n) with i the
// yearly rate / 1200, total interest = n x payment - A, both to the cent: the table shows the
// payment rounded up to the next dollar (a loan paid in whole dollars must not fall short),
// and the interest to the dollar within what its factor's six decimals allow (A x n x 0.000001).
TEST(LoanTable, FiguresAreTheLoanFormulasWorkedByHand) {
  const struct {
    long amount;
    int rate, months;
    const char* exactpayment;  // the formula's payment, for whoever checks the row
    int shown;                 // the payment shown: the exact one rounded up to a dollar
    long interestcents;        // n x the exact payment - the amount
  } loans[] = {
      {10000, 3, 12, "846.94", 847, 16324},
      {10000, 6, 36, "304.22", 305, 95190},
      {10000, 12, 60, "222.44", 223, 334667},
      {20000, 9, 48, "497.70", 498, 388964},
      {17790, 7, 60, "352.26", 353, 334580},
      {2500, 10, 24, "115.36", 116, 26870},
      {15000, 8, 24, "678.41", 679, 128182},
      {5000, 4, 48, "112.90", 113, 41897},
      {12000, 11, 36, "392.86", 393, 214313},
      {30000, 5, 72, "483.15", 484, 478665},
      {40000, 13, 12, "3572.69", 3573, 287229},
      {65000, 14, 72, "1339.37", 1340, 3143486},
      {65000, 3, 72, "987.59", 988, 610640},
      {1, 3, 12, "0.08", 1, 2},
      {0, 5, 36, "0.00", 0, 0},
  };
  const int months[] = {12, 24, 36, 48, 60, 72};
  for (const auto& l : loans) {
    SCOPED_TRACE(::testing::Message() << "$" << l.amount << " at " << l.rate << "% over " << l.months
                                      << " months: " << l.exactpayment << " a month");
    const int t = static_cast<int>(std::find(std::begin(months), std::end(months), l.months) - std::begin(months));
    const auto a = static_cast<unsigned>(l.amount);
    ASSERT_EQ(loanmonths[t], l.months);
    EXPECT_EQ(loanfigure(a, l.rate - 3, t, false), strprintf("%4d", l.shown));
    const long interest = std::atol(loanfigure(a, l.rate - 3, t, true).c_str());
    EXPECT_LE(std::labs(interest * 100 - l.interestcents), 50 + l.amount * l.months / 10000)
        << "interest shown " << interest << ", worked " << l.interestcents / 100 << "." << l.interestcents % 100;
  }
}

}  // namespace
