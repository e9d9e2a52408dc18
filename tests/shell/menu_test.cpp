// The main menu: its box for any number of entries, the highlight, its keys, and the dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "shell/startup.h"
#include "shell_rig.h"

namespace {

// Frame characters as plain ASCII, so a box reads as a picture.
std::string picture(const Screen& s, int row, int col, int len) {
  std::string t = s.text(row, col, len);
  for (char& c : t) {
    // Plain char may be signed, which would make a frame byte such as 0xC9 negative and match none
    // of the cases, hence the cast.
    switch (static_cast<unsigned char>(c)) {
      // All four corners become a plus, so a picture shows that a corner is there but not which
      // one it is.
      case 0xC9:
      case 0xBB:
      case 0xC8:
      case 0xBC: c = '+'; break;
      case 0xCD: c = '='; break;
      case 0xBA: c = '|'; break;
      default: break;
    }
  }
  return t;
}

// The entries are raw configuration lines that go through procconf, so a test menu is built by the
// same parser as a configured one. An entry's place in the list is its index in the menu.
struct MenuRig : Rig {
  explicit MenuRig(std::vector<std::string> entries, unsigned mode = 3) {
    con.attrs = chooseattrs(mode);
    for (auto& e : entries) procconf(app.cfg, e.c_str());
  }
};

// Tests count on these places: index 2 is the quit entry, and entry i stands on screen row 6 + i.
const std::vector<std::string> three = {"D;Price a vehicle;p;\n", "D;Loan payments;l;\n", "D;Quit;q;\n"};

// The title is on row 5 and the bottom edge on row 6 + n, here 9 for three entries. The box spans
// columns 25 to 55, with entry text from column 27.
TEST(MainMenu, BoxTitleEntriesAndKeyHelp) {
  MenuRig r(three);
  r.app.opt = 1;
  r.con.keys({Key::Enter});
  EXPECT_EQ(operchoice(r.app), 1);
  const Screen& s = r.con.script().shown;
  EXPECT_EQ(picture(s, 5, 25, 31), "+=========SELECT OPTION=======+");
  EXPECT_EQ(picture(s, 6, 25, 31), "| Price a vehicle             |");
  EXPECT_EQ(picture(s, 7, 25, 31), "| Loan payments               |");
  EXPECT_EQ(picture(s, 8, 25, 31), "| Quit                        |");
  EXPECT_EQ(picture(s, 9, 25, 31), "+=Up/Down=move  ENTER=choice==+");
  EXPECT_EQ(picture(s, 0, 0, 3), "+==");
  EXPECT_EQ(picture(s, 24, 77, 3), "==+");
  EXPECT_EQ(picture(s, 12, 0, 80), "|" + std::string(78, ' ') + "|");

  const Attrs& a = r.con.attrs;
  EXPECT_EQ(s.attr(0, 0), a.backatr);
  EXPECT_EQ(s.attr(12, 40), a.backatr);
  EXPECT_EQ(s.attr(5, 25), a.selectboxatr);
  EXPECT_EQ(s.attr(5, 35), a.selectboxatr);
  EXPECT_EQ(s.attr(9, 27), a.selectboxatr);
  EXPECT_EQ(s.attr(6, 26), a.selectatr);
  EXPECT_EQ(s.attr(6, 54), a.selectatr);
  // The highlight covers the entry's text only.
  EXPECT_EQ(s.attr(7, 27), revatr(a.selectatr));
  // "Loan payments" has 13 characters, so it fills columns 27 to 39, and column 40 is the first
  // that must stay plain.
  EXPECT_EQ(s.attr(7, 39), revatr(a.selectatr));
  EXPECT_EQ(s.attr(7, 40), a.selectatr);
  EXPECT_EQ(s.attr(7, 26), a.selectatr);
  EXPECT_EQ(s.attr(6, 27), a.selectatr);
}

// With no entries the bottom edge is on row 6, right under the title; with eight it is on row 14.
// The row below must still be background, so a box drawn one row too long fails too.
TEST(MainMenu, BoxGrowsWithTheNumberOfEntries) {
  for (int n : {0, 1, 4, 8}) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("D;Entry " + std::to_string(i) + ";p;\n");
    MenuRig r(lines);
    r.con.keys({Key::Enter});
    // Enter gives index 0 even when the menu is empty, so the caller has to cope with an index
    // that has no entry.
    EXPECT_EQ(operchoice(r.app), 0) << n;
    const Screen& s = r.con.script().shown;
    EXPECT_EQ(picture(s, n + 6, 25, 28), "+=Up/Down=move  ENTER=choice") << n;
    EXPECT_EQ(picture(s, n + 6, 55, 1), "+") << n;
    EXPECT_EQ(picture(s, n + 7, 25, 31), std::string(31, ' ')) << n;
    EXPECT_EQ(s.attr(n + 7, 30), r.con.attrs.backatr) << n;
    for (int i = 0; i < n; ++i) EXPECT_EQ(s.text(6 + i, 27, 7), "Entry " + std::to_string(i)) << n;
  }
}

