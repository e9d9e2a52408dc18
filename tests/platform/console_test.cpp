// Console helpers on the headless terminal: getkey, typed lines, the message strip, printline.
#include "platform/console.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../scratchdir.h"
#include "picture.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace {

// A screen under the strip and the box that must come back unchanged: row r shows 'a' + r
// in attribute 0x10 + r.
void scenery(Screen& s) {
  for (int r = 0; r < Screen::rows; ++r) {
    s.disp_setattr(0x10 + r);
    s.disp_move(r, 0);
    // Row 0 holds a's, row 22 w's and row 24 y's, the letters the tests look for to see that
    // nothing scrolled. Column 79 is not written.
    for (int c = 0; c < Screen::cols - 1; ++c) s.disp_putc('a' + r % 26);
  }
}

// Takes a string and not a character because the frame signs are several bytes long in UTF-8.
std::string rep(const char* s, int n) {
  std::string r;
  while (n-- > 0) r += s;
  return r;
}

std::string padded(const std::string& row) { return row + std::string(Screen::cols - row.size(), ' '); }

// Compares cells only; the cursor and the current attribute need checks of their own. A failed
// ASSERT leaves this helper at the first difference, but the calling test goes on.
void expectsame(const Screen& a, const Screen& b) {
  for (int r = 0; r < Screen::rows; ++r)
    for (int c = 0; c < Screen::cols; ++c) ASSERT_EQ(a.cell(r, c), b.cell(r, c)) << r << "," << c;
}

}  // namespace

TEST(Getkey, ReturnsTheTerminalsCodesAndShowsTheScreenFirst) {
  Headless con{Key::F1, Key::AltL, '+'};
  con.screen().disp_move(2, 2);
  con.screen().disp_puts("drawn");
  EXPECT_EQ(con.getkey(), Key::F1);
  // shown is the screen as it stood at the key wait, so the drawing must have been brought out
  // before getkey waited.
  EXPECT_EQ(con.script().shown.text(2, 2, 5), "drawn");
  EXPECT_EQ(con.getkey(), Key::AltL);
  EXPECT_EQ(con.getkey(), '+');
}

TEST(Getkey, KeywaitingKeepsTheKeyForTheNextRead) {
  Headless con{'x'};
  EXPECT_TRUE(con.keywaiting());
  // Asked twice on purpose: the second look must find the same key and not take another from the
  // script.
  EXPECT_TRUE(con.keywaiting());
  EXPECT_EQ(con.getkey(), 'x');
  EXPECT_FALSE(con.keywaiting());
}

TEST(Getkey, FlushinputDropsAKeyAlreadyPeeked) {
  Headless con{'x', 'y'};
  ASSERT_TRUE(con.keywaiting());
  // Drops the 'x' that keywaiting had already fetched. The script only counts the discard and
  // keeps its own queue, so 'y' is still to come.
  con.flushinput();
  EXPECT_EQ(con.script().discards, 1);
  EXPECT_EQ(con.getkey(), 'y');
}

class Dispmsg : public testing::Test {
 protected:
  void SetUp() override {
    con.attrs = chooseattrs(3);
    scenery(con.screen());
    // The scenery uses attributes 0x10 to 0x28, so 0x55 can be told from whatever attribute the
    // call leaves behind.
    con.screen().disp_setattr(0x55);
    before = con.screen();
  }
  const Screen& strip() { return con.script().shown; }  // the screen while the key was awaited
  Headless con;
  Screen before;
};

TEST_F(Dispmsg, BothTextsAbsentShowsTheDefaultPrompt) {
  con.keys({'k'});
  EXPECT_EQ(con.dispmsg(nullptr, nullptr), 'k');
  EXPECT_EQ(strip().rowtext(23), std::string(80, ' '));
  // Three blanks, 24 characters of prompt and 53 blanks make the full row of 80.
  EXPECT_EQ(strip().rowtext(24), "   Hit any key to continue." + std::string(53, ' '));
  for (int c : {0, 3, 79}) {
    EXPECT_EQ(strip().attr(23, c), 0x4Au);
    EXPECT_EQ(strip().attr(24, c), 0x4Au);
  }
}

TEST_F(Dispmsg, WritesBothLinesAtColumnThree) {
  con.keys({Key::Esc});
  EXPECT_EQ(con.dispmsg("First line", "Second line"), Key::Esc);
  EXPECT_EQ(strip().text(23, 0, 14), "   First line ");
  EXPECT_EQ(strip().text(24, 0, 15), "   Second line ");
  EXPECT_EQ(strip().text(22, 0, 3), "www") << "rows above the strip are not touched";
}

