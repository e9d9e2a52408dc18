// The option search ("/") and the "?" key on the option screen: the search line's rows, the
// highlight following the words, entries the list hides brought in and put back, Enter then
// n and N, and the screen given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "optrig.h"
#include "screens/search.h"

namespace {

using optrig::Rig;

// L1 #1, RADIO #2, CASS #3, WIPER #4 (standard), NAVI #5 (not available), ROOF #6, MIRR #7,
// BLANK #8 (not offered).
const std::string shop =
    ">s0;\n>S\nL1;O;10000;12000;Sedan\n>O\n"
    "RADIO;O;100;120;AM/FM radio\n"
    "CASS;O;150;180;AM/FM radio with cassette\n"
    "WIPER;I;0;0;Intermittent wipers\n"
    "NAVI;E;900;1000;Satellite navigation radio\n"
    "ROOF;O;500;600;Power sunroof\n"
    "MIRR;O;80;90;Power mirrors\n"
    "BLANK;P;0;0;Trailer wiring\n";

std::string summary(const Rig& r) {
  std::string s;
  for (int row = 0; row <= 7; ++row) s += r.row(row) + "\n";
  return s;
}

bool samecells(const Screen& a, const Screen& b) {
  for (int r = 0; r < Screen::rows; ++r)
    for (int c = 0; c < Screen::cols; ++c)
      if (!(a.cell(r, c) == b.cell(r, c))) return false;
  return true;
}

void type(FindLine& f, const std::string& s) {
  for (char c : s) f.key(static_cast<unsigned char>(c));
}

TEST(Search, WordsInAnyOrderMoveTheHighlightAsTheyAreTyped) {
  Rig r(shop);
  r.open("L1");
  const std::string top = summary(r);
  FindLine f(r.q, r.st);
  EXPECT_EQ(r.text(23, 0, 80), "   Find: " + std::string(71, ' '));
  EXPECT_EQ(r.text(24, 3, 44), "Down/Up=next/previous  Enter=done  Esc=back ");
  EXPECT_EQ(r.attr(23, 0), r.con.attrs.msgatr);
  const struct {
    const char* words;
    const char* at;
    const char* found;
  } steps[] = {
      {"c", "CASS", "1 found"},  // "c" of CASS, ahead of every description's c
      {"ASS", "CASS", "1 found"},
      {"\b\b\b\bRadio", "RADIO", "3 found"},
      {" cas", "CASS", "1 found"},
      {"\b\b\b\b\b\b\b\b\b cassette am/fm", "CASS", "1 found"},
  };
  for (const auto& st : steps) {
    for (const char* p = st.words; *p; ++p) f.key(*p == '\b' ? static_cast<int>(Key::Backspace) : static_cast<unsigned char>(*p));
    EXPECT_EQ(r.st.entry, r.find(st.at)) << st.words;
    EXPECT_EQ(r.text(23, 62, 7), st.found) << st.words;
    EXPECT_EQ(r.row(r.hlrow()).substr(7, 6), std::string(st.at).append(6 - std::string(st.at).size(), ' '));
  }
  EXPECT_EQ(r.text(23, 3, 30), "Find:  cassette am/fm         ");
  type(f, "x");
  EXPECT_EQ(r.text(23, 62, 8), "no match");
  EXPECT_EQ(r.st.entry, r.find("CASS"));  // no match leaves the highlight where it was
  EXPECT_EQ(summary(r), top);
}

TEST(Search, DownAndUpGoRoundTheMatches) {
  Rig r(shop);
  r.open("L1");
  FindLine f(r.q, r.st);
  type(f, "power");
  EXPECT_EQ(r.st.entry, r.find("ROOF"));
  // NAVI is not listed: ROOF stands on row 13.
  const struct {
    int key;
    const char* at;
    int row;
  } moves[] = {{Key::Down, "MIRR", 14}, {Key::Down, "ROOF", 13}, {Key::Up, "MIRR", 14}, {Key::Up, "ROOF", 13}};
  for (const auto& m : moves) {
    f.key(m.key);
    EXPECT_EQ(r.st.entry, r.find(m.at)) << m.at;
    EXPECT_EQ(r.hlrow(), m.row);
  }
}

// A code typed whole comes first, then codes it starts, then descriptions; Down, Up, n and N
// go round in that order.
TEST(Search, TheWholeCodeComesFirstThenCodesItStartsThenDescriptions) {
  Rig r(">s0;\n>S\nL1;O;10000;12000;Sedan\n>O\n"
        "TOW;O;300;350;Trailer towing package\n"
        "ACCENT;O;50;60;Body side stripes\n"
        "RADIO;O;100;120;AM/FM radio\n"
        "AC;O;800;900;Air conditioning\n");
  r.open("L1");
  {
    FindLine f(r.q, r.st);
    type(f, "ac");
    EXPECT_EQ(r.st.entry, r.find("AC"));
    EXPECT_EQ(r.text(23, 62, 7), "3 found");
    const char* order[] = {"ACCENT", "TOW", "AC", "ACCENT"};
    for (const char* id : order) {
      f.key(Key::Down);
      EXPECT_EQ(r.st.entry, r.find(id)) << id;
    }
    f.key(Key::Up);
    EXPECT_EQ(r.st.entry, r.find("AC"));
    f.key(Key::Up);
    EXPECT_EQ(r.st.entry, r.find("TOW"));
    // A second word keeps the code's rank.
    type(f, " air");
    EXPECT_EQ(r.st.entry, r.find("AC"));
    EXPECT_EQ(r.text(23, 62, 7), "1 found");
    f.key(Key::Esc);
  }
  r.con.type("AC\r");
  r.key('/');
  EXPECT_EQ(r.st.entry, r.find("AC"));
  r.key('n');
  EXPECT_EQ(r.st.entry, r.find("ACCENT"));
  r.key('N').key('N');
  EXPECT_EQ(r.st.entry, r.find("TOW"));
  // From an entry that is no match, n goes to the first match.
  r.to("RADIO");
  r.key('n');
  EXPECT_EQ(r.st.entry, r.find("AC"));
}

TEST(Search, HiddenEntriesAreListedAndPutBack) {
  const struct {
    const char* words;
    const char* id;
    bool hideincl;
    const char* note;
  } cases[] = {
      {"wipers", "WIPER", true, "#4 WIPER Intermittent was not listed (standard equipment): F3 turned on."},
      {"navigation sat", "NAVI", false, "#5 NAVI was not listed (not available for this style): Alt-L turned on."},
      {"trailer", "BLANK", false, "#8 BLANK Trailer wiring shows blank (not offered): Alt-L turned on."},
  };
  for (const auto& c : cases) {
    Rig r(shop);
    r.open("L1");
    if (c.hideincl) r.key(Key::F3);
    r.key(Key::Down);
    const Screen before = r.screen();
    const OptScreen was = r.st;
    {
      FindLine f(r.q, r.st);
      type(f, c.words);
      EXPECT_EQ(r.st.entry, r.find(c.id)) << c.words;
      EXPECT_EQ(r.text(24, 3, static_cast<int>(std::string(c.note).size())), c.note);
      // The entry's own line, with its code, on the highlighted row above the search line.
      EXPECT_LT(r.hlrow(), 23);
      EXPECT_EQ(r.row(r.hlrow()).substr(7, std::string(c.id).size()), c.id);
      if (!c.hideincl) {
        EXPECT_EQ(r.text(8, 4, 9), "Alt L  ON");
      }
      f.key(Key::Esc);
    }
    EXPECT_EQ(r.q.mem.list.dispincl, c.hideincl ? 0 : 1);
    EXPECT_EQ(r.q.mem.list.Eover, 0);
    EXPECT_EQ(r.st.entry, was.entry);
    EXPECT_TRUE(samecells(r.screen(), before)) << c.id;
    EXPECT_EQ(r.hlrow(), was.line);
  }
}

// A hidden entry matched on the way to the words typed does not leave its toggle on: the list
// shows what the match in the end needs, and Enter keeps no toggle the message rows never named.
TEST(Search, ATogglePutOnForAnEarlierMatchGoesWithIt) {
  const struct {
    const char* words;
    const char* id;
    int incl, eover;
  } cases[] = {
      {"sat", "NAVI", 1, 1},
      {"sat\b\b\bpower", "ROOF", 1, 0},  // NAVI on the way, then a listed entry
      {"intermittent", "WIPER", 1, 0},
  };
  for (const auto& c : cases) {
    Rig r(shop);
    r.open("L1");
    const Screen before = r.screen();
    {
      FindLine f(r.q, r.st);
      for (const char* p = c.words; *p; ++p) f.key(*p == '\b' ? static_cast<int>(Key::Backspace) : static_cast<unsigned char>(*p));
      EXPECT_EQ(r.st.entry, r.find(c.id)) << c.words;
      EXPECT_EQ(r.q.mem.list.Eover, c.eover) << c.words;
      EXPECT_EQ(r.text(8, 4, 9), c.eover ? std::string("Alt L  ON") : before.text(8, 4, 9)) << c.words;
      f.key(Key::Enter);
    }
    EXPECT_EQ(r.q.mem.list.dispincl, c.incl) << c.words;
    EXPECT_EQ(r.q.mem.list.Eover, c.eover) << c.words;
  }
  // F3 off: the wipers bring it on, a listed match afterwards takes it off again.
  Rig r(shop);
  r.open("L1");
  r.key(Key::F3);
  FindLine f(r.q, r.st);
  type(f, "wipers");
  EXPECT_EQ(r.q.mem.list.dispincl, 1);
  for (int k = 0; k < 6; ++k) f.key(Key::Backspace);
  type(f, "roof");
  EXPECT_EQ(r.st.entry, r.find("ROOF"));
  EXPECT_EQ(r.q.mem.list.dispincl, 0);
  EXPECT_EQ(r.row(r.hlrow()).substr(7, 4), "ROOF");
}

TEST(Search, EnterKeepsTheMatchAndTheWordsForNAndShiftN) {
  Rig r(shop);
  r.open("L1");
  r.con.type("power\r");
  r.key('/');
  EXPECT_EQ(r.st.entry, r.find("ROOF"));
  EXPECT_EQ(r.st.find, "power");
  // The message rows are the list's and the frame's again.
  EXPECT_EQ(r.text(24, 0, 8), std::string("\xC8") + std::string(7, '\xCD'));
  const struct {
    int key;
    const char* at;
    int row;
  } moves[] = {{'n', "MIRR", 14}, {'n', "ROOF", 13}, {'N', "MIRR", 14}};
  for (const auto& m : moves) {
    r.key(m.key);
    EXPECT_EQ(r.st.entry, r.find(m.at));
    EXPECT_EQ(r.hlrow(), m.row);
  }
  // n to an entry the list hides lists it and says why, in the message strip.
  r.con.type("navigation\r");
  r.key('/');
  EXPECT_EQ(r.q.mem.list.Eover, 1);
  r.key(Key::AltL);
  EXPECT_EQ(r.q.mem.list.Eover, 0);
  r.con.keys({' '});
  r.key('n');
  EXPECT_EQ(r.st.entry, r.find("NAVI"));
  EXPECT_EQ(r.con.script().shown.text(23, 3, 71),
            "#5 NAVI was not listed (not available for this style): Alt-L turned on.");
  EXPECT_EQ(r.con.keysleft(), 0u);
  // Esc after a search keeps the words of the last Enter.
  r.con.keys({'x', Key::Esc});
  r.key('/');
  EXPECT_EQ(r.st.find, "navigation");
}

TEST(Search, BackspaceOnAnEmptyLineLeavesAsEscDoes) {
  Rig r(shop);
  r.open("L1");
  const Screen before = r.screen();
  r.con.keys({'m', 'i', Key::Backspace, Key::Backspace, Key::Backspace});
  r.key('/');
  EXPECT_TRUE(samecells(r.screen(), before));
  EXPECT_EQ(r.st.entry, r.find("RADIO"));
}

TEST(Search, FindsInAListThatShowsNothing) {
  Rig r(">s0;\n>S\nL1;O;1;2;Sedan\n>O\nONLY;E;5;6;Only option\n");
  r.open("L1");
  ASSERT_TRUE(r.st.empty);
  r.con.type("only\r");
  r.key('/');
  EXPECT_FALSE(r.st.empty);
  EXPECT_EQ(r.st.entry, r.find("ONLY"));
  EXPECT_EQ(r.hlrow(), 10);
}

TEST(Search, QuestionMarkOnTheOptionScreenGivesTheScreenBack) {
  Rig r(shop);
  r.open("L1");
  r.to("CASS");
  const Screen before = r.screen();
  r.con.keys({Key::Esc});
  r.key('?');
  const Screen& shown = r.con.script().shown;
  EXPECT_EQ(shown.text(11, 4, 41), "Option  #  3  CASS    AM/FM radio with ca");
  EXPECT_EQ(shown.text(12, 3, 33), "Offered, not selected: + adds it.");
  EXPECT_TRUE(samecells(r.screen(), before));
}

}  // namespace
