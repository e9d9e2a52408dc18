// The option screen: frame, lines, highlight, the summary after each change, moving and
// paging over a long list, the toggles, typed prices and the keys at the ends of the list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "optrig.h"
#include "platform/strprintf.h"

namespace {

using optrig::Rig;

// One style; a caption, standard equipment an engine excludes, a package that needs that
// engine, includes a package-only option and reprices the wheels, a shipping alternative, and
// two free options for hand settings and typed prices.
const std::string sedan =
    ">HTest Motors Vela 1994          sedans\n%85\n>s400;\n>S\n"
    "VS;O;17000;20000;Vela sedan\n"
    ">O\n>C;Engines;\n"
    "E20;I;0;0;2.0 litre engine\n"
    "E25;O;850;1000;2.5 litre engine\n E25;e;E20\n"
    "PKG;O;425;500;Sport package\n PKG;i;FOG\n PKG;$;WHL;200;250\n PKG;N;E25\n"
    "FOG;p;0;0;Fog lamps\n"
    "WHL;O;340;400;Alloy wheels\n"
    "SHP;d;450;500;Shipping by rail\n"
    "MAT;O;60;75;Floor mats\n"
    "RAD;O;270;300;Radio\n";

// The summary's figure rows 3 to 6.
std::string summary(const Rig& r) {
  return r.figs(3) + "|" + r.figs(4) + "|" + r.figs(5) + "|" + r.figs(6);
}

TEST(OptionScreen, FrameHeaderAndFirstLine) {
  Rig r(sedan);
  r.open("VS");
  const Attrs& a = r.con.attrs;
  auto h = [](int n) { return repeat("═", n); };
  EXPECT_EQ(r.picrow(8), "╔" + h(29) + "SELECT OPTIONS" + h(2) + "Alt-D=Deal" + h(10) + "10 REF" + h(7) + "╗");
  EXPECT_EQ(r.picrow(9), "║ REF  CODE   S REL  DESCRIPTION                              INVOICE  LIST    ║");
  EXPECT_EQ(r.picrow(24), "╚" + h(7) + "F1=Help F2=Info F3=StdEq F4=Mod F5=OptIn F6=Req F8=Print F9=Loan" + h(7) + "╝");
  for (int row = 9; row <= 23; ++row) {
    EXPECT_EQ(r.attr(row, 0), a.optfixatr) << row;
    EXPECT_EQ(r.attr(row, 79), a.optfixatr) << row;
  }
  EXPECT_EQ(r.attr(8, 30), a.optfixatr);
  EXPECT_EQ(r.attr(9, 40), a.optfixatr);
  // The caption is the first listed entry: highlighted on row 10.
  EXPECT_EQ(r.line(10), "   2                 Engines" + std::string(50, ' '));
  EXPECT_EQ(r.attr(10, 1), revatr(a.optselatr));
  EXPECT_EQ(r.attr(10, 78), revatr(a.optselatr));
  // Standard equipment in the included colour, an offered option in the plain one.
  EXPECT_EQ(r.line(11), "   3  E20    I     2.0 litre engine                               0      0    ");
  EXPECT_EQ(r.attr(11, 1), a.optincatr);
  EXPECT_EQ(r.line(12), "   4  E25    O     2.5 litre engine                             850   1000    ");
  EXPECT_EQ(r.attr(12, 1), a.optselatr);
  EXPECT_EQ(r.text(12, 63, 12), "  850   1000");  // invoice 63-67, mark 68, list 70-74
  EXPECT_EQ(r.line(20), std::string(78, ' '));
  EXPECT_EQ(r.attr(20, 40), a.optfixatr);
  EXPECT_EQ(r.screen().disp_getattr(), 7u);
}

TEST(OptionScreen, LongFunctionKeyLineWithP900) {
  Rig r(sedan);
  r.cfg.p900 = 1;
  r.open("VS");
  EXPECT_EQ(r.text(24, 1, 78), "F1=Help F2=Info F3=StdEq F4=Mod F5=OptIn F6=Req F7=Dlr F8=Prt F9=Loan F10=$ave");
}

TEST(OptionScreen, LineFormats) {
  const std::string block =
      ">s0;\n>S\nL1;O;100;200;Style\n>O\n"
      "AB-CDE;O;1;2;Code cut at the dash\n"
      "LONG7CD;O;5;6;Seven characters\n"
      "#12;O;10;20;\n"
      "iPOD;O;3;4;Blank code for i\n"
      "?Q;O;3;4;Blank code for a question mark\n"
      "PP;P;7;8;Not offered\n"
      "EE;E;9;9;Not available\n"
      "LONG;O;11;12;" +
      std::string(200, 'D') + "\n"
                              "EST;O;0;100;Estimated\n"
                              "#77;O;13;14;\n";
  Rig r(block, "#12;Tinted glass\n#77;" + std::string(200, 'U') + "\n");
  // Whatever the readers keep of a description, the screen cuts it at its field.
  char* pool = r.q.ps->stringpt;
  std::memset(pool + 4000, 'D', 200);
  pool[4200] = 0;
  r.b().options[r.find("LONG")].descriptxr = 4000;
  r.open("L1");
  struct Case {
    int row;
    std::string text;
  };
  const Case off[] = {
      {10, "   2  AB     O     Code cut at the dash                           1      2    "},
      {11, "   3  LONG7C O     Seven characters                               5      6    "},
      {12, "   4         O     Tinted glass                                  10     20    "},
      {13, "   5         O     Blank code for i                               3      4    "},
      {14, "   6         O     Blank code for a question mark                 3      4    "},
      {15, std::string(73, ' ') + "     "},
      {16, "   9  LONG   O     " + std::string(40, 'D') + "      11     12    "},
      {17, "  10  EST    O     Estimated                                      0*   100    "},
      {18, "  11         O     " + std::string(40, 'U') + "      13     14    "},
  };
  for (const Case& c : off) EXPECT_EQ(r.line(c.row), c.text) << c.row;
  // With Alt-L the "P" line shows its contents and the "E" entry is listed.
  r.key(Key::AltL);
  EXPECT_EQ(r.line(15), "   7  PP     P     Not offered                                    7      8    ");
  EXPECT_EQ(r.line(16), "   8  EE     E     Not available                                  9      9    ");
  EXPECT_EQ(r.line(17), "   9  LONG   O     " + std::string(40, 'D') + "      11     12    ");
}

// A line not offered is empty; under the highlight it shows its number, since in the
// monochrome attributes its reversed blanks look like the frame around them.
TEST(OptionScreen, HighlightOnALineNotOffered) {
  for (int mode : {3, 7}) {
    SCOPED_TRACE(mode);
    Rig r(">s0;\n>S\nL1;O;100;200;Style\n>O\nA;O;1;2;A\nPP;P;7;8;Not offered\nB;O;3;4;B\n");
    r.con.attrs = chooseattrs(mode);
    r.open("L1");
    const Attrs& a = r.con.attrs;
    // The line's colour and its highlight bar run across the frame's whole inside, as on
    // every other line.
    const auto across = [&](unsigned want) {
      for (int c = 1; c <= 78; ++c) ASSERT_EQ(r.attr(11, c), want) << "column " << c;
    };
    EXPECT_EQ(r.line(11), std::string(78, ' '));
    across(a.optselatr);
    r.key(Key::Down);
    EXPECT_EQ(r.line(11), "   3" + std::string(74, ' '));
    across(revatr(a.optselatr));
    r.key(Key::Down);
    EXPECT_EQ(r.line(11), std::string(78, ' '));
    across(a.optselatr);
    EXPECT_EQ(r.line(12).substr(0, 8), "   4  B ");
    r.key(Key::Up);
    EXPECT_EQ(r.line(11), "   3" + std::string(74, ' '));
  }
}

// The totals after each change, as the salesperson builds the quote.
TEST(OptionScreen, SummaryAfterEachChange) {
  Rig r(sedan);
  r.open("VS");
  struct Step {
    const char* what;
    std::string figures;
  };
  auto expect = [&](const Step& s) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(summary(r), s.figures);
  };
  expect({"as loaded", "  17000    20000|    400      400|      0        0|  17400    20400"});
  r.key(Key::Enter);  // on the caption: nothing to add
  expect({"caption", "  17000    20000|    400      400|      0        0|  17400    20400"});

