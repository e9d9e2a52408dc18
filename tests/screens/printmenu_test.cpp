// The print menu: its box, items and highlight, the keys, what reaches the printer for each
// item, and the missing or failing printer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/enginescript.h"
#include "catalogue/loadmodel.h"
#include "documents/quotetext.h"
#include "screens/printmenu.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace {

const char block[] =
    ">HTarn Tern 1994\n>s400;\n>S\nT2;O;13000;15000;Tern coupe\n T2;I;AC\n"
    ">O\nAC;O;700;800;Air conditioning\nSUN;O;600;700;Sunroof\n SUN;i;MAT\nMAT;O;50;60;Mats\n"
    "PKG;O;1000;1200;Comfort package\n";

struct PrintMenuTest : ::testing::Test {
  Headless con;
  Printer prn;
  Config cfg;
  Switches sw;
  QuoteMemory mem;
  Quote q{con, cfg, sw, mem};

  // The option screen's state: style T2 chosen, SUN added, a footer configured.
  void SetUp() override {
    con.attrs = chooseattrs(3);
    TextFile f;
    f.openmemory(block);
    loadblock(*q.ps, f, 0, ' ', q.ctx);
    bigbuf& b = q.b();
    Action a;
    ASSERT_EQ(parseaction(b, 0, "+SUN", a), "");
    playsession(b, q.ui, 0, {a});
    ASSERT_EQ(b.options[findid(b, "SUN", 0, entrycount(b))].stat, 'S');
    procconf(cfg, "ms;500;");
    procconf(cfg, "f0;Thank you @e;");
    // Something under the box that must come back.
    Screen& s = con.screen();
    s.disp_setattr(0x1e);
    for (int r = 0; r < Screen::rows; ++r) {
      s.disp_move(r, 0);
      s.disp_printf("%02d%s", r, std::string(78, static_cast<char>('a' + r % 26)).c_str());
    }
    s.disp_setattr(0x1e);
  }
  void withprinter() {
    prn.capture();
    con.printer = &prn;
  }
  std::string quote(int choice) { return quotetext(*q.ps, q.b(), cfg, choice); }
};

TEST_F(PrintMenuTest, MenuBoxItemsAndHighlight) {
  withprinter();
  con.keys({Key::Esc});
  printprice(q);
  const Screen& s = con.script().shown;
  EXPECT_EQ(s.cell(13, 15), (Cell{0xC9, 7}));
  EXPECT_EQ(s.cell(19, 60), (Cell{0xBC, 7}));
  EXPECT_EQ(s.text(13, 30, 19), "SELECT PRINT OPTION");
  EXPECT_EQ(s.attr(13, 30), 7u);
  const char* items[] = {"Print with Selected Options", "Print with Selected and Included Options",
                         "Print with All Options", "Customer's Copy (printout and PDF)", "Exit"};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(items[k]);
    std::string want = items[k];
    want.resize(40, ' ');
    EXPECT_EQ(s.text(14 + k, 17, 40), want);
    const unsigned atr = k == 0 ? 0x70 : 0x07;
    EXPECT_EQ(s.attr(14 + k, 17), atr);
    EXPECT_EQ(s.attr(14 + k, 56), atr);
  }
  // The interior is blank in attribute 7 around the items.
  EXPECT_EQ(s.cell(14, 16), (Cell{' ', 7}));
  EXPECT_EQ(s.cell(18, 59), (Cell{' ', 7}));
  EXPECT_EQ(s.cell(12, 15).attr, 0x1e);
  EXPECT_EQ(prn.captured(), "");
}

TEST_F(PrintMenuTest, HighlightFollowsUpAndDown) {
  withprinter();
  con.keys({Key::Down, Key::Down, Key::Up, Key::Esc});
  printprice(q);
  const Screen& s = con.script().shown;
  EXPECT_EQ(s.attr(14, 17), 7u);
  EXPECT_EQ(s.attr(15, 17), 0x70u);
  EXPECT_EQ(s.attr(16, 17), 7u);
}

