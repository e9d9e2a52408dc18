// The deal's rows and the listing made from them.
#include "deal/dealrows.h"

#include <algorithm>
#include <utility>

#include "platform/strprintf.h"

namespace {

// Amounts inside a row's wording take fmtmoney's default comma separator; dealfigurelines passes a
// separator of its own for the listed values.
std::string money(Cents c) { return fmtmoney(c); }
std::string yesno(bool b) { return b ? "yes" : "no"; }

// Builds the rows in listing order.
struct Table {
  // Rows are appended straight into the caller's DealRows, so the order of the add calls is the
  // order of the listing. Finish with a returned reference before the next add, since growing the
  // rows may move them.
  DealRows& t;

  // An amount is kept as cents and not as text, so each reader can format it; a row of this kind
  // leaves text unset.
  DealRow& add(DealFig id, std::string name, Cents c) {
    DealRow& r = t.rows.emplace_back();
    r.id = id;
    r.name = std::move(name);
    r.cents = c;
    return r;
  }
  // For values that are not amounts, such as rates, terms and yes/no. Cents stays unset, which is
  // how the listing knows to print text.
  DealRow& add(DealFig id, std::string name, std::string text) {
    DealRow& r = t.rows.emplace_back();
    r.id = id;
    r.name = std::move(name);
    r.text = std::move(text);
    return r;
  }
};

// Ties a figure to the half of the deal that can be refused and stores the reason to show in its
// place; an empty why means there is no refusal. Rows that never pass through here, mostly inputs
// and plain sums, are not refused along with finance or lease.
DealRow& part(DealRow& r, DealPart p, const std::string& why) {
  r.part = p;
  r.instead = why;
  return r;
}

}  // namespace

// This name heads the single line that dealfigurelines writes in place of a refused part's
// figures.
const char* partname(DealPart p) {
  switch (p) {
    case DealPart::finance: return "finance";
    case DealPart::lease: return "lease";
    case DealPart::deal: break;
  }
  return "deal";
}

const char* discountwords(Cents discount) { return discount >= 0 ? "Discount" : "Over list"; }