  r.to("WHL").key('+');
  expect({"add wheels", "  17000    20000|    400      400|    340      400|  17740    20800"});
  EXPECT_EQ(r.opt("WHL").stat, 'S');

  r.keys({Key::Up, Key::Up}).key(Key::Ins);
  expect({"package without its engine", "  17000    20000|    400      400|    340      400|  17740    20800"});
  EXPECT_EQ(r.opt("PKG").stat, 'O');
  EXPECT_EQ(r.reqscreens, std::vector<int>{r.find("PKG")});
  ASSERT_EQ(r.reqtext.size(), 1u);
  EXPECT_EQ(r.reqtext[0].substr(0, 44), "Option #4 E25 2.5 litre engine is required. ");
  EXPECT_EQ(r.figs(3), "  17000    20000");  // the error box has gone from the summary

  r.key(Key::Up).key(Key::Enter);
  expect({"engine by Enter", "  17000    20000|    400      400|   1190     1400|  18590    21800"});
  EXPECT_EQ(r.line(11).substr(0, 27), "   3  E20    e   4 2.0 litr");

  r.key(Key::Down).key('+');
  expect({"package prices the wheels", "  17000    20000|    400      400|   1475     1750|  18875    22150"});
  EXPECT_EQ(r.line(14), "   6  FOG    i   5 Fog lamps                                      0      0    ");
  EXPECT_EQ(r.line(15), "   7  WHL    S   5 Alloy wheels                                 200    250    ");