TEST_F(PrintMenuTest, KeysChooseWhatIsPrinted) {
  struct Row {
    const char* name;
    std::vector<int> keys;
    int choice;  // 0: nothing printed
  } rows[] = {
      {"Enter takes item 1", {Key::Enter}, 1},
      {"F12 takes the highlighted item", {Key::Down, Key::F12}, 2},
      {"item 3", {Key::Down, Key::Down, Key::Enter}, 3},
      {"Exit", {Key::Down, Key::Down, Key::Down, Key::Down, Key::Enter}, 0},
      {"Down stops at Exit", {Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Enter}, 0},
      {"Up stops at item 1", {Key::Up, Key::Up, Key::Enter}, 1},
      {"Esc", {Key::Down, Key::Esc}, 0},
      {"Backspace", {Key::Backspace}, 0},
      {"other keys are ignored", {'x', Key::F1, Key::PgDn, '3', Key::Down, Key::Enter}, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    withprinter();
    const std::vector<Cell> before = con.screen().disp_peekbox(0, 0, 24, 79);
    for (int k : r.keys) con.keys({k});
    printprice(q);
    EXPECT_EQ(con.keysleft(), 0u);
    EXPECT_EQ(prn.captured(), r.choice ? quote(r.choice) : "");
    EXPECT_EQ(con.screen().disp_peekbox(0, 0, 24, 79), before);
    EXPECT_EQ(con.screen().disp_getattr(), 7u);
  }
}

// The three choices differ as the sections say: included MAT only from choice 2, the offered
// PKG only with choice 3, and the footer ends at its marker.
TEST_F(PrintMenuTest, ChoicesReachThePrinterWhole) {
  withprinter();
  con.keys({Key::Down, Key::Down, Key::Enter});
  printprice(q);
  const std::string& out = prn.captured();
  EXPECT_NE(out.find("  SUN     Sunroof"), std::string::npos);
  EXPECT_NE(out.find("Incl  : Mats"), std::string::npos);
  // Standard equipment without prices.
  EXPECT_NE(out.find("  AC      Air conditioning" + std::string(36 + 13, ' ') + "\n"), std::string::npos);
  EXPECT_NE(out.find("  PKG     Comfort package"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 13), "\n Thank you\n\f");
}

TEST_F(PrintMenuTest, NoPrinter) {
  con.keys({Key::Enter, ' '});
  printprice(q);
  const Screen& s = con.script().shown;
  EXPECT_EQ(s.text(23, 3, 26), "No printer or print error.");
  EXPECT_EQ(s.text(13, 30, 19), "SELECT PRINT OPTION");  // the box is still up
  EXPECT_EQ(con.keysleft(), 0u);
  EXPECT_EQ(con.screen().text(14, 17, 10), std::string(10, 'o'));
  EXPECT_EQ(con.screen().cell(14, 17).attr, 0x1e);
}

TEST_F(PrintMenuTest, ExitNeedsNoPrinter) {
  con.keys({Key::Up, Key::Down, Key::Down, Key::Down, Key::Down, Key::Enter});
  printprice(q);
  EXPECT_EQ(con.keysleft(), 0u);  // no message to wait on
}

// A device that fails on writing must not pass for a printed quote.
TEST_F(PrintMenuTest, WriteErrorIsReported) {
  ASSERT_TRUE(prn.open("/dev/full"));
  con.printer = &prn;
  con.keys({Key::Enter, ' '});
  printprice(q);
  EXPECT_EQ(con.keysleft(), 0u);
  EXPECT_EQ(con.script().shown.text(23, 3, 26), "No printer or print error.");
}

// Every frame the terminal was given, to see a message the next frame covers.
struct Frames : ScriptTerminal {
  std::vector<Screen> frames;
  void show(const Screen& s) override {
    frames.push_back(s);
    ScriptTerminal::show(s);
  }
};

TEST(PrintMenu, MemoryReportBeforeTheMenu) {
  Frames term;
  Console con(term);
  Config cfg;
  Switches sw;
  sw.meminfo = 1;
  QuoteMemory mem;
  Quote q{con, cfg, sw, mem};
  term.keys = {' ', Key::Esc};
  printprice(q);
  ASSERT_EQ(term.frames.size(), 2u);
  EXPECT_EQ(term.frames[0].text(23, 3, 23), " Bytes left in stack = ");
  EXPECT_NE(term.frames[0].text(13, 30, 19), "SELECT PRINT OPTION");
  EXPECT_EQ(term.frames[1].text(13, 30, 19), "SELECT PRINT OPTION");
}

}  // namespace
