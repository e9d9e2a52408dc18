// Comparisons as tables: the same choices on every style, saved quotes side by side, on paper.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "documents/compare.h"
#include "catalogue/config.h"
#include "catalogue/loadmodel.h"
#include "catalogue/makelist.h"
#include "catalogue/univfile.h"
#include "../catalogue/readers_rig.h"

namespace {

const char block[] =
    ">HAldara Sorrel 1994\n>s395;\n>S\n"
    "SR4DL;O;11280;12960;Sorrel DL\n"
    " SR4DL;E;PWR\n"
    "SR4GL;O;12870;14790;Sorrel GL\n"
    " SR4GL;$;RAD;95;110\n"
    "SR5GL;O;13450;15460;Sorrel GL wagon\n"
    " SR5GL;s;RACK\n"
    "SR4LX;O;17250;19800;Sorrel LX\n"
    " SR4LX;I;AC\n"
    ">O\n"
    "AC;O;640;780;Air conditioning\n"
    "PWR;O;485;565;Power group\n"
    "TOW;O;260;305;Towing\n"
    " TOW;N;AT\n"
    "AT;O;590;690;Automatic\n"
    " AT;e;M5\n"
    "M5;O;0;0;Manual\n"
    "RAD;O;290;340;Radio\n"
    "RACK;E;110;130;Roof rack\n";

struct Model : rig::Loaded {
  Model() {
    load(block);
    *ps.base2 = *ps.base;
  }
  std::vector<Action> acts(const std::vector<std::string>& words, int stxr = 1) {
    std::vector<Action> out;
    for (const std::string& w : words) {
      Action a;
      EXPECT_EQ(parseaction(*ps.base2, stxr, w, a), "") << w;
      out.push_back(a);
    }
    return out;
  }
};

const CompareRow* rowof(const std::vector<CompareRow>& rows, const std::string& label) {
  for (const CompareRow& r : rows)
    if (r.label == label) return &r;
  return nullptr;
}

TEST(CompareStyles, EachChoiceAsItStandsOnEveryStyle) {
  Model m;
  // AT then TOW on the GL; the manual is chosen and later AT removed, so towing loses its
  // requirement everywhere.
  const StylesCompare c = comparestyles(m.ps, 1, m.acts({"+AC", "+PWR", "+RAD", "+TOW"}), {});
  ASSERT_EQ(c.styles, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(c.table.ref, 1);
  ASSERT_EQ(c.table.head.size(), 2u);
  EXPECT_EQ(c.table.head[0].cells, (std::vector<std::string>{"SR4DL", "SR4GL", "SR5GL", "SR4LX"}));
  EXPECT_EQ(c.table.head[1].cells[2], "Sorrel GL wagon");
  struct Want {
    const char* label;
    std::vector<std::string> cells;
    std::vector<bool> differs;
  };
  const Want want[] = {
      {"AC Air conditioning", {"chosen    780", "chosen    780", "chosen    780", "standard"}, {0, 0, 0, 1}},
      {"PWR Power group", {"unavailable", "chosen    565", "chosen    565", "chosen    565"}, {1, 0, 0, 0}},
      {"RAD Radio", {"chosen    340", "chosen    110", "chosen    340", "chosen    340"}, {1, 0, 1, 1}},
      // Towing needs the automatic, which nobody chose: refused on every style.
      {"TOW Towing", {"dropped", "dropped", "dropped", "dropped"}, {0, 0, 0, 0}},
      // Charged on the wagon by its style: a row though nobody chose it.
      {"RACK Roof rack", {"unavailable", "unavailable", "selected  130", "unavailable"}, {0, 0, 1, 0}},
  };
  ASSERT_EQ(c.table.body.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    const CompareRow& r = c.table.body[i];
    EXPECT_EQ(r.label, want[i].label);
    EXPECT_EQ(r.cells, want[i].cells) << want[i].label;
    EXPECT_EQ(r.differs, want[i].differs) << want[i].label;
  }
  const CompareRow* total = rowof(c.table.foot, "Total list");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->cells[1], "        16640");  // 14790 + 395 + 780 + 565 + 110
  EXPECT_EQ(c.totals[1].list, 16640);
}

TEST(CompareStyles, TypedStylePriceAndRemovedChoices) {
  Model m;
  // A style price typed on the style screen counts on that style only; an option added and
  // removed is no row.
  const StylesCompare c = comparestyles(m.ps, 0, m.acts({"+AC", "+M5", "-M5"}, 0), {{3, 18000}});
  ASSERT_EQ(c.table.body.size(), 2u);
  EXPECT_EQ(c.table.body[0].label, "AC Air conditioning");
  EXPECT_EQ(c.table.body[1].label, "RACK Roof rack");
  const CompareRow* style = rowof(c.table.foot, "Style");
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->cells[0], "        12960");
  EXPECT_EQ(style->cells[3], "        18000");
  EXPECT_EQ(c.totals[3].list, 18000 + 395);
}