TEST_F(Dispmsg, RestoresTheRowsAndTakesTheAttributeOfRow23Column3) {
  con.keys({' '});
  con.dispmsg("message");
  expectsame(con.screen(), before);
  EXPECT_EQ(con.screen().disp_getattr(), 0x10u + 23) << "not the attribute current before the call";
}

TEST_F(Dispmsg, SeventySevenCharactersFitWithoutMovingTheScreen) {
  con.keys({' '});
  // From column 3, 77 characters end at column 79, the last of the row, so this is the longest
  // text that is not cut.
  const std::string full(77, 'M');
  con.dispmsg(full.c_str(), full.c_str());
  EXPECT_EQ(strip().text(23, 3, 77), full);
  EXPECT_EQ(strip().text(24, 3, 77), full);
  // Had the screen scrolled, row 0 would show b's and row 22 x's.
  EXPECT_EQ(strip().text(0, 0, 3), "aaa");
  EXPECT_EQ(strip().text(22, 0, 3), "www");
}

// Regression: a message longer than its row wrapped, and on row 24 scrolled the whole screen,
// so the screen under the strip came back moved up one row.
TEST_F(Dispmsg, LongerTextsAreCutInsteadOfScrolling) {
  con.keys({' '});
  const std::string longer(120, 'L');
  con.dispmsg(longer.c_str(), longer.c_str());
  EXPECT_EQ(strip().text(23, 0, 3), "   ");
  EXPECT_EQ(strip().text(24, 0, 3), "   ");
  // The text runs to the last column: the first 77 of the 120 characters are kept and the other 43
  // dropped.
  EXPECT_EQ(strip().text(24, 79, 1), "L");
  EXPECT_EQ(strip().text(0, 0, 3), "aaa");
  expectsame(con.screen(), before);
}

// A first line too long for its row and nothing under it: the rest goes on the second row,
// broken at a blank; the prompt follows where it fits, and nothing is cut or scrolled.
TEST_F(Dispmsg, ALongFirstLineAloneWrapsOverBothRows) {
  const std::string words = "quotes/20270105-1010-Ms-Osei.txt: TOWPKG Trailer towing package shows blank";
  struct Case {
    std::string text, row23, row24;
  } cases[] = {
      // 77 characters: one row as ever, the prompt under it.
      {words + "xx", words + "xx", "Hit any key to continue."},
      {words + " (not offered): Alt-L turned on.", words, "(not offered): Alt-L turned on.  Hit any key to continue."},
      // No room for the prompt: the rest alone; past two rows, cut.
      {words + " " + rep("n", 60), words, rep("n", 60)},
      {words + " " + rep("n", 90), words, rep("n", 77)},
      // No blank to break at, or only one that would leave the row half empty: at its end.
      {rep("x", 100), rep("x", 77), rep("x", 23) + "  Hit any key to continue."},
      {"Printer open error.  /" + rep("p", 70), "Printer open error.  /" + rep("p", 55), rep("p", 15) + "  Hit any key to continue."},
  };
  for (const Case& c : cases) {
    con.keys({' '});
    con.dispmsg(c.text);
    EXPECT_EQ(strip().rowtext(23), padded("   " + c.row23)) << c.text;
    EXPECT_EQ(strip().rowtext(24), padded("   " + c.row24)) << c.text;
    expectsame(con.screen(), before);
  }
  // With a second line given, the first is cut as before.
  con.keys({' '});
  con.dispmsg((words + " more words").c_str(), "second");
  EXPECT_EQ(strip().text(23, 3, 77), (words + " more words").substr(0, 77));
  EXPECT_EQ(strip().text(24, 3, 7), "second ");
}

// The printer is attached but neither open nor capturing, so a test that wants a working one must
// call capture() or open() first.
class Printline : public testing::Test {
 protected:
  void SetUp() override {
    con.attrs = chooseattrs(3);
    scenery(con.screen());
    con.screen().disp_hidecursor();  // as start-up leaves it
    before = con.screen();
    con.printer = &printer;
  }
  const Screen& shown() { return con.script().shown; }
  Headless con;
  Printer printer;
  Screen before;
};

