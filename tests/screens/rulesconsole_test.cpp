// The engine's console on a screen: the requirement error box and the message strip.
#include <gtest/gtest.h>

#include <string>

#include "../catalogue/record_rig.h"
#include "rules/rules.h"
#include "screens/rulesconsole.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace {

using rig::Record;

// The box of a failed requirement, drawn over whatever was on the screen.
struct ReqBox : ::testing::Test {
  Headless con;
  RulesConsole ui{con};
  bigbuf b;
  int a = 0;

  void SetUp() override {
    Record rec;
    rec.add("X1", 'S', 0, 0, true);
    a = rec.add("A", 'O', 10, 20);
    int bb = rec.add("B", 'O', 10, 20);
    rec.rel(a, 'N', bb);
    b = rec.done();
    Screen& s = con.screen();
    s.disp_setattr(0x1E);
    s.disp_fillbox(0x1E00 | '.', 0, 0, 24, 79);
  }
};

TEST_F(ReqBox, DrawsTheBoxAndRestoresWhatLayUnder) {
  Screen before = con.screen();
  Screen during;
  int hooked = -1;
  ui.dispoptreq = [&](int entry) {
    hooked = entry;
    during = con.screen();
  };
  EXPECT_EQ(checkreq(b, ui, a), 0);
  EXPECT_EQ(hooked, a);
  EXPECT_EQ(during.text(2, 30, 17), "REQUIREMENT ERROR");
  EXPECT_EQ(during.attr(2, 30), 0x70u);
  EXPECT_EQ(during.attr(2, 45), 0x70u);
  EXPECT_EQ(during.text(4, 20, 23), "Option #3 is required. ");
  EXPECT_EQ(during.attr(4, 20), 0x07u);
  EXPECT_EQ(during.attr(3, 11), 0x07u);
  EXPECT_EQ(during.text(3, 11, 59), std::string(59, ' '));
  EXPECT_EQ(during.text(1, 10, 61), std::string(61, '.'));  // nothing drawn outside
  EXPECT_EQ(during.text(7, 10, 61), std::string(61, '.'));
  EXPECT_EQ(during.text(3, 9, 1), ".");
  EXPECT_EQ(during.text(3, 71, 1), ".");
  Screen frame;
  frame.disp_box(2, 7, 2, 10, 6, 70);
  for (int r = 2; r <= 6; ++r)
    for (int c : {10, 70}) EXPECT_EQ(during.cell(r, c), frame.cell(r, c)) << r << "," << c;
  EXPECT_EQ(during.cell(6, 40), frame.cell(6, 40));

  for (int r = 0; r < Screen::rows; ++r) EXPECT_EQ(con.screen().rowtext(r), before.rowtext(r));
  EXPECT_EQ(con.screen().attr(4, 20), 0x1Eu);
  EXPECT_EQ(con.screen().disp_getattr(), 7u);
}

TEST_F(ReqBox, WithoutRequirementScreenWaitsForOneKey) {
  con.keys({Key::Enter, 'x'});
  EXPECT_EQ(checkreq(b, ui, a), 0);
  EXPECT_EQ(con.keysleft(), 1u);
  EXPECT_EQ(con.script().shown.text(2, 30, 17), "REQUIREMENT ERROR");
  EXPECT_EQ(con.screen().text(2, 30, 16), std::string(16, '.'));
}

TEST_F(ReqBox, TrialRunsNeitherWaitNorOpenTheScreen) {
  ui.dispreqopt = 0;
  bool opened = false;
  ui.dispoptreq = [&](int) { opened = true; };
  EXPECT_EQ(checkreq(b, ui, a), 0);  // no key queued: a wait would throw
  EXPECT_FALSE(opened);
  EXPECT_EQ(con.screen().text(2, 30, 16), std::string(16, '.'));
}

TEST_F(ReqBox, ARequirementThatRemovesAnEntryNamesItAndWhy) {
  // The working record of a session, so that the box can name entries.
  PriceSession ps;
  *ps.base = b;
  RulesConsole named{con, &ps};
  Screen before = con.screen();
  Screen during;
  named.dispoptreq = [&](int) { during = con.screen(); };
  // A was chosen while B was there; the recomputation finds B gone and takes A off.
  ps.base->options[a].stat = 'S';
  redoopt(*ps.base, named);
  EXPECT_EQ(ps.base->options[a].stat, 'O');
  EXPECT_EQ(during.text(2, 30, 17), "REQUIREMENT ERROR");
  EXPECT_EQ(during.text(4, 5, 31), "Option #3 B is required.       ");
  EXPECT_EQ(during.text(5, 5, 40), "Removed: #2 A, which requires #3 B      ");
  // Wider and a row deeper than the box of a refused add, which keeps its place.
  Screen frame;
  frame.disp_box(2, 7, 2, 2, 7, 77);
  for (int r = 2; r <= 7; ++r)
    for (int c : {2, 77}) EXPECT_EQ(during.cell(r, c), frame.cell(r, c)) << r << "," << c;
  EXPECT_EQ(during.text(8, 2, 76), std::string(76, '.'));
  for (int r = 0; r < Screen::rows; ++r) EXPECT_EQ(con.screen().rowtext(r), before.rowtext(r));

  // A refused add names the entry too and keeps the box of old.
  during = Screen();
  EXPECT_EQ(checkreq(*ps.base, named, a), 0);
  EXPECT_EQ(during.text(4, 20, 24), "Option #3 B is required.");
  EXPECT_EQ(during.cell(2, 10), frame.cell(2, 2));
  EXPECT_EQ(during.text(5, 11, 59), std::string(59, ' '));
}

TEST_F(ReqBox, OptionNotSelectedGoesToTheMessageStrip) {
  con.keys({' '});
  optsel(b, ui, OptAct::remove, a);
  EXPECT_EQ(con.script().shown.text(23, 3, 19), "Option not selected");
  EXPECT_EQ(con.script().shown.text(24, 3, 24), "Hit any key to continue.");
  EXPECT_EQ(con.keysleft(), 0u);
}

}  // namespace