// Every style of every model of the demo, the choices of a quote played on each: the column's
// figures are those of the same choices played on that style from the command line's path
// (parseaction, then playsession, as --try plays them).
TEST(CompareStyles, DemoTotalsAreThoseOfTheChoicesPlayedOnEachStyle) {
  const std::string demo = (std::filesystem::path(__FILE__).parent_path() / "../../demo").string();
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(demo.c_str()), 0);
  Config cfg;
  ASSERT_TRUE(readconfig(cfg, nullptr));
  int models = 0, columns = 0;
  for (const MakeEntry& mf : cfg.makelst) {
    ReadCtx ctx;
    auto mk = std::make_unique<MakeTables>();
    mk->makefile = makefilename(mf.filename, cfg.autoyear);
    ASSERT_GT(makeinit(*mk, ctx), 0) << mk->makefile;
    for (int x = 0; x < mk->modelcnt; ++x) {
      auto ps = std::make_unique<PriceSession>();
      ASSERT_EQ(loaduniv(*ps, univfilename(cfg.optionfile, cfg.autoyear), ctx), 0);
      ASSERT_EQ(loadmodel(*ps, *mk, x, cfg.stylefilepfx, ctx), 0) << mk->models[x].model;
      ++models;
      const bigbuf& model = *ps->base2;
      for (int s = 0; s < stylecount(model); ++s) {
        // The quotes: air conditioning and the power group, and the pickup's towing and payload
        // of the end-to-end tests, where the model has them; then every option in turn, each
        // either chosen or left as the engine allows.
        std::vector<std::vector<std::string>> quotes{{"+AC", "+PWRGRP"}, {"+TOWPKG", "+PAYLD"}, {}};
        for (int o = stylecount(model); o < entrycount(model); ++o)
          quotes[2].push_back((o % 3 ? "+@" : "=@") + std::to_string(o + 1));
        for (const std::vector<std::string>& words : quotes) {
          std::vector<Action> acts;
          for (const std::string& w : words) {
            Action a;
            if (parseaction(model, s, w, a).empty()) acts.push_back(a);
          }
          const StylesCompare c = comparestyles(*ps, s, acts, {});
          ASSERT_EQ(c.table.ref, s);
          for (size_t k = 0; k < c.styles.size(); ++k) {
            auto b = std::make_unique<bigbuf>(model);
            SilentUI silent;
            playsession(*b, silent, c.styles[k], acts);
            std::istringstream line(totalline(*b));
            std::string w;
            long sc, sl, hc, hl, oc, ol, tc, tl;
            line >> w >> sc >> sl >> w >> hc >> hl >> w >> oc >> ol >> w >> tc >> tl;
            const std::vector<std::pair<const char*, long>> figs{
                {"Style", sl}, {"Options", ol}, {"Shipping", hl}, {"Total list", tl}, {"Total invoice", tc}};
            for (const auto& [label, v] : figs) {
              const CompareRow* r = rowof(c.table.foot, label);
              ASSERT_NE(r, nullptr) << label;
              EXPECT_EQ(std::atol(r->cells[k].c_str()), v) << mk->models[x].model << " style " << k << " " << label;
            }
            ++columns;
          }
        }
      }
    }
  }
  ASSERT_EQ(chdir(old), 0);
  EXPECT_GT(models, 20);
  EXPECT_GT(columns, 100);
}