// Works out both refusals first, then appends the rows in listing order: price and trade, fees and
// tax, finance, the payment box, lease. The wording for desk, customer and basis is set on the
// same row as the figure, so they cannot disagree on the amount. f must have been figured from
// this same in, because f.box is read side by side with in.terms.
DealRows dealrows(const DealInputs& in, const DealFigures& f) {
  DealRows out;
  out.nofinance = financerefusal(in, f);
  out.nolease = leaserefusal(f);
  const std::string& nofinance = out.nofinance;
  const std::string& nolease = out.nolease;
  // A lease with nothing left at its end is no lease a dealer offers a customer: on the desk's
  // screen and papers it is worked out, on the customer's copy it is not there.
  const bool offered = in.leaseterm > 0 && in.residual > 0;
  // A taxrate of 6250 gives "6.250 %".
  const std::string rate = fmtfixed(in.taxrate, 3) + " %";
  Table t{out};

  {
    DealRow& r = t.add(DealFig::listtotal, "list total", in.listtotal);
    r.desk = "List total";
    r.customer = "Total list price";
  }
  // Invoice total and margin are the dealer's own figures: forcustomer gives nothing for them,
  // while the listing still has them.
  t.add(DealFig::invoicetotal, "invoice total", in.invoicetotal).customerok = false;
  {
    DealRow& r = t.add(DealFig::price, "selling price", in.price);
    r.desk = r.customer = "Selling price";
  }
  {
    DealRow& r = t.add(DealFig::discount, "discount", f.discount);
    r.desk = "Discount from list";
    r.customer = discountwords(f.discount);
  }
  t.add(DealFig::margin, "margin", f.margin).customerok = false;
  for (size_t i = 0; i < in.rebates.size(); ++i) {
    const DealRebate& b = in.rebates[i];
    DealRow& r = t.add(DealFig::rebate, "rebate " + b.name, b.amount);
    // The position in in.rebates tells apart rows that share an id, even when two rebates have the
    // same name. The tax row that follows carries the same index, so the two can be paired.
    r.index = static_cast<int>(i);
    r.desk = "Rebate: " + b.name + (b.reducestax ? " (off the taxed amount)" : " (not off the taxed amount)");
    r.customer = "Rebate: " + b.name;
    t.add(DealFig::rebatetax, "rebate " + b.name + " reduces tax", yesno(b.reducestax)).index = static_cast<int>(i);
  }
  t.add(DealFig::rebates, "rebates", f.rebates);
  {
    DealRow& r = t.add(DealFig::tradeallow, "trade allowance", in.tradeallow);
    r.desk = r.customer = "Trade-in allowance";
  }
  {
    DealRow& r = t.add(DealFig::tradepayoff, "trade payoff", in.tradepayoff);
    r.desk = "Trade-in payoff";
    r.customer = "Payoff owed on the trade-in";
  }
  // An allowance of 10,000.00 against a payoff of 12,500.00 gives -2,500.00, which stays negative
  // in the row while the desk wording says it is owed.
  t.add(DealFig::equity, "trade equity", f.equity).desk =
      f.equity < 0 ? "Trade equity (owed, carried into the amount financed)" : "Trade equity";
  {
    DealRow& r = t.add(DealFig::cashdown, "cash down", in.cashdown);
    r.desk = "Cash down";
    r.customer = "Down payment";
  }
  for (size_t i = 0; i < in.fees.size(); ++i) {
    const DealFee& fee = in.fees[i];
    const int at = static_cast<int>(i);
    DealRow& r = t.add(DealFig::fee, "fee " + fee.name, fee.amount);
    r.index = at;
    r.desk = "Fee: " + fee.name + (fee.taxed ? " (taxed" : " (not taxed") +
             (fee.capitalised ? "; lease: capitalised)" : "; lease: paid at signing)");
    r.customer = fee.name;
    t.add(DealFig::feetaxed, "fee " + fee.name + " taxed", yesno(fee.taxed)).index = at;
    t.add(DealFig::feecapitalised, "fee " + fee.name + " capitalised", yesno(fee.capitalised)).index = at;
  }
  t.add(DealFig::fees, "fees", f.fees);
  t.add(DealFig::taxedfees, "taxed fees", f.taxedfees);
  t.add(DealFig::taxrate, "tax rate", fmtfixed(in.taxrate, 3));
  t.add(DealFig::tradecredit, "trade credit", yesno(in.tradecredit));
  // The trade is shown as 0.00 when it earns no credit, so that the parts listed are those that
  // count. They need not add up to the figure: taxable stops at 0 when trade and rebates exceed
  // price and taxed fees.
  t.add(DealFig::taxable, "taxable amount", f.taxable).desk = "Taxable: price + taxed fees " + money(f.taxedfees) +
                                                              " - trade " + money(in.tradecredit ? in.tradeallow : 0) +
                                                              " - rebates " + money(f.taxrebates);
  {
    DealRow& r = t.add(DealFig::tax, "tax", f.tax);
    r.basis = r.customer = "Tax " + rate + " on " + money(f.taxable);
    r.desk = r.basis + (in.tradecredit ? " (trade-in credit)" : " (no trade-in credit)");
  }
  {
    // The cash price is refused only when it is itself negative. A cash down that is too large, or
    // trade equity above the cash price, refuses the finance figures but leaves this one standing.
    DealRow& r = part(t.add(DealFig::cashprice, "cash price", f.cashprice), DealPart::finance,
                      f.cashprice >= 0 ? "" : nofinance);
    r.desk = "Cash price (out the door): price + fees + tax - rebates";
    r.basis = "Cash price: fees " + money(f.fees) + ", rebates " + money(f.rebates);
    r.customer = r.cell = "Cash price";
    r.brief = "none";
  }
  {
    DealRow& r = part(t.add(DealFig::financed, "amount financed", f.financed), DealPart::finance, nofinance);
    r.desk = r.customer = "Amount financed";
    r.basis = "Financed: down " + money(in.cashdown) + ", trade " + money(f.equity);
  }
  t.add(DealFig::apr, "apr", fmtfixed(in.apr, 2)).desk = "APR";
  for (size_t i = 0; i < f.loans.size(); ++i) {
    const LoanFigures& l = f.loans[i];
    const std::string n = std::to_string(l.term);
    // The order payment, total, charge matters: the customer wording below finds the three rows by
    // counting back from the end.
    for (DealFig id : {DealFig::payment, DealFig::totalpaid, DealFig::charge}) {
      const char* name = id == DealFig::payment ? "payment " : id == DealFig::totalpaid ? "total of payments "
                                                                                        : "finance charge ";
      const Cents c = id == DealFig::payment ? l.payment : id == DealFig::totalpaid ? l.total
                                                                                    : l.charge;
      DealRow& r = part(t.add(id, name + n, c), DealPart::finance, nofinance);
      r.index = static_cast<int>(i);
      r.term = l.term;
    }
    // Taken only after all three rows are in, so no later add can move the row while p is in use.
    // An extra row added per term would need these offsets changed.
    DealRow& p = out.rows[out.rows.size() - 3];
    p.customer = n + " monthly payments at " + fmtfixed(in.apr, 2) + " % APR";
    out.rows[out.rows.size() - 2].customer = "Total of payments";
    out.rows.back().customer = "Finance charge";
    p.cell = "Finance " + n + " months";
    p.brief = "no payment";
  }
  for (size_t d = 0; d < 3; ++d) {
    const int down = static_cast<int>(d);
    t.add(DealFig::boxdown, strprintf("box down %zu", d + 1), in.downs[d]).index = down;
    // A box down above what is owed finances nothing: its column is refused as a typed down is.
    std::string nobox = nofinance;
    // A down equal to the maximum still stands. With a cash price of 20,000.00 and trade equity of
    // 5,000.00, a box down of 15,000.00 is accepted and 15,000.01 is refused. When finance is
    // refused as a whole, nobox keeps that reason, and dealfigurelines compares the two texts to
    // tell the cases apart.
    if (nobox.empty() && in.downs[d] > maxcashdown(f))
      nobox = strprintf("Box down %zu above the cash price less the trade-in: at most ", d + 1) + money(maxcashdown(f));
    part(t.add(DealFig::boxfinanced, strprintf("box financed %zu", d + 1), f.boxfinanced[d]), DealPart::finance, nobox)
        .index = down;
    // Here index is the term's row in the box and down its column, both from zero, though the
    // names count downs from one. in.terms needs an entry for each row of f.box.
    for (size_t k = 0; k < f.box.size(); ++k) {
      DealRow& r = part(t.add(DealFig::boxpayment, strprintf("box payment %d down %zu", in.terms[k], d + 1), f.box[k][d]),
                        DealPart::finance, nobox);
      r.index = static_cast<int>(k);
      r.down = down;
      r.term = in.terms[k];
    }
  }

  // Kept as a position and not a reference, since the rows still grow. Everything appended from
  // here on is treated as lease by the loop at the end.
  const size_t firstlease = out.rows.size();
  t.add(DealFig::leaseterm, "lease term", std::to_string(in.leaseterm)).desk = "Term";
  t.add(DealFig::residualpercent, "residual percent", fmtfixed(in.residual, 2));
  t.add(DealFig::moneyfactor, "money factor", mffactortext(in)).desk = "Money factor";
  // This row exists only when the factor comes from an APR; at 6.00 % the money factor row above
  // then reads 0.00250000, that is 6.00 % / 2400.
  if (in.leaseapr) t.add(DealFig::leaseapr, "lease apr", fmtfixed(*in.leaseapr, 2));
  t.add(DealFig::acqfee, "acquisition fee", in.acqfee);
  t.add(DealFig::acqcapitalised, "acquisition fee capitalised", yesno(in.acqcapitalised));
  {
    DealRow& r = t.add(DealFig::deposit, "security deposit", in.deposit);
    r.desk = r.customer = "Security deposit";
  }
  t.add(DealFig::leasetax, "lease tax", in.leasetax == LeaseTax::upfront ? "upfront" : "payment").desk =
      in.leasetax == LeaseTax::upfront ? "(tax on the price, up front)" : "(tax on each payment)";
  t.add(DealFig::capfees, "capitalised fees", f.capfees);
  {
    DealRow& r = t.add(DealFig::signingfees, "fees at signing", f.signingfees);
    r.desk = "Fees at signing";
    r.customer = "Fees paid at signing";
  }
  // Adds a figure that falls with the lease refusal. An empty name keeps the row out of the
  // listing, and the returned reference lets the caller add the customer wording.
  auto lease = [&](DealFig id, std::string name, Cents c, std::string desk) -> DealRow& {
    DealRow& r = part(t.add(id, std::move(name), c), DealPart::lease, nolease);
    r.desk = std::move(desk);
    return r;
  };
  // What the capitalised cost holds and what reduces it, each part as the customer checks it:
  // rows of the copy alone (no listing name), the price, fees and rebates having rows of their own.
  const Cents positive = std::max<Cents>(0, f.equity), owed = std::max<Cents>(0, -f.equity);
  lease(DealFig::grosscap, "gross capitalised cost", f.grosscap, "Gross capitalised cost").customer =
      "Gross capitalised cost";
  lease(DealFig::capacqfee, "", in.acqcapitalised ? in.acqfee : 0, "").customer = "Acquisition fee";
  // At least one of owed and positive is 0: an equity of -2,500.00 gives 2,500.00 owed and 0.00
  // equity.
  lease(DealFig::capowed, "", owed, "").customer = "Owed on the trade-in";
  lease(DealFig::capreduction, "capitalised cost reduction", f.capreduction, "Capitalised cost reduction").customer =
      "Capitalised cost reduction";
  lease(DealFig::capequity, "", positive, "").customer = "Trade-in equity";
  {
    DealRow& r = lease(DealFig::adjcap, "adjusted capitalised cost", f.adjcap, "Adjusted capitalised cost");
    r.basis = strprintf("Lease %d mo: ", in.leaseterm) + money(f.grosscap) + " less " + money(f.capreduction);
    r.customer = "Adjusted capitalised cost";
  }
  {
    const std::string pct = fmtfixed(in.residual, 2) + " % of ";
    // The percentage applies to the list total, not to the selling price; 5800 reads "58.00 % of
    // ".
    DealRow& r = lease(DealFig::residual, "residual", f.residual, "Residual " + pct + "list");
    r.basis = "Residual " + pct + money(in.listtotal);
    r.customer = "Residual, " + pct + "list";
  }
  // The floor of 1 affects this label only: a term of 0 reads "Depreciation / 1".
  lease(DealFig::depreciation, "depreciation", f.depreciation, strprintf("Depreciation / %d", std::max(1, in.leaseterm)))
      .customer = "Depreciation, a month";
  lease(DealFig::rent, "rent charge", f.rent, "Rent charge").customer = "Rent charge, a month";
  {
    DealRow& r = lease(DealFig::basepayment, "base payment", f.basepayment, "Base payment");
    r.basis = "Depreciation " + money(f.depreciation) + " + rent " + money(f.rent);
    r.customer = "Base payment";
  }
  {
    DealRow& r = lease(DealFig::paymenttax, "payment tax", f.paymenttax, "Tax " + rate + " on " + money(f.basepayment));
    r.customer = "Tax " + rate + " on the base payment";
  }
  const bool upfront = in.leasetax == LeaseTax::upfront;
  {
    DealRow& r = lease(DealFig::leasepayment, "lease payment", f.leasepayment, "Monthly payment");
    r.basis = upfront ? "Payment; its tax " + rate + " at signing" : "Payment with tax " + rate + " " + money(f.paymenttax);
    // Up front, the payment carries no tax: all of it is due at signing.
    r.customer = std::to_string(in.leaseterm) +
                 (upfront ? " monthly payments, their tax paid at signing" : " monthly payments, tax included");
    r.cell = strprintf("Lease %d months", in.leaseterm);
    r.brief = "not possible";
  }
  lease(DealFig::leasetotal, "lease total of payments", f.leasetotal, "").customer = "Total of payments";
  lease(DealFig::signingtaxbase, "taxed at signing", f.signingtaxbase, "");
  {
    DealRow& r = lease(DealFig::signingtax, "tax at signing", f.signingtax, "Tax at signing on " + money(f.signingtaxbase));
    r.customer = "Tax " + rate + " on " + money(f.signingtaxbase) + (upfront ? ", all of it at signing" : " at signing");
  }
  {
    DealRow& r = lease(DealFig::driveoff, "drive-off", f.driveoff, "Drive-off");
    r.basis = "Drive-off: fees " + money(f.signingfees) + ", tax " + money(f.signingtax);
    r.customer = "Due at signing";
  }
  // Repeats the lease payment under an id of its own for the customer's copy; without a name it is
  // not listed twice.
  lease(DealFig::firstpayment, "", f.leasepayment, "").customer = "First payment";
  // Must come after the last lease row. It overwrites customerok, so a lease row hidden
  // individually further up would be shown again whenever the lease is offered.
  for (size_t i = firstlease; i < out.rows.size(); ++i) out.rows[i].customerok = offered;
  return out;
}