// Entries made of control characters show them as glyphs in their own cells: the box, the
// frame and the other entries stay where they are, and a text of bells rings once.
TEST(MainMenu, ControlCharactersInEntriesAreShownNotActedOn) {
  // 24 form feeds plus the leading blank and four blanks after them fill the 29 columns between
  // the box edges.
  const std::string ff(24, '\f');
  MenuRig r({"D;" + ff + ";p;\n", "D;Tab\there\rCR\bBS\vVT;p;\n", "D;Bell\a\a\a;l;\n", "D;Quit;q;\n"});
  r.con.keys({Key::Down, Key::Enter});
  EXPECT_EQ(operchoice(r.app), 1);
  const Screen& s = r.con.script().shown;
  EXPECT_EQ(picture(s, 0, 0, 80), "+" + std::string(78, '=') + "+");
  // A carriage return, backspace or tab that moved the output position would leave text outside
  // its cells, so the side edges are checked on every row between top and bottom.
  for (int row = 1; row < 24; ++row) {
    EXPECT_EQ(picture(s, row, 0, 1), "|") << row;
    EXPECT_EQ(picture(s, row, 79, 1), "|") << row;
  }
  EXPECT_EQ(picture(s, 24, 0, 80), "+" + std::string(78, '=') + "+");
  EXPECT_EQ(picture(s, 5, 25, 31), "+=========SELECT OPTION=======+");
  EXPECT_EQ(picture(s, 6, 25, 31), "| " + ff + "    |");
  EXPECT_EQ(picture(s, 7, 25, 31), "| Tab\there\rCR\bBS\vVT           |");
  EXPECT_EQ(picture(s, 8, 25, 31), "| Bell                        |");
  EXPECT_EQ(picture(s, 9, 25, 31), "| Quit                        |");
  EXPECT_EQ(picture(s, 10, 25, 31), "+=Up/Down=move  ENTER=choice==+");
  EXPECT_EQ(s.attr(7, 27), revatr(r.con.attrs.selectatr));
  // The second entry is 17 cells long when each control character takes one: columns 27 to 43,
  // with 44 plain again.
  EXPECT_EQ(s.attr(7, 43), revatr(r.con.attrs.selectatr));
  EXPECT_EQ(s.attr(7, 44), r.con.attrs.selectatr);
  // Three bells in one entry count as a single ring, even after the highlight has moved between
  // other entries.
  EXPECT_EQ(s.bells(), 1);
}

TEST(MainMenu, KeysMoveWithoutWrapAndEndTheLoop) {
  struct Case {
    int start;
    std::vector<int> keys;
    int result, opt;
  };
  // Ctrl-F10 returns 10, which is no entry here, and leaves opt where the highlight was; plain F10
  // is ignored. In the fifth case the highlight goes 2, 1, 0, stays at 0 on the third Up, then
  // Down gives 1.
  const Case cases[] = {
      {0, {Key::Enter}, 0, 0},
      {0, {Key::Up, Key::Up, Key::Enter}, 0, 0},
      {0, {Key::Down, Key::Enter}, 1, 1},
      {2, {Key::Down, Key::Down, Key::Enter}, 2, 2},
      {2, {Key::Up, Key::Up, Key::Up, Key::Down, Key::Enter}, 1, 1},
      {1, {Key::Esc, Key::Backspace, Key::F1, 'x', Key::Left, Key::Right, Key::Enter}, 1, 1},
      {1, {Key::CtrlF10}, 10, 1},
      {0, {Key::Down, Key::CtrlF10}, 10, 1},
      {0, {Key::F10, Key::Enter}, 0, 0},
  };
  for (const auto& c : cases) {
    MenuRig r(three);
    r.app.opt = c.start;
    for (int k : c.keys) r.con.keys({k});
    EXPECT_EQ(operchoice(r.app), c.result) << "from " << c.start << ", " << c.keys.size() << " keys";
    EXPECT_EQ(r.app.opt, c.opt) << "from " << c.start << ", " << c.keys.size() << " keys";
    EXPECT_EQ(r.con.keysleft(), 0u);
  }
}