TEST(CompareQuotes, DifferencesFirstThenTheRest) {
  Model m;
  auto played = [&](int stxr, const std::vector<std::string>& words, const char* ref, int version = 1) {
    const std::vector<Action> acts = m.acts(words, stxr);
    auto b = std::make_unique<bigbuf>(*m.ps.base2);
    SilentUI silent;
    playsession(*b, silent, stxr, acts);
    SavedQuote sq;
    sq.reference = ref;
    sq.version = version;
    sq.date = "2027-01-0" + std::to_string(version) + " 10:00";
    sq.make = "Aldara";
    sq.model = "Sorrel";
    return quotecolumn(m.ps, *b, sq, acts);
  };
  // One option and the style apart; the radio costs the same on both.
  const CompareTable t = comparequotes({played(0, {"+AC", "+AT"}, "Mrs Okafor"), played(3, {"+AT"}, "Mr Dahl")});
  EXPECT_EQ(t.head[0].cells, (std::vector<std::string>{"Mrs Okafor", "Mr Dahl"}));
  ASSERT_GE(t.body.size(), 4u);
  EXPECT_EQ(t.body[0].label, "Style");
  EXPECT_EQ(t.body[0].cells, (std::vector<std::string>{"SR4DL", "SR4LX"}));
  EXPECT_EQ(t.body[1].label, "AC Air conditioning");
  EXPECT_EQ(t.body[1].cells, (std::vector<std::string>{"chosen    780", "standard"}));
  EXPECT_FALSE(t.body[2].anydiffers());
  EXPECT_EQ(t.body[2].label, "Vehicle");
  EXPECT_EQ(t.body[3].label, "AT Automatic");
  EXPECT_EQ(t.body.size(), 4u);
  // Two versions of one quote: the reference, then the version and the day tell them apart.
  const CompareTable v = comparequotes({played(0, {"+AC"}, "Ms Osei"), played(0, {"+AT"}, "Ms Osei", 3)});
  ASSERT_EQ(v.head.size(), 3u);
  EXPECT_EQ(v.head[0].cells, (std::vector<std::string>{"Ms Osei", "Ms Osei"}));
  EXPECT_EQ(v.head[1].cells, (std::vector<std::string>{"version 1", "version 3"}));
  EXPECT_EQ(v.head[2].cells, (std::vector<std::string>{"2027-01-01", "2027-01-03"}));
}

// A deal easy to work by hand: 500.00 off list, nothing down, no tax or fees, 0 % over 36
// months, a 24-month lease at 50 % residual and no money factor.
DealInputs plaindeal(Cents list) {
  DealInputs d;
  d.listtotal = list;
  d.price = list - 50000;
  d.terms = {36};
  d.leaseterm = 24;
  d.residual = 5000;
  return d;
}