TEST_F(Printline, CtrlF1FromAnyKeyWaitPrintsTheTypedLine) {
  printer.capture();
  // The first key starts the box from inside getkey; the box itself then takes the typed text and
  // the Enter.
  con.keys({Key::CtrlF1}).type("Stock no. 4411\r");
  EXPECT_EQ(con.getkey(), Key::CtrlF1) << "the calling loop still receives the key";
  EXPECT_EQ(printer.captured(), "Stock no. 4411\n");
  // The box as it was while the line was typed.
  EXPECT_EQ(picture(shown(), 5, 0, 80), "╔" + rep("═", 31) + "PRINT INFORMATION" + rep("═", 30) + "╗");
  // The ruler is 71 characters: it ends at column 72 and blanks follow.
  EXPECT_EQ(shown().text(6, 1, 73),
            " 0....:....1....:....2....:....3....:....4....:....5....:....6....:....7 ");
  EXPECT_EQ(shown().text(7, 1, 16), " Stock no. 4411 ");
  EXPECT_EQ(picture(shown(), 9, 0, 2), "╚═");
  EXPECT_EQ(shown().attr(7, 2), con.attrs.dataatr);
  EXPECT_EQ(shown().attr(5, 0), con.attrs.dataatr);
  // SetUp hid the cursor, so the box has to show it for typing.
  EXPECT_TRUE(shown().cursorvisible());
  EXPECT_EQ(shown().cursorrow(), 7);
  // The 14 typed characters fill columns 2 to 15, so the cursor stands at 16.
  EXPECT_EQ(shown().cursorcol(), 16);
}

TEST_F(Printline, LeavesTheScreenAndCursorAsItFoundThem) {
  printer.capture();
  // This attribute does not come back: as after dispmsg, the one left behind is 0x27, that of
  // scenery row 23.
  con.screen().disp_setattr(0x66);
  con.keys({Key::CtrlF1}).type("x\r");
  con.getkey();
  expectsame(con.screen(), before);
  EXPECT_FALSE(con.screen().cursorvisible());
  // Still the single hide made in SetUp, so what the box does to the cursor cancels out.
  EXPECT_EQ(con.screen().hidecount(), 1);
  EXPECT_EQ(con.screen().disp_getattr(), 0x10u + 23);
  EXPECT_GE(con.script().discards, 1) << "typed-ahead input is discarded";
}

// In a typed line too: the box prints its own line, then the typed line goes on where it was,
// its cursor shown and its echo in its own attribute.
TEST_F(Printline, CtrlF1InATypedLine) {
  printer.capture();
  Screen& s = con.screen();
  s.disp_showcursor();
  s.disp_setattr(0x4E);
  s.disp_move(20, 10);
  s.disp_flush();
  con.type("ab").keys({Key::CtrlF1}).type("note\r").type("c\r");
  EXPECT_EQ(con.readline(20), "abc");
  EXPECT_EQ(printer.captured(), "note\n");
  EXPECT_EQ(con.keysleft(), 0u);
  EXPECT_EQ(s.text(20, 10, 3), "abc");
  EXPECT_EQ(s.attr(20, 12), 0x4Eu);
  EXPECT_EQ(s.text(5, 0, 80), before.text(5, 0, 80)) << "the box is gone";
  EXPECT_TRUE(shown().cursorvisible());
  EXPECT_EQ(shown().cursorrow(), 20);
  EXPECT_EQ(shown().cursorcol(), 13);
  EXPECT_EQ(s.hidecount(), 0);
}

TEST_F(Printline, EmptyLinePrintsAnEmptyLine) {
  printer.capture();
  // Enter on an empty line is still a request to print; it is Esc that closes the box without one.
  con.keys({Key::CtrlF1}).type("\r");
  con.getkey();
  EXPECT_EQ(printer.captured(), "\n");
}

TEST_F(Printline, KeepsAtMostEightyCharacters) {
  printer.capture();
  // Five of the 85 characters are refused. Even the 80 kept are more than the 77 columns from 2 to
  // 78, so the echo cannot show them all before the frame at column 79.
  con.keys({Key::CtrlF1}).type(std::string(85, 'w') + "\r");
  con.getkey();
  EXPECT_EQ(printer.captured(), std::string(80, 'w') + "\n");
  EXPECT_EQ(picture(shown(), 7, 79, 1), "║") << "the echo never overwrites the frame";
}

TEST_F(Printline, WithoutPrinterSaysSoAndPrintsNothing) {
  con.printer = nullptr;
  // The blank at the end answers the error message; without it the script would run out inside
  // that wait.
  con.keys({Key::CtrlF1}).type("lost\r").keys({' '});
  EXPECT_EQ(con.getkey(), Key::CtrlF1);
  EXPECT_EQ(shown().text(23, 3, 26), "No printer or print error.");
  EXPECT_EQ(shown().text(5, 32, 17), "PRINT INFORMATION") << "the message stands over the box";
  EXPECT_EQ(con.keysleft(), 0u);
  expectsame(con.screen(), before);
}

