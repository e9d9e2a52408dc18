// Ctrl-F1 at every key wait of the shell, and the order of the start-up steps, seen through a
// terminal that keeps the screen of each key wait.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/bigbuf.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "screens/payment.h"
#include "shell/startup.h"
#include "platform/viewer.h"
#include "shell_rig.h"

namespace {

// The screen the user saw at each blocking key wait, in order.
struct Recorder : ScriptTerminal {
  std::vector<Screen> waits;
  int readkey(int timeout_ms) override {
    if (timeout_ms < 0) waits.push_back(shown);
    return ScriptTerminal::readkey(timeout_ms);
  }
};

struct RecRig {
  Recorder term;
  Console con{term};
  App app{con, {}, {}, {}, 0};
  Printer prn;
  RecRig() {
    con.attrs = chooseattrs(3);
    prn.capture();
    con.printer = &prn;
  }
  void keys(std::initializer_list<int> ks) {
    for (int k : ks) term.keys.push_back(k);
  }
  void type(const std::string& s) {
    for (unsigned char c : s) term.keys.push_back(c);
  }
};

bool sameexcept(const Screen& a, const Screen& b, int top, int bottom) {
  for (int r = 0; r < Screen::rows; ++r)
    for (int c = 0; c < Screen::cols; ++c)
      if ((r < top || r > bottom) && !(a.cell(r, c) == b.cell(r, c))) return false;
  return true;
}

bool same(const Screen& a, const Screen& b) { return sameexcept(a, b, -1, -1); }

struct WaitCase {
  const char* where;
  std::function<void(RecRig&)> run;  // runs the screen; its first key wait gets Ctrl-F1
  std::vector<int> after;            // keys that close it once the box has gone
  bool loops;                        // the screen keeps waiting after Ctrl-F1
};

TEST(CtrlF1, PrintsALineFromEveryKeyWaitAndGivesTheScreenBack) {
  const WaitCase cases[] = {
      {"logo", [](RecRig& r) { logo(r.app); }, {}, false},
      {"message strip", [](RecRig& r) { EXPECT_EQ(r.con.dispmsg("A message"), Key::CtrlF1); }, {}, false},
      {"main menu", [](RecRig& r) { EXPECT_EQ(operchoice(r.app), 1); }, {Key::Down, Key::Enter}, true},
      {"viewer",
       [](RecRig& r) {
         TextFile f;
         f.openmemory("Line one\nLine two\n");
         dispfile(r.con, f, r.app.sw.meminfo);
       },
       {Key::Esc},
       true},
      // The table's closing key: Ctrl-F1 closes it like any key other than F8.
      {"payment table", [](RecRig& r) { getintdata(r.con); }, {}, false},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.where);
    ScratchDir dir;
    dir.write("VQ_logo.dat", "  Logo line\n");
    RecRig r;
    procconf(r.app.cfg, "D;First;q;\n");
    procconf(r.app.cfg, "D;Second;q;\n");
    if (std::string(c.where) == "payment table") r.type("500\r");
    r.keys({Key::CtrlF1});
    r.type("Stock 4711\r");
    for (int k : c.after) r.keys({k});
    const size_t before = r.term.waits.size();
    c.run(r);
    EXPECT_EQ(r.term.keys.size(), 0u);
    EXPECT_EQ(r.prn.captured(), "Stock 4711\n");

    // The first wait after the amount is the screen's own; the box then covers rows 5-9 only.
    auto& w = r.term.waits;
    size_t own = before + (std::string(c.where) == "payment table" ? 4 : 0);
    ASSERT_GT(w.size(), own + 1);
    const Screen& screen = w[own];
    const Screen& box = w[own + 1];
    EXPECT_EQ(box.text(5, 32, 17), "PRINT INFORMATION");
    EXPECT_TRUE(sameexcept(box, screen, 5, 9));
    if (c.loops) {
      // The next wait of the screen itself shows it exactly as before.
      const size_t next = own + 1 + std::string("Stock 4711\r").size();
      ASSERT_GT(w.size(), next);
      EXPECT_TRUE(same(w[next], screen));
    }
  }
}

TEST(StartupOrder, MessagesComeInTheOrderOfTheSteps) {
  ScratchDir dir;
  // No first file; the second one names a printer that cannot be opened.
  dir.write("VQ_conf.txt", "P1;no-such-folder/prn;\nD;Quit;q;\n");
  dir.write("VQ_logo.dat", "  Logo line\n");
  RecRig r;
  r.app.sw.meminfo = 1;
  r.keys({' ', ' ', ' ', ' ', Key::Enter});
  startup(r.app, 3);
  mainloop(r.app);
  EXPECT_EQ(r.term.keys.size(), 0u);

  const auto& w = r.term.waits;
  ASSERT_EQ(w.size(), 5u);
  EXPECT_EQ(w[0].text(23, 3, 20), "IO error config.94  ");
  EXPECT_EQ(w[0].hidecount(), 1) << "the cursor is hidden before the configuration is read";
  EXPECT_EQ(w[1].text(23, 3, 20), "Printer open error. ");
  EXPECT_EQ(w[1].text(21, 36, 9), std::string(9, ' ')) << "the printer comes before the logo";
  EXPECT_EQ(w[2].text(1, 2, 11), "  Logo line");
  EXPECT_EQ(w[2].text(24, 30, 24), "Hit any key to continue.");
  EXPECT_EQ(w[3].text(23, 3, 20), "Buff size or data = ");
  EXPECT_EQ(w[3].text(23, 23, static_cast<int>(std::to_string(sizeof(bigbuf)).size())),
            std::to_string(sizeof(bigbuf)));
  EXPECT_EQ(w[3].text(21, 36, 9), "Ver 2.6.0") << "the memory report stands over the logo";
  EXPECT_EQ(w[4].text(5, 35, 13), "SELECT OPTION");
  EXPECT_EQ(w[4].text(6, 27, 4), "Quit");
}

}  // namespace