// All three keys must match, so a box payment needs both its term index and its down. A miss gives
// a shared blank row instead of failing, and the caller needs no null check.
const DealRow& DealRows::at(DealFig id, int index, int down) const {
  static const DealRow none;
  for (const DealRow& r : rows)
    if (r.id == id && r.index == index && r.down == down) return r;
  return none;
}

// The pointers lead into rows, in listing order, and hold only while this DealRows lives and its
// rows are not changed.
std::vector<const DealRow*> DealRows::all(DealFig id) const {
  std::vector<const DealRow*> out;
  for (const DealRow& r : rows)
    if (r.id == id) out.push_back(&r);
  return out;
}

// Null means either that there is no such row or that it is withheld from the customer. A refused
// figure is still returned, so the caller has to look at its reason. The down is not compared: for
// a box payment the first column's row is the one found.
const DealRow* DealRows::forcustomer(DealFig id, int index) const {
  for (const DealRow& r : rows)
    if (r.id == id && r.index == index) return r.customerok ? &r : nullptr;
  return nullptr;
}

std::vector<std::pair<std::string, std::string>> dealfigurelines(const DealInputs& in, const DealFigures& f) {
  const DealRows t = dealrows(in, f);
  std::vector<std::pair<std::string, std::string>> out;
  // A figure the deal cannot have is never listed: its part's reason stands, once, in its place.
  bool said[3] = {};
  // If only box down 3 is too large, "box financed 3" carries the reason and that column's
  // payments are skipped. If finance is refused as a whole, the first refused row writes one
  // "finance" line and the later ones write nothing.
  for (const DealRow& r : t.rows) {
    if (r.name.empty()) continue;
    // The test is whether cents is set, not whether it is zero, so an amount of 0.00 is listed as
    // an amount.
    if (r.stands())
      out.emplace_back(r.name, r.cents ? fmtmoney(*r.cents, 0) : r.text);
    else if (r.id == DealFig::boxfinanced && r.instead != t.nofinance)
      out.emplace_back(r.name, r.instead);  // one box column refused, the finance standing
    else if (r.id == DealFig::boxpayment && r.instead != t.nofinance)
      continue;
    else if (!std::exchange(said[static_cast<size_t>(r.part)], true))
      out.emplace_back(partname(r.part), r.instead);
  }
  return out;
}
