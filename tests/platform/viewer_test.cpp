// Text viewer: first screen, scrolling and jumps, end of text, printing, screen restore.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "picture.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/viewer.h"

namespace {

std::string label(int n) { return "Line " + std::to_string(n); }

// "Line 1\n" ... "Line n\n", optionally with DOS line ends.
std::string numbered(int n, const char* eol = "\n") {
  std::string t;
  for (int i = 1; i <= n; ++i) t += label(i) + eol;
  return t;
}

std::string pad(std::string s, size_t len) {
  s.resize(len, ' ');
  return s;
}

struct ViewerTest : ::testing::Test {
  Headless con;
  TextFile fp;
  Printer prn;
  int meminfo = 0;

  // Colour scheme: the interior (0x70) and its frame (0x07) differ.
  void SetUp() override { con.attrs = chooseattrs(3); }
  unsigned fileatr() const { return con.attrs.fileatr; }

  void withprinter() {
    prn.capture();
    con.printer = &prn;
  }
  // Runs the viewer with the keys and Esc; returns the screen as it was at the last key wait.
  Screen view(const std::string& text, std::initializer_list<int> keys) {
    fp.openmemory(text);
    con.keys(keys).keys({Key::Esc});
    EXPECT_EQ(dispfile(con, fp, meminfo), 0);
    return con.script().shown;
  }
};

// Every window row shows the line top + row - 1 of "Line n" text, or is blank past the end.
void expectwindow(const Screen& s, int top, int linecnt) {
  for (int r = 1; r <= 23; ++r) {
    int line = top + r - 1;
    std::string want = line <= linecnt ? label(line) : "";
    EXPECT_EQ(s.text(r, 1, 78), pad(" " + want, 78)) << "row " << r;
  }
}

TEST_F(ViewerTest, OpensFramedWindowWithFirstLinesAndStatus) {
  Screen s = view(numbered(5), {});
  const unsigned frame = revatr(fileatr());
  EXPECT_EQ(s.cell(0, 0), (Cell{0xC9, static_cast<uint8_t>(frame)}));
  EXPECT_EQ(s.cell(24, 79), (Cell{0xBC, static_cast<uint8_t>(frame)}));
  EXPECT_EQ(s.cell(12, 79), (Cell{0xBA, static_cast<uint8_t>(frame)}));
  EXPECT_EQ(s.text(24, 15, 44), "Arrows/PgUp/PgDn=Move    Esc=Exit   F8=Print");
  EXPECT_EQ(s.attr(24, 15), frame);
  expectwindow(s, 1, 5);
  EXPECT_EQ(s.attr(1, 2), fileatr());
  EXPECT_EQ(s.attr(23, 78), fileatr());
  EXPECT_EQ(s.text(24, 66, 9), "   5 of 5");
  EXPECT_EQ(s.attr(24, 67), fileatr());
  EXPECT_EQ(s.cell(24, 75), (Cell{0xCD, static_cast<uint8_t>(frame)}));
}

TEST_F(ViewerTest, EmptyFileShowsEmptyWindowAndZeroCount) {
  Screen s = view("", {Key::Down, Key::End});
  expectwindow(s, 1, 0);
  EXPECT_EQ(s.text(24, 66, 9), "   0 of 0");
}

TEST_F(ViewerTest, StartsFromTheBeginningWhereverTheStreamStands) {
  fp.openmemory(numbered(30));
  fp.seek(40);
  con.keys({Key::Esc});
  dispfile(con, fp, meminfo);
  expectwindow(con.script().shown, 1, 30);
}

struct Move {
  int linecnt;
  std::vector<int> keys;
  int top;
  const char* status;
};

TEST_F(ViewerTest, KeysMoveTheWindowWithinItsBounds) {
  const Move moves[] = {
      {23, {Key::Down, Key::PgDn, Key::End}, 1, "  23 of 23"},
      {24, {Key::Down, Key::Down, Key::Down, Key::Down, Key::Down}, 4, "  24 of 24"},
      {24, {Key::End}, 4, "  24 of 24"},
      {24, {Key::End, Key::Home}, 1, "  23 of 24"},
      {100, {Key::Up, Key::PgUp, Key::Home}, 1, "  23 of 100"},
      {100, {Key::PgDn}, 19, "  41 of 100"},
      {100, {Key::PgDn, Key::End}, 80, " 100 of 100"},
      {100, {Key::PgDn, Key::End, Key::Up}, 79, " 100 of 100"},
      {100, {Key::End, Key::PgUp, Key::PgUp}, 44, "  66 of 100"},
      {100, {Key::End, Key::Home}, 1, "  23 of 100"},
      {100, {Key::PgDn, Key::PgDn, Key::PgUp, Key::Down}, 20, "  42 of 100"},
      {100, {Key::PgDn, Key::PgDn, Key::PgDn, Key::PgDn, Key::PgDn}, 80, " 100 of 100"},
      {100, {Key::Down, Key::Down, Key::Down, Key::Up}, 3, "  25 of 100"},
      {100, {'x', Key::F1, Key::Left, Key::Enter, Key::CtrlF8}, 1, "  23 of 100"},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(::testing::Message() << m.linecnt << " lines, " << m.keys.size() << " keys, top "
                                      << m.top);
    Headless c;
    c.attrs = con.attrs;
    TextFile f;
    f.openmemory(numbered(m.linecnt));
    for (int k : m.keys) c.keys({k});
    c.keys({Key::Esc});
    dispfile(c, f);
    expectwindow(c.script().shown, m.top, m.linecnt);
    const std::string want = m.status;
    EXPECT_EQ(c.script().shown.text(24, 66, static_cast<int>(want.size())), want);
  }
}

TEST_F(ViewerTest, ScrollingThroughAFileWithDosLineEnds) {
  ASSERT_TRUE(fp.open(VQ_FIXTURES "/viewer_crlf.txt"));
  withprinter();
  con.keys({Key::PgDn, Key::Up, Key::Up, Key::End, Key::Up, Key::F8, Key::Esc});
  dispfile(con, fp, meminfo);
  expectwindow(con.script().shown, 19, 40);
  EXPECT_EQ(con.script().shown.text(24, 66, 10), "  40 of 40");
  // Read as DOS text mode read it, the printout has this system's line ends.
  EXPECT_EQ(prn.captured(), numbered(40));
}

TEST_F(ViewerTest, CtrlZEndsTheTextForViewingAndPrinting) {
  withprinter();
  Screen s = view(numbered(30) + "" + numbered(5), {Key::End, Key::F8});
  expectwindow(s, 10, 30);
  EXPECT_EQ(s.text(24, 66, 10), "  30 of 30");
  EXPECT_EQ(prn.captured(), numbered(30));
}

struct TextEnd {
  const char* what;
  std::string text;
  int linecnt;
  const char* status;
  std::string printed;
};

TEST_F(ViewerTest, GreaterThanLineOrEofMarkerEndsTheTextAlsoForPrinting) {
  const std::string tail = "after the end\n";
  const TextEnd cases[] = {
      {"'>' at line 10", numbered(9) + ">stop\n" + tail, 9, "   9 of 9", numbered(9)},
      {"'>' at line 24", numbered(23) + ">\n" + numbered(30), 23, "  23 of 23", numbered(23)},
      {"*eof at line 5", numbered(4) + "*eof\n" + numbered(40), 4, "   4 of 4", numbered(4)},
      {"'>' first", ">\n" + numbered(3), 0, "   0 of 0", ""},
  };
  for (const TextEnd& c : cases) {
    SCOPED_TRACE(c.what);
    Headless h;
    Printer p;
    p.capture();
    h.printer = &p;
    TextFile f;
    f.openmemory(c.text);
    h.keys({Key::End, Key::F8, Key::Esc});
    dispfile(h, f);
    expectwindow(h.script().shown, 1, c.linecnt);
    const std::string want = c.status;
    EXPECT_EQ(h.script().shown.text(24, 66, static_cast<int>(want.size())), want);
    EXPECT_EQ(p.captured(), c.printed);
  }
}

TEST_F(ViewerTest, FormFeedLineIsBlankedTwoCharactersFirstAndEmptyAfterMoving) {
  std::string text = numbered(2) + "\fPage two\n" + numbered(40).substr(numbered(3).size());
  withprinter();
  Screen first = view(text, {Key::F8});
  EXPECT_EQ(first.text(3, 1, 12), "   age two  ");
  EXPECT_EQ(first.text(4, 2, 6), "Line 4");
  // Printed, the form feed reaches the paper and starts a new page.
  EXPECT_EQ(prn.captured(), text);

  Screen moved = view(text, {Key::PgDn, Key::PgUp});
  EXPECT_EQ(moved.text(2, 2, 6), "Line 2");
  EXPECT_EQ(moved.text(3, 1, 78), std::string(78, ' '));
  EXPECT_EQ(moved.text(4, 2, 6), "Line 4");
}

TEST_F(ViewerTest, LongLineIsTwoViewLinesButOnePrintedLine) {
  std::string longline;
  for (int i = 0; i < 100; ++i) longline += static_cast<char>('A' + i % 26);
  std::string text = longline + "\nNext\n";
  withprinter();
  Screen s = view(text, {Key::F8});
  EXPECT_EQ(s.text(1, 2, 77), longline.substr(0, 77));
  EXPECT_EQ(picture(s, 1, 79, 1), "║");
  EXPECT_EQ(s.text(2, 1, 78), pad(" " + longline.substr(79), 78));
  EXPECT_EQ(s.text(3, 2, 4), "Next");
  EXPECT_EQ(s.text(24, 66, 9), "   3 of 3");
  EXPECT_EQ(prn.captured(), text);
}

TEST_F(ViewerTest, FourHundredLinesCountAs299ButPrintWhole) {
  std::string text = numbered(400);
  withprinter();
  Screen top = view(text, {Key::F8});
  EXPECT_EQ(top.text(24, 66, 11), "  23 of 299");
  EXPECT_EQ(prn.captured(), text);

  Screen end = view(text, {Key::End});
  expectwindow(end, 279, 299);
  EXPECT_EQ(end.text(24, 66, 11), " 299 of 299");
}

class ViewerLeave : public ViewerTest, public ::testing::WithParamInterface<int> {};

TEST_P(ViewerLeave, RestoresTheScreenBelowExactly) {
  Screen& s = con.screen();
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      s.disp_move(r, c);
      s.disp_setattr(static_cast<unsigned>((r * 7 + c) & 0x7F));
      s.disp_putc('!' + (r + c) % 90);
    }
  const std::vector<Cell> before = s.disp_peekbox(0, 0, 24, 79);
  fp.openmemory(numbered(60));
  con.keys({Key::PgDn, Key::End, GetParam()});
  EXPECT_EQ(dispfile(con, fp, meminfo), 0);
  EXPECT_EQ(con.keysleft(), 0u);
  EXPECT_EQ(s.disp_peekbox(0, 0, 24, 79), before);
}