  r.keys({Key::Down, Key::Down}).key(Key::Del);
  expect({"wheels removed", "  17000    20000|    400      400|   1275     1500|  18675    21900"});

  r.key(Key::Down).key(Key::Enter);
  expect({"shipping alternative", "  17000    20000|    450      500|   1275     1500|  18725    22000"});
  EXPECT_EQ(r.opt("SHP").stat, 'D');
  EXPECT_EQ(r.attr(16, 1), revatr(r.con.attrs.optincatr));

  r.key(Key::Down).key(Key::AltS);
  expect({"mats selected by hand", "  17000    20000|    450      500|   1335     1575|  18785    22075"});
  EXPECT_EQ(r.line(17).substr(0, 19), "   9  MAT    s 999 ");
  r.key(Key::AltE);
  expect({"mats excluded by hand", "  17000    20000|    450      500|   1275     1500|  18725    22000"});
  r.key(Key::AltI);
  expect({"mats included by hand", "  17000    20000|    450      500|   1275     1500|  18725    22000"});
  EXPECT_EQ(r.line(17).substr(0, 19), "   9  MAT    i 999 ");
  r.con.keys({' '});  // read "Option not selected"
  r.key(Key::Del);
  EXPECT_EQ(r.con.keysleft(), 0u);
  EXPECT_EQ(r.opt("MAT").stat, 'i');

  r.key(Key::Down);
  r.con.type("5000\r\r");
  r.key(Key::AltP);
  expect({"typed radio price, not chosen", "  17000    20000|    450      500|   1275     1500|  18725    22000"});
  EXPECT_EQ(r.line(18), "  10  RAD    O 999 Radio                                       4500*  5000    ");
  r.key('+');
  expect({"radio added", "  17000    20000|    450      500|   5775     6500|  23225    27000"});

  r.key(Key::Up).key(Key::Up).key(Key::Enter);
  expect({"shipping back", "  17000    20000|    400      400|   5775     6500|  23175    26900"});
  r.keys({Key::Up, Key::Up, Key::Up}).key('-');
  expect({"package gone, its price with it", "  17000    20000|    400      400|   5350     6000|  22750    26400"});
  EXPECT_EQ(r.opt("WHL").discost, 340);
  EXPECT_EQ(r.opt("FOG").stat, 'p');
}

// Air conditioning costs less with tinted glass and a defroster on the car; the weather group
// that includes both charges the lower price whether it stands below or above the line.
TEST(OptionScreen, ConditionalPriceOnWhatAPackageIncludesWhereverItStands) {
  const std::string head = ">s400;\n>S\nVS;O;17000;20000;Vela sedan\n>O\n";
  const std::string ac = "AC;O;679;780;Air conditioning\n AC;&;640;745;TINT;DEF;\n"
                         "TINT;O;91;105;Tinted glass\nDEF;O;145;170;Rear defroster\n";
  const std::string group = "WTHR;O;210;245;Weather group\n WTHR;i;TINT;DEF\n";
  for (const bool below : {true, false}) {
    SCOPED_TRACE(below ? "group below" : "group above");
    Rig r(head + (below ? ac + group : group + ac));
    r.open("VS");
    const char* const order[2][2] = {{"WTHR", "AC"}, {"AC", "WTHR"}};
    for (const char* id : order[below]) r.to(id).key('+');
    // REL names the tinted glass, the first condition that holds.
    const int ac = r.find("AC");
    EXPECT_EQ(r.line(10 + ac - 1),
              strprintf("%4d  AC     S %3d Air conditioning                             640    745    ", ac + 1, r.find("TINT") + 1));
    EXPECT_EQ(summary(r), "  17000    20000|    400      400|    850      990|  18250    21390");
  }
}

