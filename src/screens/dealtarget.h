// The deal screen's payment target (F4): a box over the figures with the payment the customer
// can afford, a term and what to solve for, and the answer beside them. The deal changes only
// when Enter takes an answer; the arithmetic is deal/dealsolve.h.
#pragma once

#include <optional>
#include <string>

#include "deal/dealsolve.h"
#include "platform/screen.h"

class TargetPanel {
 public:
  // Opens over the deal as it stands; the last target kept, its payment now the deal's.
  void open(const DealInputs& in);
  bool isopen() const { return open_; }
  // Whether the answer shown has been taken into the deal.
  bool taken() const { return taken_; }
  const PaymentTarget& target() const { return t_; }
  // One key; in changes only when Enter takes the answer shown. false when the panel closes.
  bool key(int k, DealInputs& in);
  void draw(Screen& s, unsigned attr, const DealInputs& in) const;

 private:
  bool open_ = false, typing_ = false, taken_ = false;
  size_t choice_ = 0;  // the finance terms, then the lease term
  PaymentTarget t_;
  std::string edit_;
  std::optional<DealAnswer> answer_;

  void pickterm(const DealInputs& in);
  void workout(const DealInputs& in);
};