TEST_F(Printline, PrinterThatIsNotOpenCountsAsAbsent) {
  // SetUp attached a printer, but nothing opened it, so the outcome must be the same as with a
  // null pointer.
  con.keys({Key::CtrlF1}).type("lost\r").keys({' '});
  con.getkey();
  EXPECT_EQ(shown().text(23, 3, 26), "No printer or print error.");
}

TEST_F(Printline, AWriteThatFailsIsAPrintError) {
  // On Linux /dev/full opens normally and fails every write for lack of space, so the error
  // appears only once the line is printed.
  ASSERT_TRUE(printer.open("/dev/full"));
  con.keys({Key::CtrlF1}).type("lost\r").keys({' '});
  con.getkey();
  EXPECT_EQ(shown().text(23, 3, 26), "No printer or print error.");
  EXPECT_EQ(con.keysleft(), 0u);
  expectsame(con.screen(), before);
}

// Regression: each Ctrl-F1 typed while the box's "No printer" message waited opened another
// box inside that wait, until a paste of them ran the stack out.
TEST_F(Printline, CtrlF1DoesNotOpenABoxFromInsideTheBox) {
  con.printer = nullptr;
  // The box takes a and Enter, its message takes the second Ctrl-F1, and b and Enter are left for
  // the caller.
  con.keys({Key::CtrlF1}).type("a\r").keys({Key::CtrlF1}).type("b\r");
  EXPECT_EQ(con.getkey(), Key::CtrlF1);
  EXPECT_EQ(con.keysleft(), 2u) << "the second Ctrl-F1 only answered the message";
  EXPECT_EQ(con.getkey(), 'b');
  expectsame(con.screen(), before);
}

TEST_F(Printline, ThirtyThousandCtrlF1WithoutPrinterEndAtTheirOwnDepth) {
  con.printer = nullptr;
  // The two pastes reach different waits: Ctrl-F1 alone keeps arriving while the box waits for its
  // line, and with Enter the box gets as far as its message.
  struct Paste {
    const char* name;
    std::vector<int> unit;
  } pastes[] = {{"Ctrl-F1 alone", {Key::CtrlF1}}, {"Ctrl-F1 and Enter", {Key::CtrlF1, Key::Enter}}};
  for (const Paste& p : pastes) {
    for (int i = 0; i < 30000; ++i)
      for (int k : p.unit) con.script().keys.push_back(k);
    try {
      // The loop has no end of its own; it is left when the script is empty and a key wait throws
      // KeysExhausted. Nesting one box for each key would use up the stack before that.
      for (;;) con.getkey();
    } catch (const KeysExhausted&) {
    }
    EXPECT_EQ(con.keysleft(), 0u) << p.name;
  }
}

struct EscCase {
  const char* name;
  std::string typed;
  std::string printed;
};

class PrintlineEsc : public testing::TestWithParam<EscCase> {};

TEST_P(PrintlineEsc, EscOnAnEmptyLineClosesWithoutPrinting) {
  // Repeats the set-up of Printline by hand, because this fixture derives from TestWithParam
  // instead.
  Headless con;
  con.attrs = chooseattrs(3);
  scenery(con.screen());
  con.screen().disp_hidecursor();
  const Screen before = con.screen();
  Printer printer;
  printer.capture();
  con.printer = &printer;
  con.keys({Key::CtrlF1}).type(GetParam().typed);
  EXPECT_EQ(con.getkey(), Key::CtrlF1);
  EXPECT_EQ(printer.captured(), GetParam().printed);
  EXPECT_EQ(con.keysleft(), 0u) << "no message waited for a key";
  // The hint's 77 characters start at column 2 and end at column 78, just inside the frame.
  EXPECT_EQ(con.script().shown.text(8, 2, 77),
            "Enter prints the line.  Esc on an empty line closes the box without printing.");
  expectsame(con.screen(), before);
}

// Esc clears a line that has text and closes the box only when the line is empty. In "abc", Esc,
// "xy", Enter it therefore just clears, and xy is printed.
INSTANTIATE_TEST_SUITE_P(
    Console, PrintlineEsc,
    testing::Values(EscCase{"EscAtOnce", "\x1b", ""},
                    EscCase{"EscClearsThenCloses", "abc\x1b\x1b", ""},
                    EscCase{"EmptiedByBackspace", "ab\b\b\x1b", ""},
                    EscCase{"EscClearsThenTyped", "abc\x1bxy\r", "xy\n"}),
    [](const testing::TestParamInfo<EscCase>& i) { return i.param.name; });

