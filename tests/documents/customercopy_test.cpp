// The customer's copy: what it holds, and that no dealer figure reaches either rendering.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pdf/copypdf.h"
#include "documents/customercopy.h"
#include "catalogue/desk.h"
#include "rules/enginescript.h"
#include "../catalogue/readers_rig.h"
#include "../scratchdir.h"

namespace {

// Invoice prices no list price or total shares a digit run with, and an estimated invoice
// (the '*' mark) on the style.
const char block[] =
    ">HTarn Tern 1994\n>s480;\n>S\nT2;O;13579;24680;Tern coupe, 2.0 litre\n T2;I;AC;RADIO\n"
    ">O\n>C;Comfort;\n"
    "AC;I;0;0;Air conditioning\nRADIO;I;0;0;AM/FM radio\n"
    "SUN;O;9137;11200;Power sunroof\n"
    "TOW;O;8123;13400;Towing package\n TOW;i;HITCH;COOL\n TOW;s;SPR\n TOW;$;SPR;0;0\n"
    "HITCH;p;0;0;Trailer hitch\nCOOL;p;0;0;Heavy-duty cooling\n"
    "SPR;O;7411;12900;Heavy springs\n"
    "MATS;O;6173;15100;Floor mats\n"
    "?PAINT;c;0;0;Metallic paint at no charge\n";

struct Copy {
  rig::Loaded L;
  Config cfg;
  CopyFacts facts;

  explicit Copy(const std::vector<std::string>& acts) {
    L.load(block, 0, '*');
    EXPECT_TRUE(L.diags.diags.empty()) << L.whats();
    bigbuf& b = L.b();
    std::vector<Action> as;
    for (const std::string& t : acts) {
      Action a;
      EXPECT_EQ(parseaction(b, 0, t, a), "") << t;
      as.push_back(a);
    }
    SilentUI ui;
    playsession(b, ui, 0, as);
    procconf(cfg, "ms;500;");
    procconf(cfg, "f0;Taxes are not included.;");
    procconf(cfg, "f2;Thank you @e;");
    procconf(cfg, "f3;never printed;");
    procconf(cfg, "CN;Harbour Motors;");
    procconf(cfg, "CA;12 Quay Street;");
    procconf(cfg, "CT;555-0142;");
    procconf(cfg, "CV;14;");
    facts = {.salesperson = "Anna Berg",
             .date = "2027-01-25 10:00",
             .number = "7",
             .version = 3,
             .reference = "Dana Smith",
             .phone = "555-0100",
             .email = "dana@example.com",
             .year = "1994",
             .make = "Tarn",
             .model = "Tern",
             .colour = "Harbour blue",
             .trim = ""};
  }
  CustomerCopy copy() const { return customercopy(L.ps, *L.ps.base, cfg, facts); }
};

// Every line of the text copy, for looking at one.
std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t nl; (nl = t.find('\n', at)) != std::string::npos; at = nl + 1) out.push_back(t.substr(at, nl - at));
  return out;
}

bool hasline(const std::string& t, const std::string& line) {
  for (const std::string& l : lines(t))
    if (l == line) return true;
  return false;
}