TEST(CompareStyles, TheQuotesDealOverEveryStylesTotal) {
  Model m;
  // The deal was worked out over another total: its discount is what it carries.
  const DealInputs deal = plaindeal(1000000);
  const StylesCompare c = comparestyles(m.ps, 1, m.acts({"+PWR"}), {}, &deal);
  struct Want {
    const char* label;
    std::vector<std::string> cells;
  };
  // Lists 13355, 15750, 16550, 20760: cash price list - 500, finance / 36, lease
  // (price - list / 2) / 24, each to the cent.
  const Want want[] = {
      {"Cash price", {"    12,855.00", "    15,250.00", "    16,050.00", "    20,260.00"}},
      {"Finance 36 months", {"       357.08", "       423.61", "       445.83", "       562.78"}},
      {"Lease 24 months", {"       257.40", "       307.29", "       323.96", "       411.67"}},
  };
  ASSERT_EQ(c.table.foot.size(), 5 + std::size(want));
  EXPECT_EQ(c.table.foot[4].label, "Total invoice");
  for (size_t i = 0; i < std::size(want); ++i) {
    const CompareRow& r = c.table.foot[5 + i];
    EXPECT_EQ(r.label, want[i].label);
    EXPECT_EQ(r.cells, want[i].cells) << want[i].label;
    // Never the quote's own style, the reference.
    EXPECT_EQ(r.differs, (std::vector<bool>{true, false, true, true})) << want[i].label;
  }
  // Without a deal the foot is the totals alone.
  EXPECT_EQ(comparestyles(m.ps, 1, m.acts({"+PWR"}), {}).table.foot.size(), 5u);
}

TEST(CompareQuotes, SavedDealsAfterTheTotalsBlankWithout) {
  Model m;
  auto played = [&](int stxr, const std::vector<std::string>& words, std::optional<DealInputs> deal) {
    const std::vector<Action> acts = m.acts(words, stxr);
    auto b = std::make_unique<bigbuf>(*m.ps.base2);
    SilentUI silent;
    playsession(*b, silent, stxr, acts);
    SavedQuote sq;
    sq.deal = deal;
    return quotecolumn(m.ps, *b, sq, acts);
  };
  DealInputs longer = plaindeal(1335500);
  longer.terms = {36, 60};
  // Lists 13355 and 14135: 12855.00 / 36 and 13635.00 / 36; the second quote has no 60 months.
  const CompareTable t =
      comparequotes({played(0, {}, longer), played(0, {"+AC"}, plaindeal(0)), played(0, {"+AC"}, std::nullopt)});
  ASSERT_EQ(t.foot.size(), 9u);
  struct Want {
    const char* label;
    std::vector<std::string> cells;
    std::vector<bool> differs;
  };
  const Want want[] = {
      {"Cash price", {"    12,855.00", "    13,635.00", ""}, {0, 1, 1}},
      {"Finance 36 months", {"       357.08", "       378.75", ""}, {0, 1, 1}},
      {"Finance 60 months", {"       214.25", "", ""}, {0, 1, 1}},
      {"Lease 24 months", {"       257.40", "       273.65", ""}, {0, 1, 1}},
  };
  for (size_t i = 0; i < std::size(want); ++i) {
    const CompareRow& r = t.foot[5 + i];
    EXPECT_EQ(r.label, want[i].label);
    EXPECT_EQ(r.cells, want[i].cells) << want[i].label;
    EXPECT_EQ(r.differs, want[i].differs) << want[i].label;
  }
  // The same deal on the same quote is no difference.
  const CompareTable same = comparequotes({played(0, {"+AC"}, plaindeal(0)), played(0, {"+AC"}, plaindeal(0))});
  for (const CompareRow& r : same.foot) EXPECT_FALSE(r.anydiffers()) << r.label;
  EXPECT_EQ(same.foot.size(), 8u);
}

