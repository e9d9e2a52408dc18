// The quote a customer takes home: a saved quote's copy over the record it is played on, and the
// totals each printout counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/quotetext.h"
#include "documents/takehome.h"
#include "rules/enginescript.h"
#include "../catalogue/readers_rig.h"

namespace {

// The comfort package prices the style itself: the style's shown price is the package's.
const char block[] =
    ">HTarn Tern 1994\n>s400;\n>S\nT2;O;13000;15000;Tern coupe\n>O\n"
    "SUN;O;600;700;Sunroof\nPKG;O;1000;1200;Comfort package\n PKG;$;T2;12000;14000\n";

struct Played {
  rig::Loaded L;
  Config cfg;
  explicit Played(const std::vector<std::string>& acts) {
    L.load(block);
    EXPECT_TRUE(L.diags.diags.empty()) << L.whats();
    std::vector<Action> as;
    for (const std::string& t : acts) {
      Action a;
      EXPECT_EQ(parseaction(L.b(), 0, t, a), "") << t;
      as.push_back(a);
    }
    SilentUI ui;
    playsession(L.b(), ui, 0, as);
    procconf(cfg, "CN;Harbour Motors;");
  }
  std::string copy(const SavedQuote& sq) { return copytext(takehomecopy(L.ps, L.b(), cfg, sq)); }
};

SavedQuote saved() {
  SavedQuote sq;
  sq.reference = "Dana Smith";
  sq.date = "2027-01-25 10:00";
  sq.number = "12";
  sq.makefile = "autos.94";
  sq.make = "Tarn";
  sq.model = "Tern";
  sq.style = "T2";
  return sq;
}

bool hasamount(const std::string& text, const std::string& label, const std::string& amount) {
  const size_t at = text.find("  " + label + " ");
  if (at == std::string::npos) return false;
  const size_t end = text.find('\n', at);
  const std::string line = text.substr(at, end - at);
  return line.size() >= amount.size() && line.compare(line.size() - amount.size(), amount.size(), amount) == 0;
}

}  // namespace

// A deal saved over other totals comes on the copy as the deal screen takes it back: the same
// discount off the list as it stands now.
TEST(TakeHome, TheCopysDealIsTheSavedDealOverTheTotalsAsTheyAre) {
  Played p({"+SUN"});
  const Grandtotal g = grandtotal(p.L.b());
  ASSERT_EQ(g.list, 16100);
  SavedQuote sq = saved();
  const std::string bare = p.copy(sq);
  EXPECT_EQ(bare.find("Selling price"), std::string::npos) << bare;
  for (const char* t : {"Dana Smith", "12", "2027-01-25", "Harbour Motors"}) EXPECT_NE(bare.find(t), std::string::npos) << t;

  sq.deal = startdeal(DealSetup{}, 1000000, 900000);
  sq.deal->price = 950000;  // 500.00 off a list of 10,000.00
  const std::string t = p.copy(sq);
  EXPECT_TRUE(hasamount(t, "Selling price", fmtmoney(int64_t{g.list} * 100 - 50000))) << t;
  // The screen's path: the deal rebased first, then the same call; the copy is the same.
  SavedQuote rebased = sq;
  rebasedeal(*rebased.deal, g);
  EXPECT_EQ(rebased.deal->listtotal, Cents{g.list} * 100);
  EXPECT_EQ(p.copy(rebased), t);
}