TEST_F(Printline, APrintoutThatWentThroughIsConfirmedUntilTheNextKey) {
  // PRN is opened by a relative name and read back through dir, so the scratch folder must be in
  // place before the open.
  ScratchDir dir;
  ASSERT_TRUE(printer.open("PRN"));
  con.keys({Key::CtrlF1}).type("x\r").keys({'n'});
  EXPECT_EQ(con.getkey(), Key::CtrlF1);
  EXPECT_EQ(con.keysleft(), 1u) << "the confirmation waits for no key";
  EXPECT_EQ(con.screen().rowtext(23), "   Printed to PRN" + std::string(63, ' '));
  EXPECT_EQ(con.screen().rowtext(24), std::string(80, ' '));
  EXPECT_EQ(con.screen().attr(23, 3), con.attrs.msgatr);
  // Rows 23 and 24 are left out because the confirmation still covers them.
  for (int r = 0; r < 23; ++r) EXPECT_EQ(con.screen().rowtext(r), before.rowtext(r)) << r;
  // This wait shows the confirmation until its key comes, and then the two rows are put back.
  EXPECT_EQ(con.getkey(), 'n');
  EXPECT_EQ(con.script().shown.text(23, 3, 14), "Printed to PRN") << "shown while the key was awaited";
  expectsame(con.screen(), before);
  EXPECT_EQ(dir.read("PRN"), "x\n");
}

// A command that takes its time: the strip says what the screen waits for, and what Esc does,
// then gives way to the confirmation.
TEST_F(Printline, ACommandsWaitIsSaidWhileItLasts) {
  ScratchDir dir;
  ASSERT_TRUE(printer.open("|cat > out; sleep 0.2"));
  printer.write("x\n");
  EXPECT_TRUE(con.printdone());
  EXPECT_EQ(shown().rowtext(23), "   Printing to |cat > out; sleep 0.2..." + std::string(41, ' '));
  EXPECT_EQ(shown().rowtext(24), "   Esc stops waiting once it has the whole printout." + std::string(28, ' '));
  EXPECT_EQ(shown().attr(24, 3), con.attrs.msgatr);
  EXPECT_EQ(con.screen().rowtext(23), "   Printed to |cat > out; sleep 0.2" + std::string(45, ' '));
  EXPECT_EQ(con.screen().rowtext(24), std::string(80, ' '));
  EXPECT_EQ(dir.read("out"), "x\n");
}

// Regression: a key typed while a printer command finished was kept, and answered the print
// error that followed before it could be read.
TEST_F(Printline, KeysTypedDuringACommandsWaitAreDroppedWithABeep) {
  struct Counting : ScriptTerminal {
    void beep() override { ++beeps; }
    int beeps = 0;
  } term;
  term.pacing = true;
  Console con(term);
  con.attrs = chooseattrs(3);
  con.printer = &printer;
  ScratchDir dir;
  ASSERT_TRUE(printer.open("|cat >/dev/null; sleep 0.2; exit 1"));
  for (int k : {int('x'), int('y'), int(Key::Enter)}) term.keys.push_back(k | ScriptTerminal::aheadbit);
  term.keys.push_back(' ');
  printer.write("x\n");
  EXPECT_FALSE(con.printdone());
  EXPECT_EQ(term.keys.size(), 0u) << "the key after the message answered it";
  EXPECT_EQ(term.shown.text(23, 3, 26), "No printer or print error.");
  EXPECT_EQ(term.beeps, 1);
}

TEST_F(Printline, AConfirmationDrawnOverStaysDrawnOver) {
  ScratchDir dir;
  ASSERT_TRUE(printer.open("PRN"));
  con.keys({Key::CtrlF1}).type("x\r").keys({'n'});
  con.getkey();
  // Drawing over the strip makes the saved rows out of date; the next key wait must notice this
  // and not put them back over the new text.
  con.screen().disp_move(23, 3);
  con.screen().disp_puts("new strip");
  const Screen drawn = con.screen();
  con.getkey();
  expectsame(con.screen(), drawn);
}

struct EditCase {
  const char* name;
  std::string typed;
  int maxlen;
  std::string line;
};

class Readline : public testing::TestWithParam<EditCase> {};

TEST_P(Readline, EditsAndLimitsTheLine) {
  Headless con;
  con.type(GetParam().typed);
  con.screen().disp_move(10, 20);
  // The echo starts at the visible cursor, which follows disp_move only at a flush.
  con.screen().disp_flush();
  EXPECT_EQ(con.readline(GetParam().maxlen), GetParam().line);
  EXPECT_EQ(con.keysleft(), 0u);
  // One column more than the line is read: the blank there shows that a deleted character was also
  // wiped from the screen.
  EXPECT_EQ(con.screen().text(10, 20, static_cast<int>(GetParam().line.size()) + 1), GetParam().line + " ");
}

