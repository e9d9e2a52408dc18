// The deal's rows: every input and figure of a deal named once, with its words on each screen
// and paper, its value, and whether a customer may see it. The deal screen, the deal sheet,
// the customer's copy, the comparison and the checker's listing all take their lines from here.
// A new figure is one row in dealrows() (dealrows.cpp), then each rendering's choice to show it;
// the listing shows every row that has a name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "deal/deal.h"

// Each figure of a deal, in the order the listing gives them.
enum class DealFig : uint8_t {
  listtotal,
  invoicetotal,
  price,
  discount,
  margin,
  rebate,     // one per rebate, with rebatetax
  rebatetax,  // "yes" when the rebate comes off the taxed amount
  rebates,
  tradeallow,
  tradepayoff,
  equity,
  cashdown,
  fee,  // one per fee, with feetaxed and feecapitalised
  feetaxed,
  feecapitalised,
  fees,
  taxedfees,
  taxrate,
  tradecredit,
  taxable,
  tax,
  cashprice,
  financed,
  apr,
  payment,  // one per finance term, with totalpaid and charge
  totalpaid,
  charge,
  boxdown,  // one per down payment of the box, with boxfinanced
  boxfinanced,
  boxpayment,  // one per down and term
  leaseterm,
  residualpercent,
  moneyfactor,
  leaseapr,  // only when the money factor comes from an APR
  acqfee,
  acqcapitalised,
  deposit,
  leasetax,
  capfees,
  signingfees,
  grosscap,
  capacqfee,  // the acquisition fee in the gross capitalised cost (0 when paid at signing)
  capowed,    // what is owed on the trade-in beyond its allowance, in the gross capitalised cost
  capreduction,
  capequity,  // the trade-in's equity in the reduction
  adjcap,
  residual,
  depreciation,
  rent,
  basepayment,
  paymenttax,
  leasepayment,
  leasetotal,  // the lease payments over the term
  signingtaxbase,
  signingtax,
  driveoff,
  firstpayment,  // the lease payment again, as the first thing due at signing
};

// Where a finance payment or a lease cannot be, one sentence stands for all of its part.
enum class DealPart : uint8_t { deal,
                                finance,
                                lease };

struct DealRow {
  DealFig id{};
  int index = -1;  // which rebate, fee, finance term (a box payment's too) or box down
  int down = -1;   // a box payment's down
  int term = 0;    // months, for a row of a finance term
  DealPart part = DealPart::deal;
  // Its words where each rendering shows it; "" where none does.
  std::string name;            // the listing's: "cash price", "payment 36"; "" for a row not listed
  std::string desk;            // the deal sheet's: "Cash price (out the door): price + fees + tax - rebates"
  std::string basis;           // the deal screen's, with what it rests on: "Cash price: fees 150.00, rebates 0.00"
  std::string customer;        // the customer's copy's: "Cash price"
  std::string cell;            // a comparison's row: "Finance 60 months"
  std::string brief;           // a comparison's cell where the figure cannot be: "no payment"
  std::optional<Cents> cents;  // an amount; a figure that cannot be keeps its arithmetic here
  std::string text;            // a value that is no amount: "6.250", "yes", "36"
  std::string instead;         // the sentence where the figure cannot be; "" when it stands
  bool customerok = true;      // a customer may see it
  bool stands() const { return instead.empty(); }
};

struct DealRows {
  std::vector<DealRow> rows;
  std::string nofinance, nolease;  // financerefusal, leaserefusal

  // The row of id (its index-th, for a rebate, fee, term or down; a box payment's term is
  // index, its down down); an empty row when the deal has none.
  const DealRow& at(DealFig id, int index = -1, int down = -1) const;
  // Every row of id in order: the rebates, the fees, the terms, the downs.
  std::vector<const DealRow*> all(DealFig id) const;
  // The row when a customer may see it, else none: the customer's copy reads the table through
  // this alone.
  const DealRow* forcustomer(DealFig id, int index = -1) const;
};

DealRows dealrows(const DealInputs& in, const DealFigures& f);

// The listing's name of a part's sentence: "finance", "lease".
const char* partname(DealPart p);

// The copy's word for the difference from list: "Discount" at or below it, "Over list" above.
const char* discountwords(Cents discount);