// Pins a package whose package-only option nobody offers once the style is chosen.
TEST(OptionScreen, PackageOnlyOptionsNobodyOffersAreGone) {
  Rig r(">s0;\n>S\nL1;O;100;200;Style\n>O\nA;O;1;2;A\nORPHAN;p;0;0;Nobody offers it\n");
  r.open("L1");
  EXPECT_EQ(r.opt("ORPHAN").stat, 'E');
  EXPECT_EQ(r.line(11), std::string(78, ' '));
}

// 40 options X01..X40 (entries 1 to 40, numbers 2 to 41); the stat of each from stat(k).
std::string longlist(char (*stat)(int)) {
  std::string b = ">s0;\n>S\nL1;O;100;200;Style\n>O\n";
  for (int k = 1; k <= 40; ++k) b += strprintf("X%02d;%c;%d;%d;Option %d\n", k, stat(k), k, 2 * k, k);
  return b;
}
char alloffered(int) { return 'O'; }

// The entry on a row, by the number in its line.
int numberat(const Rig& r, int row) { return std::stoi(r.text(row, 1, 4)) - 1; }

TEST(OptionScreen, ScrollPastTheBottomAndBack) {
  Rig r(longlist(alloffered));
  r.open("L1");
  for (int k = 0; k < 13; ++k) r.key(Key::Down);
  EXPECT_EQ(r.hlrow(), 23);
  EXPECT_EQ(r.st.entry, 14);
  r.key(Key::Down);
  EXPECT_EQ(r.hlrow(), 23);
  EXPECT_EQ(numberat(r, 10), 2);
  EXPECT_EQ(numberat(r, 23), 15);
  EXPECT_EQ(numberat(r, 22), 14);
  EXPECT_EQ(r.attr(22, 2), r.con.attrs.optselatr);
  EXPECT_EQ(r.st.topentry, 2);
  for (int k = 0; k < 13; ++k) r.key(Key::Up);
  EXPECT_EQ(r.hlrow(), 10);
  EXPECT_EQ(r.st.entry, 2);
  r.key(Key::Up);
  EXPECT_EQ(r.hlrow(), 10);
  EXPECT_EQ(numberat(r, 10), 1);
  EXPECT_EQ(numberat(r, 11), 2);
  EXPECT_EQ(numberat(r, 23), 14);
  EXPECT_EQ(r.attr(11, 2), r.con.attrs.optselatr);
  // Up on the first listed entry on row 10 does nothing.
  const Screen before = r.screen();
  r.key(Key::Up);
  EXPECT_EQ(r.st.entry, 1);
  for (int row = 8; row <= 24; ++row) EXPECT_EQ(r.row(row), before.rowtext(row)) << row;
}

TEST(OptionScreen, PagingOnALongList) {
  Rig r(longlist(alloffered));
  r.open("L1");
  struct Step {
    int key;
    int entry;  // highlighted, on row 10
  };
  const Step steps[] = {
      {Key::PgUp, 1},  // on the first page
      {Key::Home, 1},
      {Key::PgDn, 11},
      {Key::PgDn, 21},
      {Key::PgDn, 31},
      {Key::PgDn, 31},  // fewer than 13 entries after the top one
      {Key::PgUp, 21},
      {Key::PgUp, 11},
      {Key::PgUp, 1},
      {Key::End, 31},
      {Key::End, 31},
      {Key::Home, 1},
  };
  for (const Step& s : steps) {
    r.key(s.key);
    EXPECT_EQ(r.st.entry, s.entry) << s.key;
    EXPECT_EQ(r.st.topentry, s.entry) << s.key;
    EXPECT_EQ(r.hlrow(), 10) << s.key;
    EXPECT_EQ(numberat(r, 10), s.entry) << s.key;
  }
  // On the last page: rows past the last entry stay blank; Down stops on the last entry.
  r.key(Key::End);
  EXPECT_EQ(numberat(r, 19), 40);
  EXPECT_EQ(r.line(20), std::string(78, ' '));
  for (int k = 0; k < 12; ++k) r.key(Key::Down);
  EXPECT_EQ(r.st.entry, 40);
  EXPECT_EQ(r.hlrow(), 19);
  // PgUp from further down the first page goes to its top.
  r.key(Key::Home).keys({Key::Down, Key::Down});
  r.key(Key::PgUp);
  EXPECT_EQ(r.st.entry, 1);
  EXPECT_EQ(r.hlrow(), 10);
}