// In LimitThenEdit the field of 3 refuses d, e and f, Backspace removes c, and z takes its place:
// abz. The last case checks that a byte above 0x7F is kept unchanged.
INSTANTIATE_TEST_SUITE_P(
    Console, Readline,
    testing::Values(EditCase{"Plain", "abc\r", 10, "abc"},
                    EditCase{"Empty", "\r", 10, ""},
                    EditCase{"BackspaceDeletes", "abc\b\r", 10, "ab"},
                    EditCase{"BackspaceOnEmpty", "\b\ba\r", 10, "a"},
                    EditCase{"EscClears", "abc\x1bxy\r", 10, "xy"},
                    EditCase{"LimitKeepsFirst", "abcdef\r", 3, "abc"},
                    EditCase{"LimitThenEdit", "abcdef\bz\r", 3, "abz"},
                    EditCase{"ZeroLimit", "abc\r", 0, ""},
                    EditCase{"ControlsIgnored", "a\tb\x01\r", 10, "ab"},
                    EditCase{"CodePageBytesKept", "caf\x82\r", 10, "caf\x82"}),
    [](const testing::TestParamInfo<EditCase>& i) { return i.param.name; });

// An offered text: Enter takes it, a typed character replaces it, Backspace edits it; Esc
// clears it, or cancels the whole line when asked to whatever was typed.
TEST(Console, ReadlineOffersATextAndEscCancelsWhenAsked) {
  const struct {
    const char* name;
    std::string typed;
    bool esccancels;
    std::string line;
    bool cancelled;
  } cases[] = {
      {"Enter takes it", "\r", false, "Mrs Okafor", false},
      {"typing replaces it", "Mr Li\r", false, "Mr Li", false},
      {"Backspace edits it", "\b\bxx\r", false, "Mrs Okafxx", false},
      {"Esc clears it", "\x1b\r", false, "", false},
      {"Esc on the offer cancels", "\x1b", true, "", true},
      {"Esc after typing cancels", "abc\x1b", true, "", true},
  };
  for (const auto& c : cases) {
    Headless con;
    con.type(c.typed);
    con.screen().disp_move(10, 20);
    con.screen().disp_flush();
    bool cancelled = false;
    const std::string line = con.readline(20, &cancelled, LineStart{"Mrs Okafor", c.esccancels});
    EXPECT_EQ(cancelled, c.cancelled) << c.name;
    EXPECT_EQ(line, c.line) << c.name;
    EXPECT_EQ(con.keysleft(), 0u) << c.name;
  }
  Headless con;
  con.type("\r");
  con.screen().disp_move(10, 20);
  con.screen().disp_flush();
  con.readline(20, nullptr, LineStart{"Mrs Okafor", false});
  EXPECT_EQ(con.screen().text(10, 20, 11), "Mrs Okafor ");
}

TEST(Console, ReadlineLeftDeletesAndFunctionKeysAreIgnored) {
  Headless con{'a', 'b', Key::Left, Key::F1, Key::F10, 'c', Key::Enter};
  EXPECT_EQ(con.readline(10), "ac");
}

TEST(Console, ReadlineBeepsWhenFull) {
  struct Counting : ScriptTerminal {
    void beep() override { ++beeps; }
    int beeps = 0;
  } term;
  Console con(term);
  // The casts give the braced list a single element type, which a range-for over it needs.
  for (int k : {int('a'), int('b'), int('c'), int(Key::Enter)}) term.keys.push_back(k);
  EXPECT_EQ(con.readline(2), "ab");
  EXPECT_EQ(term.beeps, 1);
}