TEST(CompareText, OnePageWhenTheColumnsFitElseOnePerPair) {
  Model m;
  const StylesCompare c = comparestyles(m.ps, 1, m.acts({"+PWR"}), {});
  const std::string paper = comparetext(c.table);
  // The GL is the reference: none of its cells is marked, a mark follows each cell unlike its
  // own; a name too long for its cell goes on under it.
  EXPECT_EQ(paper,
            "\nAldara Sorrel 1994\n\n"
            "                      SR4DL         SR4GL         SR5GL         SR4LX\n"
            "                      Sorrel DL     Sorrel GL     Sorrel GL     Sorrel LX\n"
            "                                                  wagon\n"
            "-----------------------------------------------------------------------------\n"
            "PWR Power group       unavailable*  chosen    565 chosen    565 chosen    565\n"
            "RACK Roof rack        unavailable   unavailable   selected  130*unavailable\n"
            "-----------------------------------------------------------------------------\n"
            "Style                         12960*        14790         15460*        19800*\n"
            "Options                           0*          565           695*          565\n"
            "Shipping                        395           395           395           395\n"
            "Total list                    13355*        15750         16550*        20760*\n"
            "Total invoice                 11675*        13750         14440*        18130*\n"
            "\n* differs from SR4GL\n\f");
  // For the customer: the same, without the invoice.
  std::string customer = paper;
  customer.erase(customer.find("Total invoice"), customer.find("\n\n*") + 1 - customer.find("Total invoice"));
  EXPECT_EQ(comparetext(c.table, ComparePaper::customer), customer);
  // Five columns: the reference beside each of the other four, a page each.
  CompareTable wide = c.table;
  for (std::vector<CompareRow>* part : {&wide.head, &wide.body, &wide.foot})
    for (CompareRow& r : *part) {
      r.cells.push_back(r.cells[0]);
      r.differs.push_back(false);
    }
  const std::string pages = comparetext(wide);
  EXPECT_EQ(std::count(pages.begin(), pages.end(), '\f'), 4);
  std::istringstream in(pages);
  for (std::string l; std::getline(in, l);) EXPECT_LE(l.size(), 80u) << l;
  EXPECT_NE(pages.find("                      SR4GL         SR4DL\n"), std::string::npos);
}

// Fewer columns are wider, as wide as their longest cell within what the names leave; a
// figure keeps to the right of its column, and a name longer than that goes on under it.
TEST(CompareText, ColumnsAsWideAsTheirNamesASecondLineBeyond) {
  CompareTable t;
  t.title = "Saved quotes compared";
  t.head = {{"", {"Ms Osei", "Ms Osei"}, {false, false}}, {"", {"version 1", "version 2"}, {false, false}}};
  t.body = {{"Vehicle", {"Brannock Cairn pickup", "Brannock Cairn pickup"}, {false, false}},
            {"Style", {"CX4S", "CX4S long bed extended cab dual rear wheels heavy"}, {false, true}}};
  t.foot = {{"Total list", {"        21450", "        22140"}, {false, true}},
            {"Total invoice", {"        19300", "        19920"}, {false, true}, true}};
  // Two columns: 28 characters each at most, a mark after.
  EXPECT_EQ(comparetext(t),
            "\nSaved quotes compared\n\n"
            "                      Ms Osei                      Ms Osei\n"
            "                      version 1                    version 2\n"
            "-------------------------------------------------------------------------------\n"
            "Vehicle               Brannock Cairn pickup        Brannock Cairn pickup\n"
            "Style                 CX4S                         CX4S long bed extended cab*\n"
            "                                                   dual rear wheels heavy\n"
            "-------------------------------------------------------------------------------\n"
            "Total list                                   21450                        22140*\n"
            "Total invoice                                19300                        19920*\n"
            // Both columns are Ms Osei's: the legend names the version too.
            "\n* differs from Ms Osei, version 1\n\f");
  // Names that fit: the columns only as wide as they are.
  t.body.pop_back();
  const std::string narrow = comparetext(t, ComparePaper::customer);
  EXPECT_NE(narrow.find("\nVehicle               Brannock Cairn pickup Brannock Cairn pickup\n"), std::string::npos) << narrow;
  EXPECT_NE(narrow.find("\nTotal list                            21450                 22140*\n"), std::string::npos) << narrow;
  EXPECT_EQ(narrow.find("invoice"), std::string::npos);
  EXPECT_EQ(narrow.find("19300"), std::string::npos);
}

}  // namespace
