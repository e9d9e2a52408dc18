// The option relation windows: their rows for one option of a small catalogue, scrolling,
// Home, the closing keys, F4's trial leaving the record as it was, the requirement screen
// opened by a failed requirement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/picture.h"
#include "rules/rules.h"
#include "screens/relations.h"
#include "platform/keys.h"
#include "windows_rig.h"

namespace {

using Strings = std::vector<std::string>;

// Entry numbers: style X1 #1, then X #2, A #3, B #4, C #5, D #6, F #7, Y #8.
const std::string includers =
    ">s400;\n>S\nX1;O;17500;20000;Coupe\n>O\n"
    "X;O;100;200;Target\n"
    "A;O;10;20;#5\n A;s;X\n"
    "B;O;30;40;Sport package\n B;i;X\n B;e;Y\n"
    "C;O;50;60;Comfort group\n C;s;X\n C;i;X\n"
    "D;E;1;2;Not for this style\n D;i;X\n"
    "F;O;5;6;Floor mats\n F;e;X\n"
    "Y;O;7;8;Fog lamps\n";

struct Relations : ::testing::Test {
  rig::Session s;
  unsigned data() const { return s.con.attrs.dataatr; }
  const Screen& frame(size_t i) { return s.film.frames.at(i); }
  // The list rows 12 to 22 from column 2.
  Strings list(size_t i) { return rig::rows(frame(i), 12, 22, 2, 76); }
};

TEST_F(Relations, IncludersOfAnOption) {
  s.start(includers, {}, "#5;" + std::string("Power sunroof with wind deflector and sunshade") + "\n");
  s.paint();
  const Screen before = s.con.screen();
  s.keys({Key::Esc});
  dispincinfo(s.q, s.at("X"));

  const Screen& w = frame(0);
  const unsigned rev = revatr(data());
  EXPECT_EQ(w.text(10, 15, 44), "DISPLAY OPTIONS THAT INCLUDE SELECTED OPTION");
  EXPECT_EQ(w.attr(10, 15), rev);
  EXPECT_EQ(w.cell(10, 1), (Cell{0xDA, static_cast<uint8_t>(rev)}));
  EXPECT_EQ(w.cell(23, 78), (Cell{0xD9, static_cast<uint8_t>(rev)}));
  EXPECT_EQ(w.text(23, 25, 26), "DOWN/HOME=more  ESC=return");
  EXPECT_EQ(w.attr(23, 25), rev);
  EXPECT_EQ(w.text(11, 15, 54), "Option  #  2  Target                                  ");
  EXPECT_EQ(w.attr(11, 15), data());
  // An unavailable option's include and an exclusion give no line; a universal description
  // is cut to its 40 columns.
  EXPECT_EQ(list(0), (Strings{" Option is selected by  #3   Power sunroof with wind deflector and su",
                              " Option is included in  #4   Sport package",
                              " Option is selected by  #5   Comfort group",
                              " Option is included in  #5   Comfort group", "", "", "", "", "", "", ""}));
  EXPECT_EQ(w.attr(12, 3), data());
  EXPECT_EQ(w.attr(20, 40), data());
  EXPECT_TRUE(rig::same(s.con.screen(), before));
}

TEST_F(Relations, NothingListed) {
  s.start(includers);
  struct Row {
    const char* what;
    void (*window)(Quote&, int);
    const char* id;
  } rows[] = {
      {"nothing includes it", dispincinfo, "A"},
      {"selecting it changes nothing", dispinclopt, "Y"},
      {"it requires nothing", dispoptreq, "Y"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    s.film.frames.clear();
    s.keys({Key::Home, Key::Esc});
    r.window(s.q, s.at(r.id));
    ASSERT_EQ(s.film.frames.size(), 2u);
    EXPECT_EQ(rig::rows(frame(1), 12, 13, 2, 76), (Strings{"    No entries for this option.", ""}));
    EXPECT_EQ(frame(1).attr(12, 6), data());
  }
}

// Ten includers, then one with two relations to the target met on the last row.
std::string crowded() {
  std::string b = ">s400;\n>S\nX1;O;17500;20000;Coupe\n>O\nX;O;100;200;Target\n";
  for (int k = 1; k <= 10; ++k) b += "I" + std::to_string(k) + ";O;1;2;Includer " + std::to_string(k) + "\n I" +
                                     std::to_string(k) + ";i;X\n";
  return b + "C;O;50;60;Comfort group\n C;s;X\n C;i;X\n";
}

TEST_F(Relations, SecondLineOnTheLastRowWaitsForDown) {
  s.start(crowded());
  s.keys({Key::Down, Key::Down, Key::Down, Key::Home, Key::F5});
  dispincinfo(s.q, s.at("X"));
  ASSERT_EQ(s.film.frames.size(), 5u);

  Strings first;
  for (int k = 1; k <= 10; ++k)
    first.push_back(" Option is included in  #" + std::to_string(k + 2) + "   Includer " + std::to_string(k));
  first.push_back(" Option is selected by  #13   Comfort group");
  EXPECT_EQ(list(0), first);
  // The frame's row keeps its key line; the second line of #13 is not written on it.
  EXPECT_EQ(picture(frame(0), 23, 2, 23), repeat("─", 23));

  Strings down1(first.begin() + 1, first.end());
  down1.push_back(" Option is included in  #13   Comfort group");
  EXPECT_EQ(list(1), down1);
  // After the last line one blank row in attribute 7 comes in; then Down does nothing.
  Strings down2(down1.begin() + 1, down1.end());
  down2.push_back("");
  EXPECT_EQ(list(2), down2);
  EXPECT_EQ(frame(2).attr(22, 2), 7u);
  EXPECT_EQ(frame(2).attr(22, 77), 7u);
  EXPECT_EQ(list(3), down2);
  EXPECT_EQ(list(4), first);
}

// Entry numbers: style #1, X #2, A #3, W #4, Y #5, Z #6, V #7, Q #8, B #9.
const std::string package =
    ">s400;\n>S\nX1;O;17500;20000;Coupe\n>O\n"
    "X;O;100;200;Target\n"
    "A;O;10;20;Sport package\n A;i;X\n A;e;Y\n A;o;Z\n A;s;W\n A;i;Q\n A;$;V;0;0\n"
    "W;O;7;8;Wipers\nY;O;3;4;Fog lamps\nZ;O;5;6;Roof rack\nV;O;50;60;Mats\nQ;E;1;1;Gone\n"
    "B;O;30;40;Other\n B;e;X\n";

TEST_F(Relations, TrialRunListsWhatSelectingWouldChange) {
  // The user's own choices, a hand setting and a typed price that the trial's "s" and
  // package price reach: all must be as they were once the window closes.
  s.start(package, {"+B", "e:W", "p:V=500", "+Y"});
  const std::string record = s.state();
  s.paint();
  const Screen before = s.con.screen();
  s.keys({Key::Down, Key::Up, Key::F5, Key::F4});
  dispinclopt(s.q, s.at("A"));

  ASSERT_EQ(s.film.frames.size(), 4u);
  EXPECT_EQ(frame(0).text(10, 25, 27), "DISPLAY OPTIONS INFORMATION");
  EXPECT_EQ(frame(0).text(11, 10, 64), "Selecting option  #  3  Sport package                           ");
  // As if A alone were selected: B's exclusion of X is gone, the E option stays as it is,
  // and the repriced V changes no status.
  const Strings lines{" Changes status of  #  2  to  'i'  Target", " Changes status of  #  4  to  's'  Wipers",
                      " Changes status of  #  5  to  'e'  Fog lamps", " Changes status of  #  6  to  'o'  Roof rack",
                      "", "", "", "", "", "", ""};
  EXPECT_EQ(list(0), lines);
  EXPECT_EQ(list(1), lines);  // Down with room left does nothing
  EXPECT_EQ(list(3), lines);  // F5 is not this window's key
  EXPECT_EQ(s.state(), record);
  EXPECT_TRUE(rig::same(s.con.screen(), before));
  EXPECT_EQ(s.q.ui.dispreqopt, 1);
}

TEST_F(Relations, TrialOfAnOptionWhoseRequirementFailsShowsNoBox) {
  s.start(package + "R;O;1;2;Needs fog lamps\n R;N;Y\n R;i;X\n", {"+B"});
  const std::string record = s.state();
  s.keys({Key::Esc});
  dispinclopt(s.q, s.at("R"));
  // Only the window's own key wait: the failed requirement of the trial is not the user's.
  EXPECT_EQ(s.film.frames.size(), 1u);
  EXPECT_EQ(s.state(), record);
  // The window says which requirement keeps it out, as F6 says it, not that it brings nothing.
  EXPECT_EQ(list(0)[0], " Requires               #  5   Fog lamps");
  EXPECT_EQ(list(0)[1], "");
}

// Entry numbers: style #1, R #2, H #3, K #4, L #5, M #6.
const std::string tow =
    ">s400;\n>S\nX1;O;17500;20000;Coupe\n>O\n"
    "R;O;400;500;Towing package\n R;N;H\n R;r;H\n R;n;K\n R;1;L\n R;2;M\n R;i;H\n"
    "H;O;100;150;Trailer hitch\nK;O;80;90;Engine oil cooler\nL;O;20;25;Wiring harness\n"
    "M;E;5;5;Gone\n";

TEST_F(Relations, RequirementsOfAnOption) {
  s.start(tow);
  s.keys({Key::Esc});
  dispoptreq(s.q, s.at("R"));
  EXPECT_EQ(frame(0).text(10, 25, 28), "DISPLAY REQUIRED INFORMATION");
  EXPECT_EQ(frame(0).text(11, 10, 24), "Selecting option  #  2  ");
  EXPECT_EQ(list(0), (Strings{" Requires               #  3   Trailer hitch",
                              " Requires one of 'n'   #  4   Engine oil cooler",
                              " Requires one of '1'   #  5   Wiring harness", "", "", "", "", "", "", "", ""}));
}

// Thirteen requirements, after two relations that are not requirements.
std::string manyreqs() {
  std::string b = ">s400;\n>S\nX1;O;17500;20000;Coupe\n>O\nR;O;1;2;Many\n R;i;T1\n R;r;T2\n";
  for (int k = 1; k <= 13; ++k) b += " R;N;T" + std::to_string(k) + "\n";
  for (int k = 1; k <= 13; ++k) b += "T" + std::to_string(k) + ";O;1;2;Part " + std::to_string(k) + "\n";
  return b;
}

TEST_F(Relations, TrialThatFailsOnAClassNamesThatClass) {
  // R brings its own hitch, so its "N" holds in the trial; class "1" is the first that fails.
  s.start(tow);
  s.keys({Key::Esc});
  dispinclopt(s.q, s.at("R"));
  EXPECT_EQ(list(0), (Strings{" Requires one of '1'   #  5   Wiring harness", "", "", "", "", "", "", "", "", "", ""}));
}

TEST_F(Relations, RequirementListScrollsOnlyWhileRequirementsRemain) {
  s.start(manyreqs());
  s.keys({Key::Down, Key::Down, Key::Down, Key::Home, Key::Backspace});
  dispoptreq(s.q, s.at("R"));
  ASSERT_EQ(s.film.frames.size(), 5u);
  auto req = [](int k) {
    return std::string(" Requires               #") + (k + 2 < 10 ? "  " : " ") + std::to_string(k + 2) +
           "   Part " + std::to_string(k);
  };
  Strings first;
  for (int k = 1; k <= 11; ++k) first.push_back(req(k));
  EXPECT_EQ(list(0), first);
  Strings last;
  for (int k = 3; k <= 13; ++k) last.push_back(req(k));
  EXPECT_EQ(list(2), last);
  EXPECT_EQ(list(3), last);  // no blank row after the last requirement
  EXPECT_EQ(list(4), first);
}

TEST_F(Relations, RequirementScreenOpensFromAFailedRequirement) {
  s.start(tow);
  s.paint();
  const Screen before = s.con.screen();
  const std::string record = s.state();
  s.keys({Key::F6});
  optsel(s.q.b(), s.q.ui, OptAct::add, s.at("R"));
  ASSERT_EQ(s.film.frames.size(), 1u);
  EXPECT_EQ(frame(0).text(2, 30, 17), "REQUIREMENT ERROR");
  EXPECT_EQ(frame(0).text(4, 20, 39), "Option #3 H Trailer hitch is required. ");
  EXPECT_EQ(list(0)[0], " Requires               #  3   Trailer hitch");
  EXPECT_TRUE(rig::same(s.con.screen(), before));
  EXPECT_EQ(s.state(), record);

  // Off while the option screen makes a trial run: nothing drawn, no key read.
  s.q.ui.dispreqopt = 0;
  s.film.frames.clear();
  dispoptreq(s.q, s.at("R"));
  EXPECT_TRUE(s.film.frames.empty());
  EXPECT_TRUE(rig::same(s.con.screen(), before));
}

TEST_F(Relations, EachWindowClosesOnItsKeys) {
  s.start(tow);
  s.paint();
  const Screen before = s.con.screen();
  const unsigned atr = s.con.screen().disp_getattr();
  struct Row {
    const char* what;
    void (*window)(Quote&, int);
    int own, other;
  } rows[] = {
      {"F5", dispincinfo, Key::F5, Key::F4},
      {"F4", dispinclopt, Key::F4, Key::F6},
      {"F6", dispoptreq, Key::F6, Key::F5},
  };
  for (const Row& r : rows)
    for (int close : {r.own, static_cast<int>(Key::Esc), static_cast<int>(Key::Backspace)}) {
      SCOPED_TRACE(std::string(r.what) + " closed by " + std::to_string(close));
      s.film.frames.clear();
      s.keys({r.other, Key::Enter, 'x', close});
      r.window(s.q, s.at("R"));
      EXPECT_EQ(s.film.keys.size(), 0u);
      EXPECT_EQ(s.film.frames.size(), 4u);
      EXPECT_TRUE(rig::same(s.con.screen(), before));
      EXPECT_EQ(s.con.screen().disp_getattr(), atr);
    }
}

}  // namespace