// Keys beyond a full field: a burst typed ahead (a paste) rings once; keys typed one by one,
// or a burst after the field took a key, ring again.
// A full line says its limit on a message row the line is not on, inside a frame's sides, the
// line itself untouched; the next key taken puts the row back.
TEST(Console, ReadlineSaysTheLimitWhenFull) {
  const struct {
    const char* name;
    int row;  // where the line is typed
    std::string typed;
    int saidrow;  // where the limit is said, -1 when not at the last key
  } cases[] = {
      {"a line elsewhere", 10, "abcd\r", 23},
      {"a prompt's line on row 24", 24, "abcd\r", 23},
      {"a line on row 23", 23, "abcd\r", 24},
      {"a key taken after it", 10, "abcd\b\r", -1},
      {"not full", 10, "abc\r", -1},
  };
  for (const auto& c : cases) {
    Headless con;
    con.attrs = chooseattrs(3);
    Screen& s = con.screen();
    scenery(s);
    s.disp_move(c.row, 20);
    s.disp_flush();
    const Screen before = s;
    con.pace().type(c.typed);
    const std::string line = con.readline(3);
    const Screen& shown = con.script().shown;  // while Enter was awaited
    EXPECT_EQ(shown.text(c.row, 20, static_cast<int>(line.size())), line) << c.name;
    EXPECT_EQ(line, c.typed.find('\b') == std::string::npos ? "abc" : "ab") << c.name;
    for (int r : {23, 24}) {
      if (r == c.row) continue;
      if (r == c.saidrow) {
        EXPECT_EQ(shown.rowtext(r), before.text(r, 0, 1) + "  At most 3 characters" + std::string(56, ' ') +
                                        before.text(r, 79, 1))
            << c.name;
        EXPECT_EQ(shown.attr(r, 3), con.attrs.msgatr) << c.name;
        EXPECT_EQ(shown.attr(r, 0), before.attr(r, 0)) << c.name;
      } else {
        EXPECT_EQ(shown.rowtext(r), before.rowtext(r)) << c.name << " row " << r;
      }
      EXPECT_EQ(s.rowtext(r), before.rowtext(r)) << c.name << ": put back, row " << r;
    }
  }
}

TEST(Console, ReadlineRingsOncePerBurstBeyondTheField) {
  struct Case {
    const char* name;
    std::vector<int> keys;  // with the ahead mark: typed before the program asked
    int beeps;
  };
  const int A = ScriptTerminal::aheadbit;
  std::vector<int> paste{'a', 'b'};
  for (int i = 0; i < 5000; ++i) paste.push_back(('x' + i % 3) | A);
  paste.push_back(Key::Enter | A);
  const Case cases[] = {
      {"paste", paste, 1},
      {"one by one", {'a', 'b', 'c', 'd', 'e', Key::Enter}, 3},
      {"two bursts around a key taken",
       {'a', 'b', 'c' | A, 'd' | A, Key::Backspace | A, 'e' | A, 'f' | A, 'g' | A, Key::Enter | A},
       2},
      {"a burst that ends, then one more", {'a', 'b', 'c' | A, 'd' | A, 'e', Key::Enter}, 2},
  };
  for (const Case& c : cases) {
    struct Counting : ScriptTerminal {
      void beep() override { ++beeps; }
      int beeps = 0;
    } term;
    term.pacing = true;
    Console con(term);
    for (int k : c.keys) term.keys.push_back(k);
    con.readline(2);
    EXPECT_EQ(term.beeps, c.beeps) << c.name;
  }
}

TEST(Console, ReadlineEchoesAtTheVisibleCursorAndKeepsTheOutputPosition) {
  Headless con;
  Screen& s = con.screen();
  s.disp_move(3, 5);
  s.disp_flush();
  // Moved without a flush: the visible cursor stays at row 3, column 5, while the output position
  // is now row 12, column 40.
  s.disp_move(12, 40);
  con.type("hi\r");
  con.readline(10);
  EXPECT_EQ(s.text(3, 5, 2), "hi");
  // Nothing was echoed at the output position, and the checks below show that it did not move.
  EXPECT_EQ(s.text(12, 40, 2), "  ");
  EXPECT_EQ(s.row(), 12);
  EXPECT_EQ(s.col(), 40);
}

TEST(Console, ReadlineTouchesOnlyTheCellsOfTheTypedText) {
  Headless con;
  Screen& s = con.screen();
  s.disp_move(13, 20);
  s.disp_puts("[#########]");
  s.disp_setattr(0x70);
  s.disp_move(13, 21);
  s.disp_flush();
  con.type("abc\b\b\r");
  EXPECT_EQ(con.readline(9), "a");
  // a stays in column 21, the deleted b and c leave blanks in 22 and 23, and the signs from column
  // 24 on were never reached.
  EXPECT_EQ(s.text(13, 20, 11), "[a  ######]");
  EXPECT_EQ(s.attr(13, 21), 0x70u);
  // Column 24 keeps the attribute it had before 0x70 was set, so the unused part of the field is
  // not recoloured.
  EXPECT_EQ(s.attr(13, 24), 0x07u);
}