INSTANTIATE_TEST_SUITE_P(EscAndBackspace, ViewerLeave, ::testing::Values(Key::Esc, Key::Backspace));

TEST_F(ViewerTest, WithoutPrinterF8SaysSoAndKeepsTheViewerOpen) {
  fp.openmemory(numbered(30));
  con.keys({Key::PgDn, Key::F8});
  EXPECT_THROW(dispfile(con, fp, meminfo), KeysExhausted);
  EXPECT_EQ(con.screen().text(23, 3, 26), "No printer or print error.");

  Screen after = view(numbered(30), {Key::Down, Key::F8, ' '});
  expectwindow(after, 2, 30);
  EXPECT_EQ(after.text(24, 66, 10), "  24 of 30");
  EXPECT_EQ(after.attr(24, 67), fileatr());
}

TEST_F(ViewerTest, F8OnAPrinterThatTakesNothingSaysSo) {
  ASSERT_TRUE(prn.open("/dev/full"));
  con.printer = &prn;
  fp.openmemory(numbered(30));
  con.keys({Key::F8});
  EXPECT_THROW(dispfile(con, fp, meminfo), KeysExhausted);
  EXPECT_EQ(con.screen().text(23, 3, 26), "No printer or print error.");
}

TEST_F(ViewerTest, MeminfoReportsFreeStackBeforeTheText) {
  meminfo = 1;
  fp.openmemory(numbered(3));
  EXPECT_THROW(dispfile(con, fp, meminfo), KeysExhausted);
  const std::string msg = con.screen().text(23, 3, 60);
  ASSERT_EQ(msg.substr(0, 23), " Bytes left in stack = ");
  EXPECT_GT(std::atol(msg.c_str() + 23), 0);
}

