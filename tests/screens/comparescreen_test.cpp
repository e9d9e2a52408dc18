// The comparisons on screen: the styles with the same choices from the option screen (rows,
// columns, attributes, the switch to another style, paper) and the table's own keys.
#include <gtest/gtest.h>

#include <string>

#include "optrig.h"
#include "documents/compare.h"
#include "catalogue/codes.h"
#include "platform/cp437.h"
#include "screens/comparescreen.h"

namespace {

using optrig::Rig;

// Five styles, so that one is beyond the four columns; the LX has the air conditioning as
// standard and no power group, the wagon charges its roof rack.
const std::string sorrel =
    ">HAldara Sorrel 1994            sedans and wagon\n>s395;\n>S\n"
    "SR4DL;O;11280;12960;Sorrel DL 4-door sedan\n"
    "SR4GL;O;12870;14790;Sorrel GL 4-door sedan\n"
    "SR5GL;O;13450;15460;Sorrel GL 5-door wagon\n SR5GL;s;RACK\n"
    "SR4LX;O;17250;19800;Sorrel LX 4-door sedan\n SR4LX;I;AC\n SR4LX;E;PWR\n"
    "SR4SE;O;18250;20800;Sorrel SE 4-door sedan\n"
    ">O\n"
    "AC;O;640;780;Air conditioning\n"
    "PWR;O;485;565;Power group\n"
    "RACK;E;110;130;Roof rack\n"
    "MAT;O;50;60;Floor mats\n";

struct Compare : Rig {
  Compare() : Rig(sorrel) {
    *q.ps->base2 = q.b();
    open("SR4GL");
    to("AC").key('+').to("PWR").key('+');
  }
};

TEST(CompareScreen, StylesSideBySide) {
  Compare r;
  const std::string before = r.picrow(12);
  r.con.keys({Key::Esc});
  r.key(Key::AltC);
  // The picture shown at the Esc.
  const Screen& s = r.con.script().shown;
  auto row = [&](int n) { return picture(s, n, 0, Screen::cols); };
  EXPECT_EQ(row(0), "╔" + repeat("═", 24) + " STYLES WITH THE SAME CHOICES " + repeat("═", 24) + "╗");
  EXPECT_EQ(row(1), "║ Aldara Sorrel 1994            sedans and wagon                      1-4 of 5 ║");
  EXPECT_EQ(row(2), "║                       SR4DL         SR4GL         SR5GL         SR4LX        ►");
  // A name longer than its column goes on under it.
  EXPECT_EQ(row(3), "║                       Sorrel DL     Sorrel GL     Sorrel GL     Sorrel LX    ║");
  EXPECT_EQ(row(4), "║                       4-door sedan  4-door sedan  5-door wagon  4-door sedan ║");
  EXPECT_EQ(row(5), "╟" + repeat("─", 78) + "╢");
  EXPECT_EQ(row(6), "║ AC Air conditioning   chosen    780 chosen    780 chosen    780 standard     ║");
  EXPECT_EQ(row(7), "║ PWR Power group       chosen    565 chosen    565 chosen    565 unavailable  ║");
  EXPECT_EQ(row(8), "║ RACK Roof rack        unavailable   unavailable   selected  130 unavailable  ║");
  EXPECT_EQ(row(17), "╟" + repeat("─", 78) + "╢");
  EXPECT_EQ(row(18), "║ Style                         12960         14790         15460         19800║");
  EXPECT_EQ(row(21), "║ Total list                    14700         16530         17330         20195║");
  EXPECT_EQ(row(23), "║ Bright: unlike SR4GL                                                         ║");
  EXPECT_EQ(row(24), "╚═══════ Left/Right=column  Up/Dn=rows  Enter=switch  F8=print  Esc=back ══════╝");
  const Attrs& a = r.con.attrs;
  const unsigned plain = a.optselatr, bright = a.optselatr | 0x08;
  // The quote's own style is highlighted; cells unlike it are bright, the rest plain, and none
  // of its own, which the others are set against.
  EXPECT_EQ(s.attr(2, 38), revatr(plain));
  EXPECT_EQ(s.attr(2, 24), plain);
  EXPECT_EQ(s.attr(6, 24), plain);   // AC chosen as on the GL
  EXPECT_EQ(s.attr(6, 66), bright);  // standard on the LX
  for (int row : {6, 7, 8, 18, 21}) EXPECT_EQ(s.attr(row, 38), revatr(plain)) << row;
  EXPECT_EQ(s.attr(8, 52), bright);  // the wagon's roof rack
  EXPECT_EQ(s.attr(7, 52), plain);
  EXPECT_EQ(s.attr(18, 24), bright);
  EXPECT_EQ(s.attr(6, 2), plain);
  // The rules' junctions are the frame's, in its colour.
  for (int col : {0, 79}) EXPECT_EQ(s.attr(5, col), a.optfixatr) << col;
  EXPECT_EQ(s.attr(5, 1), plain);
  // On a monochrome terminal the difference is bold, the rest not.
  EXPECT_TRUE(monoattr(bright).bold);
  EXPECT_FALSE(monoattr(plain).bold);
  // Esc: the option screen as it was, the quote untouched.
  EXPECT_EQ(r.picrow(12), before);
  EXPECT_EQ(r.b().selstyxr, r.find("SR4GL"));
  EXPECT_EQ(r.q.choices.size(), 2u);
}

TEST(CompareScreen, ColumnsScrollAndEnterSwitchesTheStyle) {
  Compare r;
  r.q.opened.file = "quotes/a.txt";
  r.q.opened.reference = "Mrs Okafor";
  r.q.colour = "Red";
  // Right three times: the fifth style comes into view on the right.
  r.con.keys({Key::Right, Key::Right, Key::Right});
  r.con.keys({Key::Enter});
  r.key(Key::AltC);
  const Screen& s = r.con.script().shown;
  EXPECT_EQ(picture(s, 2, 0, 80), "◄                       SR4GL         SR5GL         SR4LX         SR4SE        ║");
  EXPECT_EQ(s.text(1, 70, 8), "2-5 of 5");
  EXPECT_EQ(s.attr(2, 66), revatr(r.con.attrs.optselatr));
  // The quote is now the SE's, with the same choices replayed, and its option screen is drawn.
  const int se = r.find("SR4SE");
  EXPECT_EQ(r.b().selstyxr, se);
  EXPECT_EQ(r.opt("AC").stat, 'S');
  EXPECT_EQ(r.opt("PWR").stat, 'S');
  ASSERT_EQ(r.q.choices.size(), 2u);
  const Grandtotal t = grandtotal(r.b());
  EXPECT_EQ(t.list, 20800 + 395 + 780 + 565);
  EXPECT_NE(r.row(8).find("SELECT OPTIONS"), std::string::npos);
  EXPECT_EQ(r.mem.style.entry, se);
  // The same quote: its file, reference and colour kept.
  EXPECT_EQ(r.q.opened.file, "quotes/a.txt");
  EXPECT_EQ(r.q.opened.reference, "Mrs Okafor");
  EXPECT_EQ(r.q.colour, "Red");
  EXPECT_EQ(r.text(0, 2, 19), " Quote: Mrs Okafor ");
  // The comparison now sets the others against the SE.
  r.con.keys({Key::Esc});
  r.key(Key::AltC);
  EXPECT_EQ(r.con.script().shown.text(23, 2, 20), "Bright: unlike SR4SE");
  // On the LX the power group is unavailable: switched there, the quote keeps only the air
  // conditioning as a choice, which is standard there too and so no choice either. The
  // message rows name the choice left out; the air conditioning is on the LX and is not named.
  r.con.keys({Key::Left, Key::Enter, ' '});
  r.key(Key::AltC);
  EXPECT_EQ(r.b().selstyxr, r.find("SR4LX"));
  EXPECT_TRUE(r.q.choices.empty());
  EXPECT_EQ(r.con.script().shown.rowtext(23).substr(0, 44), "   Not on SR4LX, left out: PWR Power group. ");
  EXPECT_NE(r.row(8).find("SELECT OPTIONS"), std::string::npos);  // over the LX's option screen
}

TEST(CompareScreen, TheQuotesDealOnEveryStyle) {
  Compare r;
  // 500.00 off the list of when it was worked out, nothing else: 0 % over 36 and 48 months,
  // a 24-month lease at 50 % and no money factor.
  DealInputs d;
  d.listtotal = 1000000;
  d.price = 950000;
  d.terms = {36, 48};
  d.leaseterm = 24;
  d.residual = 5000;
  r.q.deal = d;
  r.con.keys({Key::Esc});
  r.key(Key::AltC);
  const Screen& s = r.con.script().shown;
  auto row = [&](int n) { return picture(s, n, 0, Screen::cols); };
  // Lists 14700, 16530, 17330, 20195: each the list less 500.00, over 36 and 48 months; the
  // lease the price less half the list over 24.
  EXPECT_EQ(row(13), "╟" + repeat("─", 78) + "╢");
  EXPECT_EQ(row(17), "║ Total list                    14700         16530         17330         20195║");
  EXPECT_EQ(row(19), "║ Cash price                14,200.00     16,030.00     16,830.00     19,695.00║");
  EXPECT_EQ(row(20), "║ Finance 36 months            394.44        445.28        467.50        547.08║");
  EXPECT_EQ(row(21), "║ Finance 48 months            295.83        333.96        350.63        410.31║");
  EXPECT_EQ(row(22), "║ Lease 24 months              285.42        323.54        340.21        399.90║");
  EXPECT_EQ(s.attr(19, 24), r.con.attrs.optselatr | 0x08);
  // Enter on the DL: the quote goes there with its deal, which the deal screen takes over the
  // DL's total.
  r.con.keys({Key::Left, Key::Enter});
  r.key(Key::AltC);
  EXPECT_EQ(r.b().selstyxr, r.find("SR4DL"));
  ASSERT_TRUE(r.q.deal.has_value());
  EXPECT_EQ(*r.q.deal, d);
}

TEST(CompareScreen, AFootTooTallScrollsAfterTheBody) {
  Rig r(sorrel);
  *r.q.ps->base2 = r.b();
  r.open("SR4GL");
  CompareTable t;
  t.title = "Tall";
  t.head.push_back({"", {"A", "B"}, {false, false}});
  for (int k = 0; k < 3; ++k) t.body.push_back({"Row " + std::to_string(k), {"x", "x"}, {false, false}});
  for (int k = 0; k < 16; ++k) t.foot.push_back({"Foot " + std::to_string(k), {"1", "1"}, {false, false}});
  r.con.keys({Key::End, Key::Esc});
  runcompare(r.con, t, "TEST", false);
  const Screen& s = r.con.script().shown;
  // 19 rows in the 18 from row 4 to row 21, the rule on row 22; End shows the last.
  EXPECT_EQ(s.text(4, 2, 21), "Row 1                ");
  EXPECT_EQ(s.text(6, 2, 21), "Foot 0               ");
  EXPECT_EQ(s.text(21, 2, 21), "Foot 15              ");
  EXPECT_EQ(picture(s, 3, 2, 1), "↑");
  EXPECT_EQ(picture(s, 22, 2, 1), "─");
}

TEST(CompareScreen, RowsScrollAndPrint) {
  Rig r(sorrel);
  *r.q.ps->base2 = r.b();
  r.open("SR4GL");
  // Many rows: the table is larger than the twelve body rows.
  CompareTable t;
  t.title = "Long";
  t.head.push_back({"", {"A", "B"}, {false, false}});
  for (int k = 0; k < 20; ++k)
    t.body.push_back({"Row " + std::to_string(k), {"x", k % 2 ? "y" : "x"}, {k % 2 == 1, k % 2 == 1}});
  t.foot.push_back({"Total", {"1", "2"}, {true, true}});
  Printer prn;
  prn.capture();
  r.con.printer = &prn;
  r.con.keys({Key::Down, Key::PgDn, Key::F8, Key::Enter, Key::Esc});
  EXPECT_EQ(runcompare(r.con, t, "TEST", false), -1);
  const Screen& s = r.con.script().shown;
  // PgDn after Down stops at the last page: rows 3 to 19 in the 17 rows of the body.
  EXPECT_EQ(s.text(4, 2, 21), "Row 3                ");
  EXPECT_EQ(picture(s, 3, 2, 1), "↑");
  EXPECT_EQ(picture(s, 21, 2, 1), "─");
  const unsigned plain = r.con.attrs.optselatr;
  EXPECT_EQ(s.attr(4, 24), revatr(plain) | 0x08);  // the highlighted column, a difference
  EXPECT_EQ(s.attr(5, 24), revatr(plain));
  EXPECT_EQ(s.attr(4, 38), plain | 0x08);
  EXPECT_EQ(s.attr(5, 38), plain);
  // F8, Enter: the first answer, the customer's paper.
  EXPECT_EQ(prn.captured(), comparetext(t, ComparePaper::customer));
}

// Two versions of one quote: a name longer than the two columns leave goes on under it. F8
// asks for whom: the customer's paper (offered first) has no invoice, the desk's every row;
// Esc asks nothing more and prints nothing.
TEST(CompareScreen, F8AsksForWhomAndLongNamesTakeASecondLine) {
  Rig r(sorrel);
  *r.q.ps->base2 = r.b();
  r.open("SR4GL");
  CompareTable t;
  t.title = "Saved quotes compared";
  t.head = {{"", {"Ms Osei", "Ms Osei"}, {false, false}}, {"", {"version 1", "version 2"}, {false, false}}};
  t.body = {{"Vehicle", {"Brannock Cairn pickup long bed crew cab", "Brannock Cairn pickup long bed crew cab"}, {false, false}}};
  t.foot = {{"Total list", {"        21450", "        22140"}, {false, true}},
            {"Total invoice", {"        19300", "        19920"}, {false, true}, true}};
  Printer prn;
  prn.capture();
  r.con.printer = &prn;
  r.con.keys({Key::F8});
  EXPECT_THROW(runcompare(r.con, t, "SAVED QUOTES COMPARED", false), KeysExhausted);
  {
    const Screen& s = r.con.script().shown;
    const unsigned plain = r.con.attrs.optselatr, frame = r.con.attrs.optfixatr;
    // Two columns of 27 from column 24, the second from 52.
    EXPECT_EQ(s.text(2, 2, 77), std::string(22, ' ') + "Ms Osei" + std::string(21, ' ') + "Ms Osei" + std::string(20, ' '));
    EXPECT_EQ(s.text(3, 24, 38), "version 1                   version 2 ");
    EXPECT_EQ(s.text(5, 2, 77), "Vehicle               Brannock Cairn pickup long  Brannock Cairn pickup long ");
    EXPECT_EQ(s.text(6, 2, 77), std::string(22, ' ') + "bed crew cab                bed crew cab               ");
    EXPECT_EQ(s.attr(6, 24), revatr(plain));  // the highlighted column's second line too
    EXPECT_EQ(s.attr(6, 52), plain);
    // The question over the comparison.
    EXPECT_EQ(picture(s, 9, 20, 40), "╔═ PRINT THE COMPARISON ═══════════════╗");
    EXPECT_EQ(picture(s, 10, 20, 40), "║ For the customer: no invoice figures ║");
    EXPECT_EQ(picture(s, 11, 20, 40), "║ For the desk: every figure           ║");
    EXPECT_EQ(picture(s, 12, 20, 40), "╚═ C=customer  D=desk  Esc=back ═══════╝");
    EXPECT_EQ(s.attr(9, 20), frame);
    EXPECT_EQ(s.attr(10, 21), revatr(plain));
    EXPECT_EQ(s.attr(10, 58), revatr(plain));
    EXPECT_EQ(s.attr(11, 21), plain);
    EXPECT_EQ(s.attr(12, 30), frame);
  }
  EXPECT_EQ(prn.captured(), "");
  const std::string desk = comparetext(t), customer = comparetext(t, ComparePaper::customer);
  EXPECT_NE(desk.find("Total invoice"), std::string::npos);
  EXPECT_EQ(customer.find("invoice"), std::string::npos);
  EXPECT_EQ(customer.find("19920"), std::string::npos);
  struct Case {
    std::vector<int> keys;
    std::string printed;
  } cases[] = {
      {{Key::Enter}, customer},
      {{Key::Down, Key::Enter}, desk},
      {{'c'}, customer},
      {{'D'}, desk},
      {{Key::Down, Key::Up, Key::Enter}, customer},
      {{Key::Esc}, ""},
      {{Key::Backspace}, ""},
  };
  for (const Case& c : cases) {
    prn.capture();
    r.con.keys({Key::F8});
    for (int k : c.keys) r.con.keys({k});
    r.con.keys({Key::Down, Key::Esc});  // the comparison still reads keys, then goes
    EXPECT_EQ(runcompare(r.con, t, "SAVED QUOTES COMPARED", false), -1);
    EXPECT_EQ(prn.captured(), c.printed) << c.keys.size();
    // The question gone, the comparison under it as it was.
    EXPECT_EQ(r.con.script().shown.text(10, 20, 40), std::string(40, ' '));
  }
  // Without a printer nothing is asked.
  r.con.printer = nullptr;
  r.con.keys({Key::F8});
  EXPECT_THROW(runcompare(r.con, t, "SAVED QUOTES COMPARED", false), KeysExhausted);
  EXPECT_EQ(r.con.script().shown.text(23, 3, 26), "No printer or print error.");
  EXPECT_EQ(r.con.script().shown.text(10, 20, 40), std::string(40, ' '));
}

// Alt-C, another style: the choices it cannot have are named in the message rows, with what
// they brought that it then lacks; a choice the new style keeps, or has as standard, is not,
// nor what the old style had as standard without them (the wipers, standard on the GL).
TEST(CompareScreen, SwitchingStyleNamesWhatItLeavesOut) {
  Rig r(">HAldara Sorrel 1994\n>s395;\n>S\n"
        "SR4GL;O;12870;14790;Sorrel GL 4-door sedan\n SR4GL;I;WIPER\n"
        "SR4LX;O;17250;19800;Sorrel LX 4-door sedan\n SR4LX;I;AC\n SR4LX;E;CONV;PWR\n"
        ">O\n"
        "AC;O;640;780;Air conditioning\n"
        "CONV;O;250;290;Convenience group\n CONV;s;CRUISE\n CONV;i;WIPER\n"
        "CRUISE;O;185;215;Cruise control\n"
        "WIPER;O;55;65;Intermittent wipers\n"
        "PWR;O;485;565;Power group: windows, locks and mirrors\n"
        "MAT;O;50;60;Floor mats\n");
  *r.q.ps->base2 = r.b();
  r.open("SR4GL");
  r.to("AC").key('+').to("CONV").key('+').to("PWR").key('+').to("MAT").key('+');
  ASSERT_EQ(r.opt("CRUISE").stat, status::selectedby);
  ASSERT_TRUE(present(r.opt("WIPER").stat));
  r.con.keys({Key::Right, Key::Enter});
  EXPECT_THROW(r.key(Key::AltC), KeysExhausted);
  const Screen& s = r.con.script().shown;
  // Longer than a row: on over the second.
  EXPECT_EQ(s.rowtext(23), "   Not on SR4LX, left out: CONV Convenience group and PWR Power group: windows, ");
  EXPECT_EQ(s.rowtext(24), "   locks and mirrors; with them CRUISE Cruise control.  Hit any key to continue.");
  EXPECT_EQ(s.attr(23, 3), r.con.attrs.msgatr);
  EXPECT_EQ(r.b().selstyxr, r.find("SR4LX"));
  EXPECT_EQ(r.opt("MAT").stat, status::selected);
  EXPECT_FALSE(present(r.opt("WIPER").stat));
  // Nothing left out: nothing said.
  r.con.keys({' ', Key::Left, Key::Enter});
  r.key(Key::AltC);
  EXPECT_EQ(r.b().selstyxr, r.find("SR4GL"));
  EXPECT_EQ(r.con.keysleft(), 0u);
}

}  // namespace
