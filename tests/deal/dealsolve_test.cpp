// The deal worked backward, against brute force over every cent and against the bounds the
// deal screen holds (nothing financed below 0.00, no lease below its residual).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "deal/dealsolve.h"
#include "worked_example.h"

namespace {

struct Rand {
  uint64_t s;
  int64_t upto(int64_t n) {  // 0 .. n
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int64_t>((s >> 33) % static_cast<uint64_t>(n + 1));
  }
  bool coin() { return upto(1) == 1; }
};

// A deal of every kind the screen takes: rebates that reduce the tax or not, fees taxed or not
// and rolled into the lease or not, a trade-in with a payoff (owed on the trade or not), both
// tax rules, APR 0 to 29.99, both lease tax methods, a factor typed or from an APR. scale is
// the list total's most, in cents.
DealInputs randomdeal(Rand& r, Cents scale) {
  DealInputs in;
  in.listtotal = scale / 4 + r.upto(scale - scale / 4);
  in.invoicetotal = in.listtotal * 9 / 10;
  in.price = in.listtotal - r.upto(in.listtotal / 5);
  for (int64_t k = r.upto(2); k > 0; --k) in.rebates.push_back({"Rebate", r.upto(scale / 20), r.coin()});
  for (int64_t k = r.upto(3); k > 0; --k) in.fees.push_back({"Fee", r.upto(scale / 30), r.coin(), r.coin()});
  if (r.coin()) {
    in.tradeallow = r.upto(scale / 3);
    in.tradepayoff = r.coin() ? r.upto(scale / 3) : 0;
  }
  in.cashdown = r.coin() ? r.upto(scale / 5) : 0;
  in.taxrate = static_cast<int>(r.coin() ? r.upto(12000) : 0);
  in.tradecredit = r.coin();
  in.apr = static_cast<int>(r.coin() ? r.upto(2999) : r.upto(1) * 2999);
  in.terms = {36, 60};
  in.leaseterm = static_cast<int>(1 + r.upto(maxterm - 1));
  in.residual = static_cast<int>(r.upto(7000));
  if (r.coin())
    in.leaseapr = static_cast<int>(r.upto(1500));
  else
    in.moneyfactor = static_cast<int>(r.upto(5000));
  in.acqfee = r.upto(scale / 40);
  in.acqcapitalised = r.coin();
  in.leasetax = r.coin() ? LeaseTax::upfront : LeaseTax::payment;
  return in;
}

PaymentTarget randomtarget(Rand& r, const DealInputs& in) {
  PaymentTarget t;
  t.lease = r.coin();
  t.term = t.lease ? in.leaseterm : static_cast<int>(1 + r.upto(maxterm - 1));
  t.what = r.coin() ? SolveFor::down : SolveFor::price;
  // Up to a little over the payment at 0.00 down (at the list total), so that most answers fall
  // inside the range and some at its end.
  const Cents top = std::max<Cents>(0, targetpayment(takeanswer(in, t, t.what == SolveFor::down ? 0 : in.listtotal), t));
  t.payment = r.upto(top + top / 8 + 2);
  return t;
}

// Whether the amount gives a deal within the bounds whose payment is at most the target.
bool meets(const DealInputs& in, const PaymentTarget& t, Cents x) {
  const DealInputs d = takeanswer(in, t, x);
  const DealFigures f = figuredeal(d);
  if (!downfits(d, f) || (t.lease && !leasepossible(f))) return false;
  return targetpayment(d, t) <= t.payment;
}

std::string what(const DealInputs& in, const PaymentTarget& t) {
  return "list " + fmtmoney(in.listtotal) + " price " + fmtmoney(in.price) + " down " + fmtmoney(in.cashdown) +
         " trade " + fmtmoney(in.tradeallow) + "/" + fmtmoney(in.tradepayoff) + " apr " + std::to_string(in.apr) +
         (t.lease ? " lease " : " finance ") + std::to_string(t.term) + " target " + fmtmoney(t.payment) +
         (t.what == SolveFor::down ? " for the down" : " for the price");
}

TEST(DealSolve, AgreesWithEveryCentTried) {
  Rand r{38};
  for (int k = 0; k < 150; ++k) {
    const DealInputs in = randomdeal(r, 30000);  // at most 300.00: every cent can be tried
    const PaymentTarget t = randomtarget(r, in);
    // The smallest down from 0.00 up, the largest price from the list total down.
    std::optional<Cents> want;
    if (t.what == SolveFor::down) {
      for (Cents x = 0; x <= 3 * in.listtotal && !want; ++x)
        if (meets(in, t, x)) want = x;
    } else {
      for (Cents x = in.listtotal; x >= 0 && !want; --x)
        if (meets(in, t, x)) want = x;
    }
    const DealAnswer a = solvedeal(in, t);
    ASSERT_EQ(a.found, want.has_value()) << what(in, t) << ": " << a.why;
    if (!want) {
      EXPECT_FALSE(a.why.empty());
      continue;
    }
    EXPECT_EQ(a.amount, *want) << what(in, t);
    EXPECT_EQ(a.payment, targetpayment(takeanswer(in, t, a.amount), t)) << what(in, t);
  }
}

// At the limits of what can be typed the answer is the edge: it meets the target and one cent
// less down (more price) does not, or is the end of the range.
TEST(DealSolve, TheAnswerIsTheEdgeAtAnyScale) {
  Rand r{2038};
  for (int k = 0; k < 400; ++k) {
    const DealInputs in = randomdeal(r, k % 4 == 0 ? maxmoney : 20000000);
    const PaymentTarget t = randomtarget(r, in);
    const DealAnswer a = solvedeal(in, t);
    if (!a.found) {
      // A finance down always has one: at the whole cash price less the trade-in nothing is financed.
      EXPECT_TRUE(t.lease || t.what == SolveFor::price) << what(in, t) << ": " << a.why;
      EXPECT_FALSE(a.why.empty());
      continue;
    }
    EXPECT_TRUE(meets(in, t, a.amount)) << what(in, t);
    EXPECT_LE(a.payment, t.payment) << what(in, t);
    if (t.what == SolveFor::down) {
      EXPECT_GE(a.amount, 0);
      if (a.amount > 0) {
        EXPECT_FALSE(meets(in, t, a.amount - 1)) << what(in, t);
      }
    } else {
      EXPECT_LE(a.amount, in.listtotal);
      if (a.amount < in.listtotal) {
        EXPECT_FALSE(meets(in, t, a.amount + 1)) << what(in, t);
      }
    }
  }
}

// The README's worked example: the customer pays at most 150.00 a month over 60 months.
TEST(DealSolve, TheWorkedExample) {
  const DealInputs in = workedexample();
  struct Case {
    PaymentTarget t;
    bool found;
    Cents amount, payment;
    std::string why;
  } cases[] = {
      // 17,271.88 - 4,494.10 - 5,000.00 = 7,777.78 financed: 150.0049; one cent less down 150.0051.
      {{15000, 60, false, SolveFor::down}, true, 449410, 15000, ""},
      // Already under the target at 0.00 down.
      {{30000, 60, false, SolveFor::down}, true, 0, loanpayment(1727188 - 500000, 590, 60), ""},
      // Tax 506.49 on 8,103.78, 5,185.27 financed: 100.0049; one cent more price 100.0051.
      {{10000, 60, false, SolveFor::price}, true, 1295378, 10000, ""},
      // At the list total already: no discount needed.
      {{30000, 36, false, SolveFor::price}, true, 1731000, 0, ""},
      // The lease at 1,000.00 down is 249.74; at 240.00 the least down is more.
      {{24000, 36, true, SolveFor::down}, true, 0, 0, ""},
      // A 36-month lease term only.
      {{24000, 48, true, SolveFor::down}, false, 0, 0, "The deal's lease is 36 months"},
  };
  for (const Case& c : cases) {
    const DealAnswer a = solvedeal(in, c.t);
    EXPECT_EQ(a.found, c.found) << c.t.payment << " " << a.why;
    if (!c.why.empty()) {
      EXPECT_EQ(a.why, c.why);
    }
    if (!c.found || c.t.lease) continue;
    EXPECT_EQ(a.amount, c.amount) << c.t.payment;
    if (c.payment) {
      EXPECT_EQ(a.payment, c.payment) << c.t.payment;
    }
  }
}

// No answer says why, in words and amounts a dealer can check; it is never a negative amount
// or a deal the screen would refuse.
TEST(DealSolve, NoAnswerSaysWhy) {
  DealInputs in = workedexample();
  in.cashdown = 0;
  in.tradeallow = 0;
  in.apr = 0;
  // At a selling price of 0.00 the fees and the tax on the taxed one are still financed:
  // 225.00 + 9.38 = 234.38 over 60 months is 3.91.
  in.rebates.clear();
  const PaymentTarget price{300, 60, false, SolveFor::price};
  EXPECT_EQ(solvedeal(in, price).why, "Even at a selling price of 0.00 the 60-month payment cannot go under 3.91");
  in.cashdown = 2000000;
  EXPECT_EQ(solvedeal(in, price).why,
            "Even at the list total the cash down 20,000.00 is above the cash price less the trade-in, 18,626.25");
  // The lease bounds the price from below: 1,000.00 down and the rebate 500.00 take the adjusted
  // cost to the residual 10,039.80 at 10,694.80; there the payment is the rent on twice the
  // residual, 50.20, and its tax 3.14.
  in = workedexample();
  in.tradeallow = 0;
  in.cashdown = 100000;
  EXPECT_EQ(solvedeal(in, {5000, 36, true, SolveFor::price}).why,
            "Even at a selling price of 10,694.80 (the lowest at which the lease is possible) the 36-month lease "
            "payment cannot go under 53.34");
  // The README's lease, at 50.00 a month: the reduction stops at the residual.
  EXPECT_EQ(solvedeal(in, {5000, 36, true, SolveFor::down}).why,
            "Even at 7,105.20 down (the most the lease allows) the 36-month lease payment cannot go under 53.34");
  // A lease whose cost is below its residual at any down.
  in = workedexample();
  in.cashdown = 0;
  in.residual = 10000;
  const PaymentTarget lease{20000, 36, true, SolveFor::down};
  EXPECT_EQ(solvedeal(in, lease).why,
            "The lease is not possible at any down: at 0.00 down the adjusted capitalised cost 12,145.00 is below the "
            "residual 17,310.00");
  // The least the lease can go is the rent on twice the residual: the reduction stops where
  // the adjusted cost meets the residual.
  in.residual = 5800;
  EXPECT_EQ(solvedeal(in, {100, 36, true, SolveFor::down}).why,
            "Even at 2,105.20 down (the most the lease allows) the 36-month lease payment cannot go under 53.34");
}

}  // namespace
