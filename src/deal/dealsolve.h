// The deal worked backward: from the monthly payment a customer can afford to the cash down or
// the selling price that gives it, searched over the forward figures of deal.h. No drawing.
#pragma once

#include <string>

#include "deal/deal.h"

enum class SolveFor : char {
  down = 'd',   // the cash down
  price = 'p',  // the selling price (the discount)
};

struct PaymentTarget {
  Cents payment = 0;  // monthly, the most the customer pays
  int term = 0;       // months; a lease target's is the deal's lease term
  bool lease = false;
  SolveFor what = SolveFor::down;
};

struct DealAnswer {
  bool found = false;
  Cents amount = 0;   // the cash down or the selling price
  Cents payment = 0;  // the target term's payment at that amount
  std::string why;    // no answer: the reason, to show as it is
};

// The target term's payment of the deal as it stands: the finance payment at that term (one of
// the deal's terms or not), or the lease payment with its tax.
Cents targetpayment(const DealInputs& in, const PaymentTarget& t);
// The smallest cash down, or the largest selling price not above the list total, in whole
// cents, whose payment is at most the target, every other input as typed; never a deal the
// bounds below refuse. No answer says why.
DealAnswer solvedeal(const DealInputs& in, const PaymentTarget& t);
// The deal with the amount in the field the target solves for.
DealInputs takeanswer(DealInputs in, const PaymentTarget& t, Cents amount);
// "the 60-month payment", "the 36-month lease payment".
std::string targetwords(const PaymentTarget& t);
// The lease of n months, its residual taken from the setup's lines as the deal screen takes it.
void setleaseterm(DealInputs& in, const DealSetup& setup, int n);

// The bounds an answer keeps (the most cash down and whether a lease stands: deal.h).
// The cash down within maxcashdown (f: the figures of in).
bool downfits(const DealInputs& in, const DealFigures& f);