// X25..X40 are not available, X12..X20 standard equipment.
char tailhidden(int k) { return k >= 25 ? 'E' : k >= 12 && k <= 20 ? 'I'
                                                                   : 'O'; }

TEST(OptionScreen, PagingOverHiddenEntries) {
  Rig r(longlist(tailhidden));
  r.open("L1");
  r.keys({Key::PgDn, Key::PgDn});
  EXPECT_EQ(r.st.entry, 21);
  // From 31 on nothing is listed: the last listed entry, not past the table.
  r.key(Key::PgDn);
  EXPECT_EQ(r.st.entry, 24);
  EXPECT_EQ(r.hlrow(), 10);
  EXPECT_EQ(r.line(11), std::string(78, ' '));
  // Down on the last listed entry does nothing, although entries follow it.
  r.key(Key::Down);
  EXPECT_EQ(r.st.entry, 24);
  r.key(Key::Home);
  r.key(Key::End);
  EXPECT_EQ(r.st.entry, 24);
  // Without standard equipment a page back from 24 computes 14, which is hidden: it steps
  // back to the listed entry before it.
  r.key(Key::F3);
  EXPECT_EQ(r.st.entry, 1);
  r.keys({Key::End, Key::PgUp});
  EXPECT_EQ(r.st.entry, 11);
  EXPECT_EQ(numberat(r, 10), 11);
  EXPECT_EQ(numberat(r, 11), 21);
  r.key(Key::PgUp);
  EXPECT_EQ(r.st.entry, 1);
  EXPECT_EQ(numberat(r, 20), 11);
  EXPECT_EQ(numberat(r, 21), 21);
}

TEST(OptionScreen, StandardEquipmentToggle) {
  Rig r(longlist(tailhidden));
  r.open("L1");
  r.keys({Key::Down, Key::Down});
  r.key(Key::F3);
  EXPECT_EQ(r.mem.list.dispincl, 0);
  EXPECT_EQ(r.st.entry, 1);
  EXPECT_EQ(r.hlrow(), 10);
  for (int row = 10; row <= 23; ++row) EXPECT_NE(r.text(row, 14, 1), "I") << row;
  EXPECT_EQ(numberat(r, 21), 21);
  r.key(Key::F3);
  EXPECT_EQ(r.mem.list.dispincl, 1);
  EXPECT_EQ(numberat(r, 21), 12);
  EXPECT_EQ(r.text(21, 14, 1), "I");
  EXPECT_EQ(r.attr(21, 2), r.con.attrs.optincatr);
  // The setting outlives the screen: the next style starts without standard equipment.
  r.key(Key::F3);
  Rig again(longlist(tailhidden));
  again.mem.list.dispincl = r.mem.list.dispincl;
  again.open("L1");
  EXPECT_EQ(numberat(again, 21), 21);
}

TEST(OptionScreen, NotAvailableToggle) {
  Rig r(longlist(tailhidden));
  r.open("L1");
  EXPECT_EQ(r.pic(8, 4, 9), repeat("═", 9));  // no label until Alt-L
  r.key(Key::End);
  r.key(Key::AltL);
  EXPECT_EQ(r.text(8, 4, 9), "Alt L  ON");
  EXPECT_EQ(r.attr(8, 4), r.con.attrs.optfixatr);
  EXPECT_EQ(r.st.entry, 1);
  r.key(Key::End);
  EXPECT_EQ(r.st.entry, 31);
  EXPECT_EQ(r.text(10, 14, 1), "E");
  EXPECT_EQ(r.text(10, 63, 12), "   31     62");
  r.key(Key::AltL);
  EXPECT_EQ(r.text(8, 4, 9), "Alt L OFF");
  EXPECT_EQ(r.st.entry, 1);
  // A new run of the screen starts with Alt-L off.
  r.open("L1");
  EXPECT_EQ(r.mem.list.Eover, 0);
}