// The printed quote and the customer's copy without a deal total the style at its own price, as
// their style lines show it; the summary and the deal at the price the package gives it, and so
// the copy with a deal: its lines add up to the deal's list total, less the deal's discount.
TEST(TakeHome, APackagePriceOnTheStyleLeavesThePrintoutsOnTheStylesOwnPrice) {
  Played p({"+PKG"});
  EXPECT_EQ(grandtotal(p.L.b()).list, 14000 + 400 + 1200);
  EXPECT_EQ(grandtotal(p.L.b(), StylePrices::own).list, 15000 + 400 + 1200);
  const std::string printed = quotetext(p.L.ps, p.L.b(), p.cfg, 1);
  const size_t total = printed.find("TOTAL");
  ASSERT_NE(total, std::string::npos) << printed;
  const std::string row = printed.substr(total, printed.find('\n', total) - total);
  EXPECT_NE(row.find("16600"), std::string::npos) << row;
  SavedQuote sq = saved();
  EXPECT_TRUE(hasamount(p.copy(sq), "Total list price", "16,600.00")) << p.copy(sq);
  EXPECT_TRUE(hasamount(p.copy(sq), "Vehicle", "15,000.00")) << p.copy(sq);
  sq.deal = startdeal(DealSetup{}, 0, 0);
  sq.deal->price = -50000;  // 500.00 off
  const std::string t = p.copy(sq);
  EXPECT_TRUE(hasamount(t, "Vehicle", "14,000.00")) << t;
  EXPECT_TRUE(hasamount(t, "Total list price", "15,600.00")) << t;
  EXPECT_TRUE(hasamount(t, "Discount", "-500.00")) << t;
  EXPECT_TRUE(hasamount(t, "Selling price", "15,100.00")) << t;
}

// The quote as it stands in the saved form: a price typed for the style goes first, so that it
// is the style's price again before the choices are played; the deal is taken over the totals.
TEST(TakeHome, TheSavedFormPutsTheTypedStylePriceFirstAndTheDealOverTheTotals) {
  Played p({"+SUN"});
  std::vector<Action> choices(1);
  ASSERT_EQ(parseaction(p.L.b(), 0, "+SUN", choices[0]), "");
  DealInputs deal = startdeal(DealSetup{}, 100, 100);
  deal.price = 50;  // 0.50 off
  const Grandtotal g = grandtotal(p.L.b());
  const SavedQuote bare = savedform(p.L.ps, p.L.b(), 0, {}, choices, std::nullopt);
  EXPECT_EQ(bare.style, "T2");
  EXPECT_EQ(bare.stylename, "Tern coupe");
  EXPECT_EQ(bare.choices, (std::vector<std::string>{"+SUN"}));
  EXPECT_EQ(bare.cost, g.cost);
  EXPECT_EQ(bare.list, g.list);
  EXPECT_FALSE(bare.deal);
  const SavedQuote sq = savedform(p.L.ps, p.L.b(), 0, {{0, 14500}, {5, 1}}, choices, deal);
  EXPECT_EQ(sq.choices, (std::vector<std::string>{"p:T2=14500", "+SUN"}));
  ASSERT_TRUE(sq.deal);
  EXPECT_EQ(sq.deal->listtotal, Cents{g.list} * 100);
  EXPECT_EQ(sq.deal->price, Cents{g.list} * 100 - 50);
}

// The deal sheet of a quote on screen says whether the quote is filed as printed.
TEST(TakeHome, TheSheetHeadSaysWhetherTheQuoteStandsAsSaved) {
  Config cfg;
  procconf(cfg, "CN;Harbour Motors;");
  CopyFacts f;
  f.number = "12";
  f.version = 2;
  f.reference = "Dana Smith";
  f.date = "2027-01-25 10:00";
  const SheetHead saved = sheethead(cfg, f, true, false);
  EXPECT_EQ(saved.quote, "Quote 12, version 2");
  EXPECT_EQ(saved.date, "2027-01-25");
  EXPECT_EQ(saved.dealer, "Harbour Motors");
  EXPECT_EQ(saved.customer, "Dana Smith");
  EXPECT_EQ(sheethead(cfg, f, true, true).quote, "Quote 12, version 2, changed since saved");
  const SheetHead loose = sheethead(cfg, {}, false, false);
  EXPECT_EQ(loose.quote, "Quote not saved");
  ASSERT_EQ(loose.date.size(), 10u);  // today, as the files write a day
  EXPECT_EQ(loose.date.substr(0, 2), "20");
  EXPECT_EQ(loose.date[4], '-');
  EXPECT_EQ(loose.date[7], '-');
}