// The text pdftotext reads from a PDF, as a customer's viewer would find it.
std::string pdftext(const std::string& pdf, int page = 0) {
  ScratchDir dir;
  dir.write("c.pdf", pdf);
  std::string out;
  const std::string pages = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  if (FILE* p = ::popen(("pdftotext -layout" + pages + " '" + dir.path() + "/c.pdf' - 2>&1").c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// The pages pdfinfo counts.
int pdfpages(const std::string& pdf) {
  ScratchDir dir;
  dir.write("c.pdf", pdf);
  std::string out;
  if (FILE* p = ::popen(("pdfinfo '" + dir.path() + "/c.pdf' 2>&1").c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
  }
  const size_t at = out.find("Pages:");
  return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + 6);
}

std::string amountline(const std::string& label, const std::string& amount, int pad = 2) {
  std::string l = std::string(static_cast<size_t>(pad), ' ') + label;
  return l + std::string(78 - l.size() - amount.size(), ' ') + amount;
}

TEST(CustomerCopy, HoldsTheQuoteWithListPricesOnly) {
  Copy c({"+SUN", "+TOW", "+MATS"});
  const std::string t = copytext(c.copy());
  EXPECT_EQ(t.back(), '\f');
  for (const std::string& l : lines(t)) EXPECT_LE(l.size(), 78u) << l;
  for (const char* want : {"Harbour Motors", "12 Quay Street", "Phone 555-0142", "  Quote 7, version 3\n",
                           "Date:               2027-01-25", "Valid until:        2027-02-08",
                           "Salesperson:        Anna Berg", "Reference:          Dana Smith",
                           "Phone:              555-0100", "E-mail:             dana@example.com",
                           "Model year:         1994", "Style:              T2  Tern coupe, 2.0 litre",
                           "Colour:             Harbour blue", "Taxes are not included.", "Thank you"})
    EXPECT_NE(t.find(want), std::string::npos) << want << "\n"
                                               << t;
  // No trim chosen, no trim line; a footer after the end marker never comes.
  EXPECT_EQ(t.find("Trim:"), std::string::npos);
  EXPECT_EQ(t.find("never printed"), std::string::npos);
  EXPECT_TRUE(hasline(t, amountline("Power sunroof", "11,200.00"))) << t;
  EXPECT_TRUE(hasline(t, amountline("Floor mats", "15,100.00"))) << t;
  EXPECT_TRUE(hasline(t, amountline("Vehicle", "24,680.00"))) << t;
  EXPECT_TRUE(hasline(t, amountline("Options", "39,700.00"))) << t;
  EXPECT_TRUE(hasline(t, amountline("Destination and delivery", "480.00"))) << t;
  EXPECT_TRUE(hasline(t, amountline("Total list price", "64,860.00"))) << t;
  // Standard equipment by name, without prices.
  EXPECT_TRUE(hasline(t, "  Air conditioning")) << t;
  EXPECT_TRUE(hasline(t, "  AM/FM radio")) << t;
}

// A style price typed on the style screen is the vehicle's price on the copy, as in the totals.
TEST(CustomerCopy, ATypedStylePriceIsTheVehiclesPrice) {
  Copy c({"p:T2=25000", "+SUN"});
  const std::string t = copytext(c.copy());
  EXPECT_TRUE(hasline(t, amountline("Vehicle", "25,000.00"))) << t;
  EXPECT_TRUE(hasline(t, amountline("Total list price", "36,680.00"))) << t;
  EXPECT_EQ(grandtotal(*c.L.ps.base).list, 36680);
}

// The package names each member it brings, included and selected alike, under itself; the
// selected member it prices at nothing is not listed again on its own.
TEST(CustomerCopy, APackageNamesEveryMember) {
  Copy c({"+TOW"});
  const std::string t = copytext(c.copy());
  const size_t pkg = t.find(amountline("Towing package", "13,400.00") + "\n");
  ASSERT_NE(pkg, std::string::npos) << t;
  const std::string under = amountline("Trailer hitch", "included", 5) + "\n" +
                            amountline("Heavy-duty cooling", "included", 5) + "\n" +
                            amountline("Heavy springs", "included", 5) + "\n";
  EXPECT_EQ(t.substr(pkg + 79, under.size()), under) << t;
  EXPECT_EQ(t.find("Heavy springs"), t.rfind("Heavy springs"));
  // A member chosen on its own before the package is still named under it.
  Copy d({"+SPR", "+TOW"});
  const std::string u = copytext(d.copy());
  EXPECT_NE(u.find(amountline("Heavy springs", "included", 5)), std::string::npos) << u;
}

// Neither rendering holds a dealer figure: no invoice price or total, in any form, no estimate
// mark, no entry number or status letter column.
TEST(CustomerCopy, NoDealerFigureInEitherRendering) {
  Copy c({"+SUN", "+TOW", "+MATS"});
  const CustomerCopy copy = c.copy();
  const std::string t = copytext(copy);
  std::string pdf;
  ASSERT_EQ(copypdf(copy, false, pdf), "");
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  const std::string p = pdftext(pdf);
  ASSERT_NE(p.find("Total list price"), std::string::npos) << p;
  // Each field's label whole on its line, never wrapped in its column.
  for (const char* label : {"Quote 7, version 3", "Valid until:", "Salesperson:", "Model year:"})
    EXPECT_NE(p.find(label), std::string::npos) << label << "\n"
                                                << p;
  const Grandtotal g = grandtotal(*c.L.ps.base);
  for (const std::string* r : {&t, &p}) {
    for (long v : {13579L, 9137L, 8123L, 7411L, 6173L, static_cast<long>(g.cost), static_cast<long>(g.cost - 13579 - 480)}) {
      const std::string plain = std::to_string(v), money = fmtmoney(v * 100);
      EXPECT_EQ(r->find(plain), std::string::npos) << plain;
      EXPECT_EQ(r->find(money), std::string::npos) << money;
    }
    for (const char* list : {"24,680.00", "11,200.00", "13,400.00", "15,100.00", "64,860.00"})
      EXPECT_NE(r->find(list), std::string::npos) << list;
    EXPECT_EQ(r->find('*'), std::string::npos);
    EXPECT_EQ(r->find('#'), std::string::npos);
    for (const char* code : {"SUN", "TOW", "MATS", "HITCH"}) EXPECT_EQ(r->find(code), std::string::npos) << code;
  }
}

// The words of a line and its amount at the end of it, in the text copy; in the PDF, the same
// words and amount in one line of pdftotext's layout.
bool shows(const std::string& r, const std::string& label, const std::string& amount) {
  for (const std::string& l : lines(r)) {
    const size_t at = l.find(label);
    if (at == std::string::npos) continue;
    std::string rest = l.substr(at + label.size());
    // In the PDF a column beside this one may follow on the line.
    if (rest.find_first_not_of(' ') != std::string::npos && rest.substr(rest.find_first_not_of(' '), amount.size()) == amount)
      return true;
  }
  return false;
}

// The worked example's deal over the quote, as finance (trade-in and cash down) and as a lease
// (cash down only), each as the customer checks it, in both renderings: the price lines adding
// up, each term's payments, their number, total and finance charge; the lease's capitalised
// cost with what is in it, its reduction, the adjusted cost, and through to what is due at
// signing; the dealership's disclaimer under the deal, then the catalogue's footers.
TEST(CustomerCopy, TheDealAsACustomerChecksIt) {
  Copy c({"+SUN"});
  for (const char* l : {"X;tax;6.25;", "X;fee;Documentation fee;150.00;taxed;capitalised;",
                        "X;fee;Title and registration;75.00;untaxed;signing;", "X;rebate;Manufacturer rebate;",
                        "X;apr;5.90;", "X;terms;36;60;", "X;residual;36;58;", "X;moneyfactor;0.00250;",
                        "X;acqfee;695.00;capitalised;", "CD;Payments are estimates, subject to credit approval.;"})
    procconf(c.cfg, l);
  const Grandtotal g = grandtotal(*c.L.ps.base);
  ASSERT_EQ(g.list, 36360);
  struct Case {
    const char* what;
    Cents tradeallow, cashdown;
    bool lease;
  } cases[] = {{"finance", 500000, 300000, false}, {"lease", 0, 100000, true}};
  for (const Case& k : cases) {
    DealInputs in = startdeal(c.cfg.deal, Cents{g.list} * 100, Cents{g.cost} * 100);
    in.price = 3500000;
    in.rebates[0].amount = 50000;
    in.tradeallow = k.tradeallow;
    in.cashdown = k.cashdown;
    const DealFigures f = figuredeal(in);
    if (k.lease) {
      ASSERT_TRUE(leasepossible(f));
    }
    const CopyDeal d = copydeal(in, f);
    const CustomerCopy copy = customercopy(c.L.ps, *c.L.ps.base, c.cfg, c.facts, &d);
    const std::string t = copytext(copy);
    std::string pdf;
    ASSERT_EQ(copypdf(copy, false, pdf), "");
    const std::string p = pdftext(pdf);
    // The price lines add up: list, discount, selling price, in that order.
    const size_t list = t.find(amountline("Total list price", "36,360.00")), off = t.find(amountline("Discount", "-1,360.00")),
                 sell = t.find(amountline("Selling price", "35,000.00"));
    EXPECT_TRUE(list < off && off < sell && sell != std::string::npos) << k.what << "\n"
                                                                       << t;
    for (const std::string* r : {&t, &p}) {
      const char* in_pdf = r == &p ? " (PDF)" : "";
      auto want = [&](const std::string& label, Cents v) {
        EXPECT_TRUE(shows(*r, label, fmtmoney(v))) << k.what << in_pdf << ": " << label << " " << fmtmoney(v) << "\n"
                                                   << *r;
      };
      EXPECT_NE(r->find("Quote 7, version 3"), std::string::npos) << *r;
      for (const LoanFigures& l : f.loans) {
        want(std::to_string(l.term) + " monthly payments at 5.90 % APR", l.payment);
        want("Total of payments", l.total);
        want("Finance charge", l.charge);
      }
      if (k.lease) {
        want("Gross capitalised cost", f.grosscap);
        want("Selling price", 3500000);
        want("Documentation fee", 15000);
        want("Acquisition fee", 69500);
        want("Capitalised cost reduction", f.capreduction);
        want("Down payment", 100000);
        want("Rebate: Manufacturer rebate", 50000);
        want("Adjusted capitalised cost", f.adjcap);
        want("Depreciation, a month", f.depreciation);
        want("Rent charge, a month", f.rent);
        want("Base payment", f.basepayment);
        want("Tax 6.250 % on the base payment", f.paymenttax);
        want("36 monthly payments, tax included", f.leasepayment);
        want("Total of payments", f.leasepayment * 36);
        want("Due at signing", f.driveoff);
        want("Tax 6.250 % on " + fmtmoney(f.signingtaxbase) + " at signing", f.signingtax);
        EXPECT_EQ(f.grosscap, 3500000 + 15000 + 69500);
        EXPECT_EQ(f.adjcap, f.grosscap - f.capreduction);
      }
      // The disclaimer under the deal, then the footers.
      const size_t said = r->find("Payments are estimates, subject to credit approval."), foot = r->find("Taxes are not included.");
      EXPECT_NE(said, std::string::npos) << *r;
      EXPECT_TRUE(said < foot && foot != std::string::npos) << *r;
      EXPECT_GT(said, r->find("Finance charge")) << *r;
    }
  }
}

// Up front, the lease payment carries no tax and is not said to: all of it is due at signing.
TEST(CustomerCopy, UpFrontLeaseTaxIsWordedAsItIs) {
  Copy c({"+SUN"});
  for (const char* l : {"X;tax;6.25;", "X;residual;36;58;", "X;moneyfactor;0.00250;", "X;leasetax;upfront;"})
    procconf(c.cfg, l);
  const Grandtotal g = grandtotal(*c.L.ps.base);
  DealInputs in = startdeal(c.cfg.deal, Cents{g.list} * 100, Cents{g.cost} * 100);
  in.cashdown = 100000;
  const DealFigures f = figuredeal(in);
  ASSERT_EQ(f.paymenttax, 0);
  const CopyDeal d = copydeal(in, f);
  const std::string t = copytext(customercopy(c.L.ps, *c.L.ps.base, c.cfg, c.facts, &d));
  EXPECT_TRUE(hasline(t, amountline("36 monthly payments, their tax paid at signing", fmtmoney(f.leasepayment)))) << t;
  EXPECT_TRUE(hasline(t, amountline("Tax 6.250 % on " + fmtmoney(f.taxable) + ", all of it at signing",
                                    fmtmoney(f.signingtax), 5)))
      << t;
  EXPECT_EQ(t.find("tax included"), std::string::npos) << t;
  EXPECT_EQ(t.find("on the base payment"), std::string::npos) << t;
}

// A style a package reprices: the copy's list total is the one the deal was worked on, and the
// vehicle line the price the quote shows, so that the lines add up and the discount is the deal's.
TEST(CustomerCopy, ThePriceLinesAddUpWhereAPackageRepricesTheStyle) {
  rig::Loaded L;
  L.load(">HTarn Tern 1994\n>s480;\n>S\nT2;O;12000;14000;Tern coupe\n>O\n"
         "PKG;O;900;1000;Value package\n PKG;$;T2;11000;12500\n",
         0, '*');
  bigbuf& b = L.b();
  Action a;
  ASSERT_EQ(parseaction(b, 0, "+PKG", a), "");
  SilentUI ui;
  playsession(b, ui, 0, {a});
  const Grandtotal g = grandtotal(b);
  ASSERT_EQ(g.list, 12500 + 1000 + 480);
  ASSERT_EQ(grandsums(b, StylePrices::own).list, 14000 + 1000 + 480);
  DealInputs in = startdeal(DealSetup{}, Cents{g.list} * 100, Cents{g.cost} * 100);
  in.price = in.listtotal - 50000;
  const CopyDeal d = copydeal(in, figuredeal(in));
  const std::string t = copytext(customercopy(L.ps, b, Config{}, CopyFacts{}, &d));
  for (const std::string& l : {amountline("Vehicle", "12,500.00"), amountline("Options", "1,000.00"),
                               amountline("Total list price", "13,980.00"), amountline("Discount", "-500.00"),
                               amountline("Selling price", "13,480.00")})
    EXPECT_TRUE(hasline(t, l)) << l << "\n"
                               << t;
  // Without a deal the copy is the printed quote's: the style's own price.
  const std::string u = copytext(customercopy(L.ps, b, Config{}, CopyFacts{}));
  EXPECT_TRUE(hasline(u, amountline("Total list price", "15,480.00"))) << u;
}

// Every page of the PDF names its quote: the dealer, the number and version, the customer and
// the date in a running head, on page 2 as on page 1.
TEST(CustomerCopy, EveryPageNamesTheQuote) {
  Copy c({"+SUN"});
  CustomerCopy copy = c.copy();
  CopySection more{"Standard equipment", {}};
  for (int i = 0; i < 60; ++i) more.lines.push_back({.kind = CopyLine::Kind::money, .label = "Line " + std::to_string(i), .value = "", .cents = 100});
  copy.sections.push_back(more);
  std::string pdf;
  ASSERT_EQ(copypdf(copy, false, pdf), "");
  ASSERT_GE(pdfpages(pdf), 2);
  for (int page : {1, 2}) {
    const std::string p = pdftext(pdf, page);
    for (const char* want : {"Harbour Motors", "Quote 7, version 3", "Dana Smith", "2027-01-25"})
      EXPECT_NE(p.substr(0, p.find('\n')).find(want), std::string::npos) << page << ": " << want << "\n"
                                                                         << p;
  }
  EXPECT_NE(pdftext(pdf, 2).find("Page 2 of"), std::string::npos);
}

// The dealership's deal disclaimer: a C line, up to three of them, shown only under a deal.
TEST(CustomerCopy, TheDealDisclaimerIsAConfigurationLine) {
  Copy c({"+SUN"});
  for (const char* l : {"CD;Payments are estimates;", "CD;subject to credit approval;", "CD;3;", "CD;4;"}) procconf(c.cfg, l);
  EXPECT_EQ(c.cfg.dealdisclaimer, (std::vector<std::string>{"Payments are estimates", "subject to credit approval", "3"}));
  const std::string t = copytext(c.copy());
  EXPECT_EQ(t.find("Payments are estimates"), std::string::npos) << t;
  EXPECT_NE(t.find("Taxes are not included."), std::string::npos) << t;
}

// The deal worked out over the quote, as the copy takes it: every figure the customer is told
// in both renderings, the payments side by side on one page, and still no invoice price, invoice
// total, margin or estimate mark; a rebate or fee at nothing has no line.
TEST(CustomerCopy, TheDealOverTheQuoteInBothRenderings) {
  Copy c({"+SUN", "+TOW", "+MATS"});
  for (const char* l : {"X;tax;8.875;", "X;fee;Documentation fee;189.00;taxed;capitalised;",
                        "X;fee;Title and registration;96.50;untaxed;signing;", "X;fee;Etching;0;taxed;signing;",
                        "X;rebate;Manufacturer rebate;", "X;rebate;Loyalty;", "X;apr;4.90;", "X;terms;36;60;",
                        "X;residual;36;55;", "X;moneyfactor;0.00210;", "X;acqfee;695.00;capitalised;",
                        "X;deposit;350;"})
    procconf(c.cfg, l);
  const Grandtotal g = grandtotal(*c.L.ps.base);
  DealInputs in = startdeal(c.cfg.deal, Cents{g.list} * 100, Cents{g.cost} * 100);
  in.price = in.listtotal - 211111;
  in.rebates[0].amount = 75000;
  in.tradeallow = 640000;
  in.tradepayoff = 215050;
  in.cashdown = 250000;
  const DealFigures f = figuredeal(in);
  ASSERT_EQ(f.loans.size(), 2u);
  const CopyDeal d = copydeal(in, f);
  const CustomerCopy copy = customercopy(c.L.ps, *c.L.ps.base, c.cfg, c.facts, &d);
  const std::string t = copytext(copy);
  std::string pdf;
  ASSERT_EQ(copypdf(copy, false, pdf), "");
  const std::string p = pdftext(pdf);
  // The finance terms and the lease side by side; a page that follows is headed with the quote.
  EXPECT_TRUE(shows(p, "Finance", "Lease, 36 months")) << p;
  if (pdfpages(pdf) > 1) {
    EXPECT_NE(pdftext(pdf, 2).find("Quote 7, version 3"), std::string::npos);
  }
  EXPECT_TRUE(hasline(t, amountline("Tax 8.875 % on " + fmtmoney(f.taxable), fmtmoney(f.tax)))) << t;
  EXPECT_TRUE(hasline(t, amountline("Amount financed", fmtmoney(f.financed)))) << t;
  EXPECT_TRUE(hasline(t, amountline("36 monthly payments at 4.90 % APR", fmtmoney(f.loans[0].payment)))) << t;
  EXPECT_TRUE(hasline(t, amountline("36 monthly payments, tax included", fmtmoney(f.leasepayment)))) << t;
  EXPECT_TRUE(hasline(t, amountline("Due at signing", fmtmoney(f.driveoff)))) << t;
  const int64_t shown[] = {in.price, -f.discount, -75000, 18900, 9650, f.taxable, f.tax, f.cashprice, -640000, 215050,
                           -250000, f.financed, f.loans[0].payment, f.loans[1].payment, f.leasepayment, f.adjcap,
                           f.residual, f.driveoff, f.signingfees, f.signingtax, 35000};
  for (const std::string* r : {&t, &p}) {
    for (int64_t v : shown) EXPECT_NE(r->find(fmtmoney(v)), std::string::npos) << fmtmoney(v) << "\n"
                                                                               << *r;
    for (const char* list : {"24,680.00", "11,200.00", "13,400.00", "15,100.00"})
      EXPECT_NE(r->find(list), std::string::npos) << list;
    for (int64_t v : {f.margin, in.invoicetotal, int64_t{1357900}, int64_t{913700}, int64_t{812300}, int64_t{617300}}) {
      EXPECT_EQ(r->find(fmtmoney(v)), std::string::npos) << fmtmoney(v);
      EXPECT_EQ(r->find(std::to_string(v / 100)), std::string::npos) << v / 100;
    }
    for (const char* no : {"*", "Loyalty", "Etching", "Margin", "margin", "nvoice"})
      EXPECT_EQ(r->find(no), std::string::npos) << no;
  }
  // No tax, no residual: no tax line, no lease; the finance terms stand alone.
  DealInputs plain = startdeal(DealSetup{}, Cents{g.list} * 100, Cents{g.cost} * 100);
  const CopyDeal e = copydeal(plain, figuredeal(plain));
  EXPECT_TRUE(e.lease.empty() && e.leasenote.empty());
  EXPECT_EQ(e.finance.size(), 5u * 3);
  const std::string u = copytext(customercopy(c.L.ps, *c.L.ps.base, c.cfg, c.facts, &e));
  EXPECT_EQ(u.find("Tax "), std::string::npos);
  EXPECT_EQ(u.find("LEASE"), std::string::npos);
  EXPECT_TRUE(hasline(u, amountline("84 monthly payments at 0.00 % APR", fmtmoney(divround(g.list * 100, 84))))) << u;
}

TEST(CustomerCopy, MoneyDatesAndYears) {
  const struct {
    int64_t cents;
    const char* text;
  } money[] = {{0, "0.00"}, {5, "0.05"}, {100, "1.00"}, {99999, "999.99"}, {100000, "1,000.00"}, {123456789, "1,234,567.89"}, {-125000, "-1,250.00"}, {INT64_MIN, "-92,233,720,368,547,758.08"}};
  for (const auto& m : money) EXPECT_EQ(fmtmoney(m.cents), m.text) << m.cents;
  const struct {
    const char* date;
    int days;
    const char* want;
  } dates[] = {{"2027-01-02", 30, "2027-02-01"}, {"2024-02-28", 1, "2024-02-29"}, {"2023-02-28", 1, "2023-03-01"}, {"2026-12-31", 1, "2027-01-01"}, {"2027-01-02 10:00", 0, "2027-01-02"}, {"2027-13-01", 1, ""}, {"27-01-02", 1, ""}, {"", 1, ""}, {"2027-0x-02", 1, ""}};
  for (const auto& d : dates) EXPECT_EQ(adddays(d.date, d.days), d.want) << d.date;
  EXPECT_EQ(modelyear("cars.94"), "1994");
  EXPECT_EQ(modelyear("cars.05b"), "2005");
  EXPECT_EQ(modelyear("cars"), "");
}

TEST(CustomerCopy, ConfigurationLines) {
  Config cfg;
  for (const char* l : {"CN;Harbour Motors  ;", "CA;1;", "CA;2;", "CA;3;", "CA;4;", "CT;555;", "CV;45;", "CP;a4;",
                        "CS;Anna;", "CX;lp -d office;"})
    procconf(cfg, l);
  EXPECT_EQ(cfg.dealername, "Harbour Motors");
  EXPECT_EQ(cfg.dealeraddress, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(cfg.dealerphone, "555");
  EXPECT_EQ(cfg.validdays, 45);
  EXPECT_TRUE(cfg.a4);
  EXPECT_EQ(cfg.salesperson, "Anna");
  EXPECT_EQ(cfg.pdfcommand, "lp -d office");
  procconf(cfg, "CP;Legal;");
  procconf(cfg, "CV;soon;");
  EXPECT_TRUE(cfg.a4);
  EXPECT_EQ(cfg.validdays, 45);
}

// The desk file overrides what the catalogue's configuration says, and tells the lines it does
// not take by file and line.
TEST(DeskSettings, OverrideTheCatalogueAndTellBadLines) {
  ScratchDir dir;
  const std::string path = dir.path() + "/desk.cfg";
  dir.write("desk.cfg",
            "# the front desk\n\nsalesperson = Anna Berg\nprinter = |lp -d front\ncolour = blue\n"
            "pdf command = mail -s 'Your quote' \nquotes = ~/quotes\njust words\n");
  Config cfg;
  procconf(cfg, "CS;Catalogue name;");
  procconf(cfg, "PP;PRN;");
  const char* was = std::getenv("HOME");
  const std::string home = was ? was : "";
  setenv("HOME", "/home/anna", 1);
  const std::vector<std::string> bad = readdesk(cfg, path);
  EXPECT_EQ(cfg.salesperson, "Anna Berg");
  EXPECT_EQ(cfg.printfile, "|lp -d front");
  EXPECT_EQ(cfg.pdfcommand, "mail -s 'Your quote'");
  EXPECT_EQ(cfg.quotesdir, "/home/anna/quotes");
  ASSERT_EQ(bad.size(), 2u);
  EXPECT_EQ(bad[0], path + ":5: unknown setting \"colour\"");
  EXPECT_EQ(bad[1], path + ":8: not a setting (name = value): \"just words\"");
  // No file is no problem.
  EXPECT_TRUE(readdesk(cfg, dir.path() + "/none.cfg").empty());
  setenv("XDG_CONFIG_HOME", "/etc/xdg-here", 1);
  EXPECT_EQ(deskfile(), "/etc/xdg-here/vquote/desk.cfg");
  setenv("XDG_CONFIG_HOME", "relative", 1);
  EXPECT_EQ(deskfile(), "/home/anna/.config/vquote/desk.cfg");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(deskfile(), "/home/anna/.config/vquote/desk.cfg");
  setenv("HOME", home.c_str(), 1);
}

}  // namespace