TEST(OptionScreen, NoOptionsForTheStyle) {
  Rig r(">s0;\n>S\nL1;O;100;200;Style\n L1;E;A;B\n>O\nA;O;1;2;A\nB;O;3;4;B\n");
  r.open("L1");
  EXPECT_EQ(r.text(10, 6, 26), "No options for this style.");
  EXPECT_EQ(r.hlrow(), -1);
  const Screen before = r.screen();
  r.keys({Key::Down, Key::Up, Key::PgDn, Key::End, Key::Enter, '+', Key::Del, Key::AltS, Key::AltP, Key::F4});
  EXPECT_EQ(r.con.keysleft(), 0u);
  for (int row = 0; row <= 24; ++row) EXPECT_EQ(r.row(row), before.rowtext(row)) << row;
  EXPECT_EQ(r.opt("A").stat, 'E');
  // Alt-L still works and brings the entries in.
  r.key(Key::AltL);
  EXPECT_FALSE(r.st.empty);
  EXPECT_EQ(r.text(10, 14, 1), "E");
  EXPECT_EQ(r.hlrow(), 10);
  EXPECT_EQ(optkey(r.q, r.st, Key::Esc), 0);
}

// Pins the highlight drawn on the row it had before a change that listed more entries above
// it (an "s" relation bringing in an entry that is not available).
TEST(OptionScreen, HighlightFollowsItsEntryWhenTheListChanges) {
  Rig r(">s0;\n>S\nL1;O;100;200;Style\n>O\nHID;E;5;6;Hidden\nA;O;1;2;A\n A;s;HID\nB;O;3;4;B\n");
  r.open("L1");
  EXPECT_EQ(numberat(r, 10), 2);  // A
  r.key('+');
  EXPECT_EQ(numberat(r, 10), 1);  // HID, selected by A
  EXPECT_EQ(numberat(r, 11), 2);
  EXPECT_EQ(r.st.entry, 2);
  EXPECT_EQ(r.hlrow(), 11);
  r.key('-');
  EXPECT_EQ(numberat(r, 10), 2);
  EXPECT_EQ(r.hlrow(), 10);
  EXPECT_EQ(r.st.firstentry, 2);
}

