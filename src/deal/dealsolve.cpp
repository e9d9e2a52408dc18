// The deal worked backward. The payment never rises with the cash down and never falls with
// the selling price (each figure on the way is a rounded non-decreasing sum), so a bisection
// over whole cents finds the edge; the answer is then checked on the whole deal, with its
// neighbour, before it is given.
#include "deal/dealsolve.h"

#include <algorithm>

#include "platform/strprintf.h"

namespace {

std::string money(Cents c) { return fmtmoney(c); }

// The first x in (lo, hi] where ok holds, given that it fails at lo and holds at hi.
template <class Ok>
Cents firsttrue(Cents lo, Cents hi, Ok ok) {
  while (hi - lo > 1) {
    const Cents mid = lo + (hi - lo) / 2;
    (ok(mid) ? hi : lo) = mid;
  }
  return hi;
}

DealAnswer none(std::string why) {
  DealAnswer a;
  a.why = std::move(why);
  return a;
}

// The deal cut down to what the target reads: one finance term, or none for a lease.
DealInputs working(const DealInputs& in, const PaymentTarget& t) {
  DealInputs w = in;
  w.terms.clear();
  if (!t.lease) w.terms.push_back(t.term);
  return w;
}

Cents paymentof(const DealFigures& f, const PaymentTarget& t) {
  return t.lease ? f.leasepayment : f.loans.empty() ? 0
                                                    : f.loans[0].payment;
}

// Whether the deal with the amount in it stands within the bounds.
bool allowed(const DealInputs& in, const DealFigures& f, const PaymentTarget& t) {
  return downfits(in, f) && (!t.lease || leasepossible(f));
}

DealAnswer solvedown(const DealInputs& in, const PaymentTarget& t) {
  DealInputs w = working(in, t);
  const std::string words = targetwords(t);
  w.cashdown = 0;
  const DealFigures f0 = figuredeal(w);
  Cents hi = maxcashdown(f0);
  std::string most = "the cash price less the trade-in";
  if (t.lease) {
    // The reduction comes off the adjusted cost cent for cent.
    const Cents room = f0.adjcap - f0.residual;
    if (room < 0)
      return none("The lease is not possible at any down: at 0.00 down the adjusted capitalised cost " +
                  money(f0.adjcap) + " is below the residual " + money(f0.residual));
    if (room < hi) {
      hi = room;
      most = "the most the lease allows";
    }
  }
  if (hi > maxmoney) {
    hi = maxmoney;
    most = "the most that can be typed";
  }
  auto pay = [&](Cents x) {
    w.cashdown = x;
    return paymentof(figuredeal(w), t);
  };
  if (pay(0) <= t.payment) return DealAnswer{true, 0, 0, ""};
  const Cents athi = pay(hi);
  if (athi > t.payment)
    return none("Even at " + money(hi) + " down (" + most + ") " + words + " cannot go under " + money(athi));
  return DealAnswer{true, firsttrue(0, hi, [&](Cents x) { return pay(x) <= t.payment; }), 0, ""};
}

DealAnswer solveprice(const DealInputs& in, const PaymentTarget& t) {
  DealInputs w = working(in, t);
  const std::string words = targetwords(t);
  const Cents list = in.listtotal;
  auto figures = [&](Cents p) {
    w.price = p;
    return figuredeal(w);
  };
  auto valid = [&](Cents p) { return allowed(w, figures(p), t); };
  if (list < 0) return none("No selling price: the list total is below 0.00");
  if (!valid(list)) {
    const DealFigures f = figures(list);
    if (!downfits(w, f))
      return none("Even at the list total the cash down " + money(in.cashdown) +
                  " is above the cash price less the trade-in, " + money(maxcashdown(f)));
    return none("The lease is not possible even at the list total: the adjusted capitalised cost " +
                money(f.adjcap) + " is below the residual " + money(f.residual));
  }
  auto pay = [&](Cents p) { return paymentof(figures(p), t); };
  if (pay(list) <= t.payment) return DealAnswer{true, list, 0, ""};
  // The lowest price the bounds allow: the cash down typed must still fit, a lease stay possible.
  const Cents lo = valid(0) ? 0 : firsttrue(0, list, valid);
  const Cents atlo = pay(lo);
  if (atlo > t.payment) {
    std::string lowest;
    if (lo > 0) lowest = t.lease && !leasepossible(figures(lo - 1)) ? " (the lowest at which the lease is possible)"
                                                                    : " (the lowest the cash down allows)";
    return none("Even at a selling price of " + money(lo) + lowest + " " + words + " cannot go under " + money(atlo));
  }
  // The largest price whose payment is at most the target, as the first of list - p.
  const Cents q = firsttrue(0, list - lo, [&](Cents q) { return pay(list - q) <= t.payment; });
  return DealAnswer{true, list - q, 0, ""};
}

}  // namespace

bool downfits(const DealInputs& in, const DealFigures& f) { return in.cashdown >= 0 && in.cashdown <= maxcashdown(f); }

std::string targetwords(const PaymentTarget& t) {
  return strprintf("the %d-month ", t.term) + (t.lease ? "lease payment" : "payment");
}

void setleaseterm(DealInputs& in, const DealSetup& setup, int n) {
  in.leaseterm = n;
  // A term of its own residual takes it; without residual lines a typed one stays.
  if (!setup.residuals.empty()) in.residual = residualfor(setup, n);
}

Cents targetpayment(const DealInputs& in, const PaymentTarget& t) {
  return paymentof(figuredeal(working(in, t)), t);
}

DealInputs takeanswer(DealInputs in, const PaymentTarget& t, Cents amount) {
  (t.what == SolveFor::down ? in.cashdown : in.price) = amount;
  return in;
}

DealAnswer solvedeal(const DealInputs& in, const PaymentTarget& t) {
  if (t.term < 1 || t.term > maxterm) return none(strprintf("A term of 1 to %d months", maxterm));
  if (t.lease && t.term != in.leaseterm) return none(strprintf("The deal's lease is %d months", in.leaseterm));
  if (t.payment < 0) return none("A payment of at least 0.00");
  DealAnswer a = t.what == SolveFor::down ? solvedown(in, t) : solveprice(in, t);
  if (!a.found) return a;
  // The answer on the whole deal: within the bounds, at most the target, and one cent further
  // (less down, more price) either out of bounds or above it.
  const DealInputs got = takeanswer(in, t, a.amount);
  const DealFigures f = figuredeal(got);
  a.payment = targetpayment(got, t);
  const Cents next = t.what == SolveFor::down ? a.amount - 1 : a.amount + 1;
  const bool edge = t.what == SolveFor::down ? next < 0 : next > in.listtotal;
  bool settled = allowed(got, f, t) && a.payment <= t.payment;
  if (settled && !edge) {
    const DealInputs beyond = takeanswer(in, t, next);
    settled = !allowed(beyond, figuredeal(beyond), t) || targetpayment(beyond, t) > t.payment;
  }
  if (!settled) return none("No amount settles " + targetwords(t) + " at " + money(t.payment));
  return a;
}