TEST(MainMenu, MovingRewritesOldEntryPlainAndNewOneHighlighted) {
  MenuRig r(three);
  // The highlight goes 0, 1, 2, 1, so each entry has had it once, and one left behind would show
  // on row 6 or 8.
  r.con.keys({Key::Down, Key::Down, Key::Up, Key::Enter});
  EXPECT_EQ(operchoice(r.app), 1);
  const Screen& s = r.con.script().shown;
  const unsigned sel = r.con.attrs.selectatr;
  EXPECT_EQ(s.attr(6, 27), sel);
  EXPECT_EQ(s.attr(7, 27), revatr(sel));
  EXPECT_EQ(s.attr(8, 27), sel);
  EXPECT_EQ(s.text(7, 27, 13), "Loan payments");
}

TEST(MainMenu, MonochromeHighlightIsReversedSelectAttribute) {
  MenuRig r(three, 7);
  r.con.keys({Key::Enter});
  operchoice(r.app);
  // The highlight starts on row 6. In this mode the menu's own attribute is 0x70, so the
  // highlighted entry is the one with 0x07 and the plain one below it has 0x70.
  EXPECT_EQ(r.con.script().shown.attr(6, 27), 0x07u);
  EXPECT_EQ(r.con.script().shown.attr(7, 27), 0x70u);
}

TEST(MainMenu, EscapeAloneNeverLeaves) {
  MenuRig r(three);
  r.con.keys({Key::Esc, Key::Esc, Key::Esc});
  // The exception means the menu asked for another key after the last Esc; had Esc closed it,
  // operchoice would have returned normally.
  EXPECT_THROW(operchoice(r.app), KeysExhausted);
}

// ---- the main loop ----

// The strip's first line as the user saw it at the last key wait.
std::string stripline(Rig& r) { return r.con.script().shown.text(23, 3, 60); }

// The message must not be longer than 60 characters, because the subtraction is unsigned and would
// wrap. Comparing all 60 columns also catches remains of a longer text.
std::string padded(const std::string& s) { return s + std::string(60 - s.size(), ' '); }

TEST(MainLoop, KindsDispatchAndMenuReopensOnSameEntry) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"D;Pricing;p;\n", "IO error on option.YR file. option.94"},
      {"D;Dealers;d;\n", "IO error on option.YR file. option.94"},
      {"D;Missing;f;no-such-file.txt;\n", "IO error or no file."},
      {"D;Odd kind;z;\n", "Configuration error.  Call Brask Software"},
      {"D;Empty kind;;\n", "Configuration error.  Call Brask Software"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    // Two runs per case: the first runs out of keys while the message is up, so its screen can be
    // read; the second closes the message and stops at the menu.
    MenuRig shown({"D;First;q;\n", c.line});
    shown.con.keys({Key::Down, Key::Enter});
    EXPECT_THROW(mainloop(shown.app), KeysExhausted) << c.line;
    EXPECT_EQ(stripline(shown), padded(c.message)) << c.line;
    EXPECT_EQ(shown.con.script().shown.attr(23, 3), shown.con.attrs.msgatr);

    MenuRig after({"D;First;q;\n", c.line});
    after.con.keys({Key::Down, Key::Enter, ' '});  // the message closed, the menu is drawn anew
    EXPECT_THROW(mainloop(after.app), KeysExhausted);
    const Screen& s = after.con.script().shown;
    EXPECT_EQ(s.text(5, 35, 13), "SELECT OPTION");
    EXPECT_EQ(s.text(23, 3, 20), std::string(20, ' ')) << c.line;
    // Row 7 is entry 1, the one just chosen, so the reopened menu has kept opt instead of going
    // back to the first entry.
    EXPECT_EQ(s.attr(7, 27), revatr(after.con.attrs.selectatr)) << c.line;
    EXPECT_EQ(s.attr(6, 27), after.con.attrs.selectatr) << c.line;
  }
}

// A dealer session left before any make was shown must not hand the flag to the next one.
TEST(MainLoop, DealerEntryFlagEndsWithItsSession) {
  MenuRig r({"D;Pricing;p;\n", "D;Dealers;d;\n"});
  // The space closes the dealer entry's message, so the keys run out on the menu, after the
  // session has ended.
  r.con.keys({Key::Down, Key::Enter, ' '});
  EXPECT_THROW(mainloop(r.app), KeysExhausted);
  EXPECT_EQ(r.app.quote.makes.listdealer, 0);
}