TEST(OptionScreen, TypedPrices) {
  struct Case {
    const char* keys;     // typed into the box, the second Enter answers "Enter to continue."
    const char* figures;  // columns 59 to 79 of the radio's line
    const char* rel;
  };
  const char* const asitwas = "      270    300    ║";
  const Case cases[] = {
      {"5000\r\r", "     4500*  5000    ║", "999"},
      {"-500\r\r", "     -449*  -500    ║", "999"},
      {"  7 \r\r", "        6*     7    ║", "999"},
      // Nine characters at most; every digit stays on the line, which ends in column 78.
      {"12345678901\r\r", "111111110* 123456789║", "999"},
      // Nothing typed, or Esc: the price stays as it was.
      {"\r", asitwas, "   "},
      {"12\x1b\x1b", asitwas, "   "},  // the first Esc clears the line
      // No number: refused with a message (the second Enter closes it).
      {"abc\r\r", asitwas, "   "},
      {"12x5\r\r", asitwas, "   "},
      {"25,000\r\r", asitwas, "   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Rig r(sedan);
    r.open("VS");
    r.to("RAD");
    r.con.type(c.keys);
    r.key(Key::AltP);
    EXPECT_EQ(r.con.keysleft(), 0u);
    const int row = r.hlrow();
    EXPECT_EQ(r.pic(row, 59, 21), c.figures);
    EXPECT_EQ(r.text(row, 16, 3), c.rel);
    EXPECT_EQ(r.pic(row + 1, 79, 1), "║");
    // The box has gone and the summary has not changed: the radio is not chosen.
    for (int row = 12; row <= 14; ++row) EXPECT_EQ(r.row(row).find("Enter"), std::string::npos) << row;
    EXPECT_EQ(r.figs(6), "  17400    20400");
  }
}

// A package that includes or reprices an option puts its own price in place of a typed one;
// the estimate mark of the typed price goes with it.
TEST(OptionScreen, TypedPriceThrownAwayTakesItsMark) {
  Rig r(sedan);
  r.open("VS");
  r.to("E25").key('+');
  r.to("FOG");
  r.con.type("500\r\r");
  r.key(Key::AltP);
  r.to("WHL");
  r.con.type("5000\r\r");
  r.key(Key::AltP);
  EXPECT_EQ(r.line(14), "   6  FOG    p 999 Fog lamps                                    500*   500    ");
  EXPECT_EQ(r.line(15), "   7  WHL    O 999 Alloy wheels                                4250*  5000    ");
  r.keys({Key::Up, Key::Up}).key('+');  // the package
  ASSERT_EQ(r.opt("PKG").stat, 'S');
  EXPECT_EQ(r.line(14), "   6  FOG    i   5 Fog lamps                                      0      0    ");
  EXPECT_EQ(r.line(15), "   7  WHL    O   5 Alloy wheels                                 200    250    ");
}

// Adding an option that comes only with a package says which package brings it, and adds
// nothing; once the package is chosen the option is there and nothing is said.
TEST(OptionScreen, PackageOnlyOptionSaysWhichPackageBringsIt) {
  const std::string twopkgs =
      ">s0;\n>S\nL1;O;100;200;Style\n>O\n"
      "PKG;O;425;500;Sport package\n PKG;i;FOG\n"
      "#12;O;50;60;\n #12;o;FOG\n"
      "FOG;p;0;0;Fog lamps\n";
  struct Case {
    const char* name;
    const std::string& block;
    const char* style;
    int key;
    const char* said;
  } cases[] = {
      {"plus", sedan, "VS", '+', "Comes only with #5 PKG Sport package"},
      {"Ins", sedan, "VS", Key::Ins, "Comes only with #5 PKG Sport package"},
      {"Enter", sedan, "VS", Key::Enter, "Comes only with #5 PKG Sport package"},
      // Of two, the codes; the universal option has none and is named by its text.
      {"two packages", twopkgs, "L1", '+', "Comes only with #2 PKG or #3 Tinted glass"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r(c.block, "#12;Tinted glass\n");
    r.open(c.style);
    r.to("FOG");
    EXPECT_THROW(r.key(c.key), KeysExhausted);  // the message waits for its key
    const Screen& shown = r.con.script().shown;
    EXPECT_EQ(shown.text(23, 3, 77), c.said + std::string(77 - std::strlen(c.said), ' '));
    EXPECT_EQ(shown.text(24, 3, 24), "Hit any key to continue.");
    // Read, it goes, and nothing else has changed.
    Rig r2(c.block, "#12;Tinted glass\n");
    r2.open(c.style);
    r2.to("FOG");
    const Screen before = r2.screen();
    r2.con.keys({' '});
    r2.key(c.key);
    EXPECT_EQ(r2.con.keysleft(), 0u);
    EXPECT_EQ(r2.opt("FOG").stat, 'p');
    for (int row = 0; row <= 24; ++row) EXPECT_EQ(r2.row(row), before.rowtext(row)) << row;
  }
  Rig r(sedan);
  r.open("VS");
  r.to("E25").key('+');
  r.to("PKG").key('+');
  r.to("FOG").key('+');  // included now: no message, so no key is waited for
  EXPECT_EQ(r.opt("FOG").stat, 'i');
}

TEST(OptionScreen, TypedPriceBoxSaysWhatHappens) {
  // The last frame shown while the box waits, after the keys typed into it.
  auto boxafter = [](const char* keys) {
    Rig r(sedan);
    r.open("VS");
    r.to("RAD");
    r.con.type(keys);
    EXPECT_THROW(r.key(Key::AltP), KeysExhausted);
    return r.con.script().shown;
  };
  // The typed figures go before the prompt to continue: none of them reads as a price.
  EXPECT_EQ(boxafter("25000\r").rowtext(13).substr(21, 39), " Enter to continue.                    ");
  EXPECT_EQ(boxafter("12,000\r").rowtext(23).substr(3, 46), "Not a price: 12,000 (digits only). The price s");
}

TEST(OptionScreen, KeysThatDoNothingHere) {
  Rig r(sedan);
  r.open("VS");
  r.to("E25");
  const Screen before = r.screen();
  // F10 without p900, the dumps without debug, keys not in the table.
  r.keys({Key::F10, Key::CtrlF8, Key::CtrlF9, 'x', Key::Left, Key::F12});
  EXPECT_EQ(r.con.keysleft(), 0u);
  for (int row = 0; row <= 24; ++row) EXPECT_EQ(r.row(row), before.rowtext(row)) << row;
  // Ins on a selected option changes nothing.
  r.key('+');
  const std::string figs = summary(r);
  r.key(Key::Ins);
  EXPECT_EQ(summary(r), figs);
  EXPECT_EQ(r.opt("E25").stat, 'S');
}

TEST(OptionScreen, PaymentTableKeepsTheSummary) {
  Rig r(sedan);
  r.open("VS");
  r.to("WHL").key('+');
  const Screen before = r.screen();
  r.con.type("10000\r").keys({' '});
  r.key(Key::F9);
  const Screen& shown = r.con.script().shown;  // at the table's closing key
  EXPECT_EQ(shown.text(8, 27, 26), "DETERMINE MONTHLY PAYMENTS");
  for (int row = 0; row <= 7; ++row) EXPECT_EQ(shown.rowtext(row), before.rowtext(row)) << row;
  for (int row = 0; row <= 24; ++row) EXPECT_EQ(r.row(row), before.rowtext(row)) << row;
}

TEST(OptionScreen, KeyLoopEndsOnEscOrBackspace) {
  for (int leave : {int{Key::Esc}, int{Key::Backspace}}) {
    Rig r(sedan);
    const int x = r.find("VS");
    choosestyle(r.b(), x);
    r.con.keys({Key::Down, Key::Down, '+', leave, leave});  // the second after the unsaved question
    procoptions(r.q, x);
    EXPECT_EQ(r.con.keysleft(), 0u);
    EXPECT_EQ(r.opt("E25").stat, 'S');
    EXPECT_EQ(r.figs(5), "    850     1000");
    EXPECT_TRUE(static_cast<bool>(r.q.ui.dispoptreq));
  }
}

// Keys that change nothing are no choices of the quote: an add the engine refuses or that finds
// the entry chosen already, a remove of an entry not chosen.
TEST(OptionScreen, KeysThatChangeNothingAreNotRecorded) {
  Rig r(sedan);
  r.open("VS");
  r.con.keys({' ', ' ', ' ', ' '});  // the four messages: not selected, only with, not selected twice
  r.to("E25").key('-');
  r.to("PKG").key('+');  // refused: it requires the 2.5 litre engine
  EXPECT_EQ(r.reqscreens, std::vector<int>{r.find("PKG")});
  EXPECT_EQ(r.opt("PKG").stat, 'O');
  r.key(Key::Up).key('+').key('+');
  r.to("FOG").key('+');  // only with a package
  r.to("MAT").key('-').key(Key::Del).key(Key::Enter).key(Key::Enter);
  std::string kept;
  for (const Action& a : r.q.choices) kept += std::string(1, a.kind) + std::to_string(a.entry) + " ";
  // The mats on and off again by Enter leave the record as it was: that pair is no choice either.
  EXPECT_EQ(kept, "+" + std::to_string(r.find("E25")) + " ");
  EXPECT_EQ(r.con.keysleft(), 0u);
}

// Esc with choices not saved asks on one line first: Esc again leaves, any other key is taken
// as it comes and the screen stays. Without unsaved choices Esc leaves at once.
TEST(OptionScreen, EscWithUnsavedChoicesAsksFirst) {
  const std::string question = "Esc again leaves without saving; Alt-W saves";
  Rig r(sedan);
  r.open("VS");
  EXPECT_EQ(optkey(r.q, r.st, Key::Esc), 0);  // nothing chosen yet
  r.to("E25").key('+');
  const std::string footer = r.row(24);
  r.con.keys({Key::Down});
  EXPECT_EQ(optkey(r.q, r.st, Key::Esc), 1);
  const Screen& asked = r.con.script().shown;
  EXPECT_EQ(asked.text(24, 0, 80), "   " + question + std::string(80 - 3 - question.size(), ' '));
  EXPECT_EQ(asked.attr(24, 3), r.con.attrs.msgatr);
  EXPECT_EQ(asked.rowtext(23), r.row(23));  // one line: the list's last row stays
  EXPECT_EQ(r.st.entry, r.find("PKG"));     // the Down was taken
  EXPECT_EQ(r.row(24), footer);
  for (int again : {int{Key::Esc}, int{Key::Backspace}}) {
    r.con.keys({again});
    EXPECT_EQ(optkey(r.q, r.st, Key::Esc), 0);
    EXPECT_EQ(r.con.keysleft(), 0u);
  }
  // Saved, the choices no longer ask.
  r.q.savedchoices = r.q.choices;
  EXPECT_EQ(optkey(r.q, r.st, Key::Esc), 0);
  r.key('+');
  r.con.keys({Key::Esc});
  EXPECT_EQ(optkey(r.q, r.st, Key::Backspace), 0);
}

// F9 offers the quote's list total as the loan amount.
TEST(OptionScreen, F9OffersTheListTotal) {
  Rig r(sedan);
  r.open("VS");
  r.to("E25").key('+');
  EXPECT_EQ(r.figs(6), "  18250    21400");
  EXPECT_THROW(optkey(r.q, r.st, Key::F9), KeysExhausted);
  EXPECT_EQ(r.con.script().shown.text(9, 32, 26), "Enter Loan Amount:  21400 ");
}

}  // namespace