TEST_F(ViewerTest, ScrambledLineShowsPlain) {
  std::string secret = "Secret line\n";
  scramble(secret.data(), secret.size());
  ASSERT_GE(static_cast<unsigned char>(secret[0]), 0x80);
  Screen s = view("Plain\n" + secret, {});
  EXPECT_EQ(s.text(2, 2, 12), "Secret line ");
}

TEST_F(ViewerTest, ControlCharactersStayInsideTheirRow) {
  std::string tabs(40, '\t');
  std::string text = "a\tb\n"                    // tab to the next multiple of 8
                     "c\rd\be\af\vg\x7fh\x01\n"  // cursor controls dropped, others shown
                     + tabs + "x\n"              // tabs run out at the window's edge
                     + std::string(70, '-') + "\t\tzz\n" + "mid\fline\n";
  Screen s = view(text, {});
  EXPECT_EQ(s.text(1, 1, 9), " a     b ");
  EXPECT_EQ(s.text(2, 1, 10), " cdefgh\x01  ");
  EXPECT_EQ(s.text(3, 1, 78), std::string(78, ' '));
  EXPECT_EQ(s.text(4, 2, 77), std::string(70, '-') + std::string(7, ' '));
  EXPECT_EQ(s.text(5, 1, 10), " midline  ");
  for (int r = 1; r <= 23; ++r) {
    EXPECT_EQ(s.cell(r, 0).ch, 0xBA) << "row " << r;
    EXPECT_EQ(s.cell(r, 79).ch, 0xBA) << "row " << r;
  }
}

