// The price summary panel: the whole panel, message slot 9 on its border, the figures after a
// refresh, styles whose codes or figures do not fit their columns.
#include <gtest/gtest.h>

#include <string>

#include "optrig.h"
#include "screens/summary.h"

namespace {

// Catalogue text shared by the Panel tests. VW-2 has no invoice price of its own (0), so its
// invoice is worked out from the %85 line, and ?VX is a code the panel shows as blank. SHP starts
// as d, so shipping stays at the 400 of >s400 until a test changes its stat to D.
const std::string sedan =
    ">HTest Motors Vela 1994          sedans\n%85\n>s400;\n>S\n"
    "VS;O;17000;20000;Vela sedan\n"
    "?VX;O;18000;21000;Vela with a blank code\n"
    "VW-2;O;0;22000;Vela wagon\n"
    ">O\nWHL;O;340;400;Alloy wheels\nSHP;d;450;500;Shipping by rail\n";

struct Panel : optrig::Rig {
  Panel() : Rig(sedan) {}
  void message(const std::string& text) {
    procconf(cfg, "ms;400;");
    procconf(cfg, ("m9;" + text + ";").c_str());
  }
  // Selects the style and starts its options before drawing, since the panel is drawn from the
  // record these calls fill. The same entry index goes to all three.
  void show(const char* style) {
    const int x = find(style);
    choosestyle(b(), x);
    startoptions(b(), x);
    procopthead(q, SummaryDraw::whole, x);
  }
};

// Rows 0-7 as glyphs, the frame in its line characters.
std::string rows07(const Screen& s) {
  std::string out;
  for (int r = 0; r <= 7; ++r) out += picture(s, r, 0, Screen::cols) + "\n";
  return out;
}

TEST(Summary, WholePanelRowsAndAttributes) {
  Panel p;
  p.message("Prices subject to change");  // 24 characters: from column 28
  p.show("VS");
  auto h = [](int n) { return repeat("═", n); };
  // The total is the style plus shipping: 17000 + 400 and 20000 + 400. Each border adds up to 78
  // cells between its corners, 32 + 13 + 33 above and 27 + 24 + 27 below.
  const std::string want =
      "╔" + h(32) + "PRICE SUMMARY" + h(33) + "╗\n" +
      "║ Test Motors Vela 1994          sedans                                        ║\n"
      "║ CODE      DESCRIPTION                                      INVOICE    LIST   ║\n"
      "║ VS       Vela sedan                                         17000    20000   ║\n"
      "║                             Shipping:                         400      400   ║\n"
      "║                             Price of options:                   0        0   ║\n"
      "║                        TOTAL:                               17400    20400   ║\n"
      "╚" +
      h(27) + "Prices subject to change" + h(27) + "╝\n";
  EXPECT_EQ(rows07(p.screen()), want);
  const Attrs& a = p.con.attrs;
  EXPECT_EQ(p.attr(0, 0), a.sumfixatr);
  EXPECT_EQ(p.attr(0, 33), a.sumfixatr);
  EXPECT_EQ(p.attr(7, 28), a.sumfixatr);
  EXPECT_EQ(p.attr(7, 79), a.sumfixatr);
  for (int r = 1; r <= 6; ++r) {
    EXPECT_EQ(p.attr(r, 1), a.sumvaratr) << r;
    EXPECT_EQ(p.attr(r, 70), a.sumvaratr) << r;
    EXPECT_EQ(p.attr(r, 78), a.sumvaratr) << r;
  }
}

TEST(Summary, MessageSlotNineOnTheBorder) {
  struct Case {
    std::string msg;
    int col;  // -1: no message
  };
  // The start column is 40 less half the length, rounded down: 10 and 11 characters both give 40 -
  // 5 = 35, and the 78 left of the longest text give 40 - 39 = 1.
  const Case cases[] = {
      {"", -1},
      {"0123456789", 35},
      {"0123456789A", 35},
      {"X", 40},
      // Longer than the border: cut to its inside, so that the corners stay.
      {std::string(80, 'M'), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    // A new panel for each case, so that no earlier message is still set when the case without one
    // runs.
    Panel p;
    if (c.col >= 0) p.message(c.msg);
    p.show("VS");
    const std::string bottom = p.row(7);
    EXPECT_EQ(p.pic(7, 0, 1), "╚");
    EXPECT_EQ(p.pic(7, 79, 1), "╝");
    if (c.col < 0) {
      EXPECT_EQ(p.picrow(7), "╚" + repeat("═", 78) + "╝");
    } else {
      const size_t len = std::min<size_t>(c.msg.size(), 78);
      EXPECT_EQ(bottom.substr(static_cast<size_t>(c.col), len), c.msg.substr(0, len));
      // At column 1 the cell to the left is the corner, checked above, not a border line.
      if (c.col > 1) { EXPECT_EQ(p.pic(7, c.col - 1, 1), "═"); }
    }
  }
}

TEST(Summary, StyleCodes) {
  struct Case {
    const char* style;
    const char* row3;  // columns 2 to 51
  };
  // The description starts at column 11 after a printed code, but at column 10 when the code is
  // blank.
  const Case cases[] = {
      {"VS", "VS       Vela sedan                               "},
      {"?VX", "        Vela with a blank code                    "},
      // Whole, unlike the style list, and with the estimate mark after the invoice figure.
      {"VW-2", "VW-2     Vela wagon                               "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Panel p;
    p.show(c.style);
    EXPECT_EQ(p.text(3, 2, 50), c.row3);
  }
  Panel p;
  p.show("VW-2");
  // 85 percent of the list price: 22000 * 0.85 = 18700, starred as an estimate.
  EXPECT_EQ(p.figs(3), "  18700*   22000");
}

TEST(Summary, RefreshRewritesOnlyTheFigures) {
  Panel p;
  p.show("VS");
  const int shp = p.find("SHP"), whl = p.find("WHL");
  Screen& s = p.con.screen();
  s.disp_move(4, 45);
  s.disp_puts("#");  // a cell a refresh must leave alone
  // The stats are set directly, without the option rules, so only the redraw can change the
  // screen.
  p.b().options[whl].stat = 'S';
  p.b().options[shp].stat = 'D';
  procopthead(p.q, SummaryDraw::figures, p.b().selstyxr);
  EXPECT_EQ(p.text(4, 45, 1), "#");
  EXPECT_EQ(p.figs(3), "  17000    20000");
  EXPECT_EQ(p.figs(4), "    450      500");
  EXPECT_EQ(p.figs(5), "    340      400");
  // 17000 + 450 + 340 and 20000 + 500 + 400: shipping now comes from SHP, not from the 400.
  EXPECT_EQ(p.figs(6), "  17790    20900");
}

// Pins figures of more than six digits running past the frame onto the next row.
TEST(Summary, WideFiguresStayInsideTheFrame) {
  Panel p;
  p.show("VS");
  const int x = p.find("VS"), whl = p.find("WHL");
  // Only the list price is typed. The invoice follows as 85 percent of it, 104938270.65, rounded
  // to 104938271.
  settyped(p.b(), Typed::style, x, 123456789);
  p.b().options[whl].stat = 'S';
  // Ten digits and a sign, yet still within a 32-bit integer, as are the totals below.
  p.b().options[whl].dislist = -2000000000;
  p.b().options[whl].discost = -2000000000;
  p.b().options[whl].refline = refhand;
  procopthead(p.q, SummaryDraw::figures, x);
  EXPECT_EQ(p.pic(3, 52, 28), "      104938271*  123456789║");
  EXPECT_EQ(p.pic(5, 52, 28), "  -2000000000   -2000000000║");
  // 104938271 + 400 - 2000000000 and 123456789 + 400 - 2000000000.
  EXPECT_EQ(p.pic(6, 52, 28), "  -1895061329   -1876542811║");
  EXPECT_EQ(p.pic(4, 79, 1), "║");
  // Back to six digits: nothing of the wide figures is left.
  settyped(p.b(), Typed::style, x, 20000);
  // With O the wheels leave the total, although their huge negative figures are still in the
  // entry.
  p.b().options[whl].stat = 'O';
  p.b().options[whl].refline = 0;
  procopthead(p.q, SummaryDraw::figures, x);
  // 85 percent of 20000 equals the catalogue's 17000, so only the star shows that the invoice is
  // still an estimate.
  EXPECT_EQ(p.pic(3, 52, 28), "          17000*   20000   ║");
  EXPECT_EQ(p.pic(6, 52, 28), "          17400    20400   ║");
}

TEST(Summary, LongTitleAndDescriptionAreCut) {
  const std::string longdesc(200, 'D');
  optrig::Rig r(">H" + std::string(77, 'T') + "\n>s400;\n>S\nVS;O;17000;20000;" + longdesc + "\n>O\n");
  const int x = r.find("VS");
  choosestyle(r.b(), x);
  procopthead(r.q, SummaryDraw::whole, x);
  // 76 of the 77 letters fit in columns 2 to 77, leaving column 78 blank before the frame.
  EXPECT_EQ(r.pic(1, 2, 78), std::string(76, 'T') + " ║");
  // The description gets columns 11 to 50, and the blank at 51 keeps it off the figures.
  EXPECT_EQ(r.text(3, 11, 41), std::string(40, 'D') + " ");
  EXPECT_EQ(r.figs(3), "  17000    20000");
  EXPECT_EQ(r.pic(2, 79, 1), "║");
  EXPECT_EQ(r.pic(4, 79, 1), "║");
}

}  // namespace