TEST(Console, ReadlineLongerThanTheRowScrollsWithinIt) {
  Headless con;
  Screen& s = con.screen();
  // Marks the last column, which the echo must leave alone; typing starts at column 70, with nine
  // columns before the mark.
  s.disp_move(4, 79);
  s.disp_putc('|');
  s.disp_move(4, 70);
  s.disp_flush();
  con.type("0123456789ABCDEF\r");
  EXPECT_EQ(con.readline(20), "0123456789ABCDEF");
  // The 16 characters do not fit, so the last eight are shown, followed by a blank for the cursor
  // and the untouched mark.
  EXPECT_EQ(s.text(4, 70, 10), "89ABCDEF |");
  EXPECT_EQ(s.text(5, 0, 5), "     ") << "nothing wraps to the next row";
}

// A command handed a file: the strip says what is waited for and what Esc does; keys typed
// meanwhile are dropped, so the outcome waits for a key typed after it.
class RunCommand : public testing::Test {
 protected:
  struct Counting : ScriptTerminal {
    void beep() override { ++beeps; }
    int beeps = 0;
  };
  void SetUp() override {
    term.pacing = true;
    con.attrs = chooseattrs(3);
    scenery(con.screen());
    before = con.screen();
  }
  std::string script(const std::string& body) {
    dir.write("cmd.sh", "#!/bin/sh\n" + body);
    const std::string path = dir.path() + "/cmd.sh";
    ::chmod(path.c_str(), 0700);
    return path;
  }
  void ahead(std::initializer_list<int> ks) {
    for (int k : ks) term.keys.push_back(k | ScriptTerminal::aheadbit);
  }
  void run(const std::string& body) {
    script(body);
    con.runcommand({"./cmd.sh"}, "f.pdf", "", 5000, "Handing the PDF copy to cmd.sh ...", "handed", "failed: ");
  }
  ScratchDir dir;
  Counting term;
  Console con{term};
  Screen before;
};

TEST_F(RunCommand, ItsOutcomeWaitsForAKeyTypedAfterIt) {
  const struct {
    const char* body;
    std::string said;
  } cases[] = {
      {"sleep 0.2\n", "handed"},
      {"sleep 0.2; exit 3\n", "failed: ./cmd.sh ended with status 3"},
  };
  for (const auto& c : cases) {
    term.beeps = 0;
    ahead({'x', Key::Enter, ' '});
    term.keys.push_back('k');
    run(c.body);
    EXPECT_EQ(term.keys.size(), 0u) << c.body;
    EXPECT_EQ(term.shown.text(23, 3, static_cast<int>(c.said.size())), c.said) << c.body;
    EXPECT_EQ(term.beeps, 1) << c.body;
    expectsame(con.screen(), before);
  }
}

TEST_F(RunCommand, EscStopsWaitingAndAFailureIsToldWhenItEnds) {
  ahead({Key::Esc});
  term.keys.push_back('k');  // typed once the failure is there
  const auto start = std::chrono::steady_clock::now();
  run("sleep 0.4; exit 3\n");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300)) << "Esc left the wait";
  EXPECT_EQ(term.shown.rowtext(23), padded("   Handing the PDF copy to cmd.sh ..."));
  EXPECT_EQ(term.shown.rowtext(24),
            padded("   Esc stops waiting; what comes of it is said when it ends."));
  expectsame(con.screen(), before);
  EXPECT_EQ(con.getkey(), 'k');
  EXPECT_EQ(term.shown.rowtext(23), padded("   failed: ./cmd.sh ended with status 3"));
  expectsame(con.screen(), before);
}

// Regression: a key typed before the failure came (an Esc during the wait) took it away unread.
TEST_F(RunCommand, AToldFailureStandsOverKeysTypedBeforeItAndWhatDrawsOverIt) {
  ahead({Key::Esc});
  run("sleep 0.2; exit 3\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // ended, not yet looked at
  ahead({'a'});
  term.keys.push_back('b');
  EXPECT_EQ(con.getkey(), 'a');
  const std::string failed = padded("   failed: ./cmd.sh ended with status 3");
  EXPECT_EQ(con.screen().rowtext(23), failed) << "it stands after a key typed before it";
  // The screen that key led to draws over the rows: the failure comes back over it.
  Screen& s = con.screen();
  Screen drawn = before;
  for (Screen* on : {&s, &drawn}) {
    on->disp_setattr(0x70);
    on->disp_move(23, 0);
    on->disp_puts("redrawn");
  }
  EXPECT_EQ(con.getkey(), 'b');
  EXPECT_EQ(term.shown.rowtext(23), failed);
  expectsame(con.screen(), drawn);
}

TEST(Console, ReadlineThrowsWhenTheScriptRunsOut) {
  Headless con;
  con.type("abc");
  // There is no Enter in the script, so readline passes the exception on and does not return the
  // unfinished "abc".
  EXPECT_THROW(con.readline(10), KeysExhausted);
}