TEST(MainLoop, EmptyMenuEnterIsAConfigurationError) {
  MenuRig shown({});
  shown.con.keys({Key::Enter});
  EXPECT_THROW(mainloop(shown.app), KeysExhausted);
  EXPECT_EQ(stripline(shown), padded("Configuration error.  Call Brask Software"));

  MenuRig after({});
  // Here mainloop must return by itself: the space closes the message, and Ctrl-F10 then ends the
  // empty menu.
  after.con.keys({Key::Enter, ' ', Key::CtrlF10});
  mainloop(after.app);
  EXPECT_EQ(after.con.keysleft(), 0u);
}

TEST(MainLoop, QuitEntryEndsTheProgram) {
  MenuRig r(three);
  r.con.keys({Key::Down, Key::Down, Key::Enter});
  mainloop(r.app);
  EXPECT_EQ(r.con.keysleft(), 0u);
}

TEST(MainLoop, QuitEntryWithSwitchQShowsTheLogoAndOnlyCtrlF10Ends) {
  ScratchDir dir;
  dir.write("VQ_logo.dat", "  Our logo\n");
  MenuRig shown(three);
  shown.app.sw.Quit = 0;
  shown.app.opt = 2;
  shown.con.keys({Key::Enter});
  EXPECT_THROW(mainloop(shown.app), KeysExhausted);
  const Screen& logo = shown.con.script().shown;
  EXPECT_EQ(logo.text(1, 2, 10), "  Our logo");
  EXPECT_EQ(logo.text(21, 36, 9), "Ver 2.6.0");
  EXPECT_EQ(logo.text(24, 30, 24), "Hit any key to continue.");

  MenuRig after(three);
  after.app.sw.Quit = 0;
  after.app.opt = 2;
  // Enter opens the logo and k closes it, twice over. The second Enter needs no Down because the
  // menu comes back on the quit entry.
  after.con.keys({Key::Enter, 'k', Key::Enter, 'k'});
  EXPECT_THROW(mainloop(after.app), KeysExhausted);  // back on the menu, still running
  EXPECT_EQ(after.con.script().shown.text(5, 35, 13), "SELECT OPTION");
  // The same rig goes on after running out of keys, so this second mainloop call starts from the
  // state the first one left.
  after.con.keys({Key::CtrlF10});
  mainloop(after.app);
  EXPECT_EQ(after.con.keysleft(), 0u);
}

TEST(MainLoop, CtrlF10EndsWhateverTheQuitSwitchSays) {
  for (char quit : {0, 1}) {
    MenuRig r(three);
    r.app.sw.Quit = quit;
    r.con.keys({Key::CtrlF10});
    mainloop(r.app);
    EXPECT_EQ(r.con.keysleft(), 0u);
  }
}

TEST(MainLoop, FileEntryOpensTheViewerAndComesBack) {
  ScratchDir dir;
  dir.write("readme.txt", "First line of the file\r\nSecond line\r\n");
  // The entry's name differs from the file's in case and has a trailing blank, and must still find
  // readme.txt.
  const std::vector<std::string> lines = {"D;Read me;f;README.TXT ;\n", "D;Quit;q;\n"};
  MenuRig shown(lines);
  shown.con.keys({Key::Enter});
  EXPECT_THROW(mainloop(shown.app), KeysExhausted);
  EXPECT_EQ(shown.con.script().shown.text(1, 2, 22), "First line of the file");
  EXPECT_EQ(shown.con.script().shown.text(2, 2, 11), "Second line");

  MenuRig after(lines);
  // Esc leaves the viewer for the menu, still on entry 0, so one Down reaches the quit entry.
  after.con.keys({Key::Enter, Key::Esc, Key::Down, Key::Enter});
  mainloop(after.app);
  EXPECT_EQ(after.con.keysleft(), 0u);
}

TEST(MainLoop, CtrlF1OnTheMenuPrintsALineAndTheMenuGoesOn) {
  MenuRig r(three);
  r.app.prn.capture();
  r.con.printer = &r.app.prn;
  r.con.keys({Key::CtrlF1});
  // The carriage return ends the typed line and is printed as a newline. The letters must go to
  // the print box and not to the menu, which then gets just Down and Enter and returns 1.
  r.con.type("Customer: J. Smith\r");
  r.con.keys({Key::Down, Key::Enter});
  EXPECT_EQ(operchoice(r.app), 1);
  EXPECT_EQ(r.app.prn.captured(), "Customer: J. Smith\n");
  EXPECT_EQ(r.con.script().shown.text(5, 35, 13), "SELECT OPTION");
}

}  // namespace
