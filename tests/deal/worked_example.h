// The README's worked deal: a car listed at 17,310.00 sold at 16,800.00, a rebate, a trade-in
// and a cash down, two fees, finance over five terms and a 36-month lease.
#pragma once

#include "deal/deal.h"

inline DealInputs workedexample() {
  DealInputs in;
  in.listtotal = 1731000;
  in.invoicetotal = 1550000;
  in.price = 1680000;
  in.rebates = {{"Manufacturer rebate", 50000, false}};
  in.tradeallow = 500000;
  in.cashdown = 300000;
  in.fees = {{"Documentation", 15000, true, true}, {"Title and registration", 7500, false, false}};
  in.taxrate = 6250;
  in.tradecredit = true;
  in.apr = 590;
  in.terms = {36, 48, 60, 72, 84};
  in.downs = {200000, 300000, 500000};
  in.leaseterm = 36;
  in.residual = 5800;
  in.moneyfactor = 2500;
  in.acqfee = 69500;
  in.acqcapitalised = true;
  return in;
}