TEST_F(ViewerTest, BinaryAndHugeFilesNeverLeaveTheWindow) {
  std::mt19937 gen(12345);
  std::string junk;
  for (int i = 0; i < 200000; ++i) {
    unsigned char b = static_cast<unsigned char>(gen());
    // Ctrl-Z or a '>' at a line start would end the text early.
    junk += static_cast<char>(b == 0x1A || b == '>' ? 'z' : b);
    if (i % 50000 == 0) junk += std::string(100000, 'q');
  }
  for (int i = 0; i < 3000; ++i) junk += "\f\t\r>\n";
  withprinter();
  Screen s = view(junk, {Key::End, Key::PgUp, Key::Up, Key::F8, Key::Home, Key::PgDn, Key::Down});
  EXPECT_EQ(s.text(24, 66, 11), "  42 of 299");
  for (int r = 1; r <= 23; ++r) {
    EXPECT_EQ(s.cell(r, 0).ch, 0xBA) << "row " << r;
    EXPECT_EQ(s.cell(r, 79).ch, 0xBA) << "row " << r;
    EXPECT_EQ(s.cell(r, 1), (Cell{' ', static_cast<uint8_t>(fileatr())})) << "row " << r;
    for (int c = 1; c <= 78; ++c) ASSERT_EQ(s.attr(r, c), fileatr()) << r << "," << c;
  }
  EXPECT_EQ(s.text(24, 15, 44), "Arrows/PgUp/PgDn=Move    Esc=Exit   F8=Print");
  EXPECT_FALSE(prn.captured().empty());
}

}  // namespace
