// The model's texts on the screen and the printer: information lines, the engine's messages
// and the diagnostic dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../catalogue/readers_rig.h"
#include "screens/modeltext.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/printer.h"

namespace {

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(InfoLine, IndentedUniversalTextsAndPoolTexts) {
  rig::Pool p;
  struct Row {
    int xr;
    const char* row;
    int endcol;  // where the output position is left
  } rows[] = {
      {5, "    Cassette radio", 18},
      {190, "Warranty: 3 years", 17},  // the one universal text not indented
      {300, "At three hundred", 16},
      {7, "", 4},  // no text, but the indent
      {255, "", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.xr);
    Headless con;
    Screen& s = con.screen();
    s.disp_setattr(0x1e);
    s.disp_move(4, 0);
    dispinfoline(con, p.ps, r.xr);
    EXPECT_EQ(trimmed(s.rowtext(4)), r.row);
    EXPECT_EQ(s.col(), r.endcol);
    if (r.endcol) {
      EXPECT_EQ(s.attr(4, 0), 0x1eu);
    }
  }
}

// A reference line whose number is no loaded universal text is an empty line: a 0 does not end
// the table, and a number of 255 or more is not a pool offset.
TEST(InfoLine, ReferenceLinesOfAModel) {
  rig::Loaded l(rig::univ);
  l.load("Intro line\n#12\n#0\n#260\n#7\n#190\nlast\nsep\n>S\nX1;O;1;2;Coupe\n");
  std::vector<std::string> got;
  for (int i = 0; i < maxinfo && l.ps.infoxrtbl[i]; ++i) {
    Headless con;
    con.screen().disp_move(0, 0);
    dispinfoline(con, l.ps, l.ps.infoxrtbl[i]);
    got.push_back(trimmed(con.screen().rowtext(0)));
  }
  // Pool offset 260 would read "o line", the tail of the first line.
  std::vector<std::string> want = {"Intro line", "    Tinted glass", "", "", "", "Warranty: 3 years", "last"};
  EXPECT_EQ(got, want);
  EXPECT_EQ(l.fault(), "");
}

TEST(Opterr, MessagesAndPosition) {
  struct Row {
    int msgid;
    const char* message;  // nullptr: shows nothing
  } rows[] = {
      {2, "Option not selected"},
      {3, "Prog/data error.  Over max ie or pc entries."},
      {0, nullptr},
      {1, nullptr},
      {4, nullptr},
      {-2, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.msgid);
    Headless con{' '};
    con.screen().disp_move(3, 3);
    con.screen().disp_puts("under the strip");
    con.screen().disp_move(23, 0);
    con.screen().disp_puts("row 23 before");
    vq::opterr(con, r.msgid);
    EXPECT_EQ(con.keysleft(), r.message ? 0u : 1u);
    if (r.message) {
      const Screen& shown = con.script().shown;
      EXPECT_EQ(trimmed(shown.rowtext(23)), std::string("   ") + r.message);
      EXPECT_EQ(trimmed(shown.rowtext(24)), "   Hit any key to continue.");
      EXPECT_EQ(shown.attr(23, 3), con.attrs.msgatr);
    }
    // The strip leaves the screen as it found it.
    EXPECT_EQ(trimmed(con.screen().rowtext(23)), "row 23 before");
  }
}

class Dump : public testing::Test {
 protected:
  void SetUp() override {
    l.load(">S\nX1;O;17500;20000;Coupe\n X1;I;A1\n>O\nA1;O;150;180;#12\n A1;i;B1\n A1;$;B1;90;110\n"
           " A1;&;80;100;B1;\nB1;S;0;0;Mats\n");
    printer.capture();
    con.printer = &printer;
  }
  rig::Loaded l{rig::univ};
  Printer printer;
  Headless con;
};

const char* const entry0 = "    0  E E X1       Coupe                                      17500 20000\n";
const char* const entry1 = "    1  O O A1       Tinted glass                                 150   180\n";
const char* const entry2 = "    2  S S B1       Mats                                           0     0\n";

TEST_F(Dump, CtrlF8ListsRelations) {
  l.b().options[1].discost = 999;  // base prices, not display prices
  dbugprint(con, l.ps, Key::CtrlF8);
  EXPECT_EQ(printer.captured(), std::string(entry0) +
                                    "                0  I    1  A1        Tinted glass                               \n" +
                                    entry1 +
                                    "                1  i    2  B1        Mats                                       \n" +
                                    entry2 + "\f");
}

TEST_F(Dump, CtrlF9ListsPriceChanges) {
  dbugprint(con, l.ps, Key::CtrlF9);
  EXPECT_EQ(printer.captured(), std::string(entry0) + entry1 + "                0  $     90    110    2 254 254 \n" +
                                    "                1  &     80    100    2 254 254 \n" + entry2 + "\f");
}

TEST_F(Dump, BadDescriptionToldWhileDumping) {
  l.b().options[2].descriptxr = 7;  // a universal number the file lacks
  con.keys({' '});
  dbugprint(con, l.ps, Key::CtrlF9);
  EXPECT_EQ(con.keysleft(), 0u);
  EXPECT_EQ(con.script().shown.text(23, 3, 25), "Error for 7 on info data.");
  EXPECT_NE(printer.captured().find("    2  S S B1                                                      0     0\n"),
            std::string::npos);
}

TEST_F(Dump, NoPrinterNothingPrinted) {
  Printer closed;
  for (Printer* p : {static_cast<Printer*>(nullptr), &closed}) {
    con.printer = p;
    con.keys({' '});
    dbugprint(con, l.ps, Key::CtrlF8);
    EXPECT_EQ(con.keysleft(), 0u);
    EXPECT_EQ(con.script().shown.text(23, 3, 26), "No printer or print error.");
  }
  EXPECT_EQ(printer.captured(), "");
}

}  // namespace
