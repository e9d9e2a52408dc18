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
    facts = {"Anna Berg", "2027-01-25 10:00", "7", "Dana Smith", "555-0100", "dana@example.com",
             "1994", "Tarn", "Tern", "Harbour blue", ""};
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
std::string pdftext(const std::string& pdf) {
  ScratchDir dir;
  dir.write("c.pdf", pdf);
  std::string out;
  if (FILE* p = ::popen(("pdftotext -layout '" + dir.path() + "/c.pdf' - 2>&1").c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
  }
  return out;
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
  for (const char* want : {"Harbour Motors", "12 Quay Street", "Phone 555-0142", "Quote number:       7",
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
  for (const char* label : {"Quote number:", "Valid until:", "Salesperson:", "Model year:"})
    EXPECT_NE(p.find(label), std::string::npos) << label << "\n"
                                                << p;
  const Grandtotal g = grandtotal(*c.L.ps.base);
  for (const std::string* r : {&t, &p}) {
    for (long v : {13579L, 9137L, 8123L, 7411L, 6173L, static_cast<long>(g.cost), static_cast<long>(g.cost - 13579 - 480)}) {
      const std::string plain = std::to_string(v), money = copymoney(v * 100);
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

// A deal's figures follow the list total in both renderings, in place of the footers.
TEST(CustomerCopy, ADealShowsEveryFigure) {
  Copy c({"+SUN"});
  CopyDeal d;
  d.price = {"Selling price", 3500000};
  d.rebates = {{"Rebate: College graduate", 50000}};
  d.fees = {{"Documentation fee", 19900}, {"Title and registration", 12345}};
  d.tax = {"Tax 6.250 %", 215625};
  d.cashprice = {"Cash price", 3697870};
  d.tradeallow = {"Trade-in allowance", 450000};
  d.tradepayoff = {"Payoff owed on the trade-in", 120000};
  d.down = {"Down payment", 200000};
  d.finance = {{"48 months at 5.90 % APR", 72411}, {"60 months at 5.90 % APR", 59876}};
  d.lease = {{"36 months, 12,000 miles a year", 41299}};
  d.atsigning = {{"Due at signing", 241299}};
  const CustomerCopy copy = customercopy(c.L.ps, *c.L.ps.base, c.cfg, c.facts, &d);
  const std::string t = copytext(copy);
  std::string pdf;
  ASSERT_EQ(copypdf(copy, false, pdf), "");
  const std::string p = pdftext(pdf);
  EXPECT_TRUE(hasline(t, amountline("Selling price", "35,000.00"))) << t;
  EXPECT_TRUE(hasline(t, amountline("Discount", "-1,360.00"))) << t;
  EXPECT_TRUE(hasline(t, amountline("Rebate: College graduate", "-500.00"))) << t;
  EXPECT_TRUE(hasline(t, amountline("Cash price", "36,978.70"))) << t;
  const size_t fin = t.find("\nFINANCE, A MONTH\n");
  ASSERT_NE(fin, std::string::npos) << t;
  EXPECT_EQ(t.find(amountline("60 months at 5.90 % APR", "598.76")), t.find('\n', fin + 1) + 1 + 79) << t;
  for (const std::string* r : {&t, &p}) {
    for (const char* want : {"35,000.00", "-1,360.00", "-500.00", "199.00", "123.45", "Tax 6.250 %", "2,156.25",
                             "36,978.70", "-4,500.00", "1,200.00", "-2,000.00", "724.11", "598.76", "412.99",
                             "2,412.99", "36,360.00"})
      EXPECT_NE(r->find(want), std::string::npos) << want << "\n"
                                                  << *r;
    EXPECT_EQ(r->find("Taxes are not included."), std::string::npos);
  }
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
  EXPECT_NE(pdf.find("/Count 1"), std::string::npos) << "more than one page";
  EXPECT_TRUE(hasline(t, amountline("Tax 8.875 % on " + copymoney(f.taxable), copymoney(f.tax)))) << t;
  EXPECT_TRUE(hasline(t, amountline("Amount financed", copymoney(f.financed)))) << t;
  EXPECT_TRUE(hasline(t, amountline("36 months at 4.90 % APR", copymoney(f.loans[0].payment)))) << t;
  EXPECT_TRUE(hasline(t, amountline("36 months, tax included", copymoney(f.leasepayment)))) << t;
  EXPECT_TRUE(hasline(t, amountline("Due at signing", copymoney(f.driveoff)))) << t;
  const int64_t shown[] = {in.price, -f.discount, -75000, 18900, 9650, f.taxable, f.tax, f.cashprice, -640000, 215050,
                           -250000, f.financed, f.loans[0].payment, f.loans[1].payment, f.leasepayment, f.adjcap,
                           f.residual, f.driveoff, f.signingfees, f.signingtax, 35000};
  for (const std::string* r : {&t, &p}) {
    for (int64_t v : shown) EXPECT_NE(r->find(copymoney(v)), std::string::npos) << copymoney(v) << "\n"
                                                                                << *r;
    for (const char* list : {"24,680.00", "11,200.00", "13,400.00", "15,100.00"})
      EXPECT_NE(r->find(list), std::string::npos) << list;
    for (int64_t v : {f.margin, in.invoicetotal, int64_t{1357900}, int64_t{913700}, int64_t{812300}, int64_t{617300}}) {
      EXPECT_EQ(r->find(copymoney(v)), std::string::npos) << copymoney(v);
      EXPECT_EQ(r->find(std::to_string(v / 100)), std::string::npos) << v / 100;
    }
    for (const char* no : {"*", "Loyalty", "Etching", "Margin", "margin", "nvoice"})
      EXPECT_EQ(r->find(no), std::string::npos) << no;
  }
  // No tax, no residual: no tax line, no lease; the finance terms stand alone.
  DealInputs plain = startdeal(DealSetup{}, Cents{g.list} * 100, Cents{g.cost} * 100);
  const CopyDeal e = copydeal(plain, figuredeal(plain));
  EXPECT_FALSE(e.tax);
  EXPECT_TRUE(e.lease.empty() && e.atsigning.empty() && !e.driveoff);
  EXPECT_EQ(e.finance.size(), 5u);
  const std::string u = copytext(customercopy(c.L.ps, *c.L.ps.base, c.cfg, c.facts, &e));
  EXPECT_EQ(u.find("Tax "), std::string::npos);
  EXPECT_EQ(u.find("LEASE"), std::string::npos);
  EXPECT_TRUE(hasline(u, amountline("84 months at 0.00 % APR", copymoney(divround(g.list * 100, 84))))) << u;
}

TEST(CustomerCopy, MoneyDatesAndYears) {
  const struct {
    int64_t cents;
    const char* text;
  } money[] = {{0, "0.00"}, {5, "0.05"}, {100, "1.00"}, {99999, "999.99"}, {100000, "1,000.00"}, {123456789, "1,234,567.89"}, {-125000, "-1,250.00"}, {INT64_MIN, "-92,233,720,368,547,758.08"}};
  for (const auto& m : money) EXPECT_EQ(copymoney(m.cents), m.text) << m.cents;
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
