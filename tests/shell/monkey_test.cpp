// Random keys through the whole program on the demo catalogue: every screen, every key, in any
// order. Nothing may crash, leave the tables or the screen's bounds, or stop reading keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "catalogue/loadmodel.h"
#include "platform/keys.h"
#include "shell/startup.h"
#include "shell_rig.h"

namespace {

const int keys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::PgUp, Key::PgDn, Key::Home,
                    Key::End, Key::Ins, Key::Del, Key::Enter, Key::Enter, Key::Enter, Key::Esc,
                    Key::Backspace, Key::AltE, Key::AltI, Key::AltS, Key::AltP, Key::AltL,
                    Key::F1, Key::F2, Key::F3, Key::F4, Key::F5, Key::F6, Key::F7, Key::F8,
                    Key::F9, Key::F10, Key::CtrlF1, Key::CtrlF8, Key::CtrlF9, '+', '-', '1',
                    '5', '0', 't', 'x', ' ', Key::Down, Key::Down, Key::Enter, Key::AltC, 'C', Key::AltD,
                    Key::Tab, ',', '.'};

// Whether a box is drawn: a top-left corner with its top edge running on to the right.
bool framed(const Screen& s) {
  for (int y = 0; y + 1 < Screen::rows; ++y)
    for (int x = 0; x + 1 < Screen::cols; ++x) {
      const uint8_t c = s.cell(y, x).ch, edge = s.cell(y, x + 1).ch;
      if ((c == 0xC9 || c == 0xDA || c == 0xD5 || c == 0xD6) && (edge == 0xCD || edge == 0xC4)) return true;
    }
  return false;
}

// The keys in r, played through the main menu until the program quits or they run out. Any
// other way out (an exception of the program's) fails the run.
void playout(Rig& r) {
  startup(r.app, 3);
  r.app.prn.capture();  // a printer that never fills the disk
  r.app.con.printer = &r.app.prn;
  try {
    mainloop(r.app);
  } catch (const KeysExhausted&) {
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the program ended by an exception: " << e.what();
  }
}

// What a run must leave, however it went: the tables kept within their bounds, a screen that
// still shows a box, the output position on it.
void expectsound(const Rig& r) {
  const QuoteMemory& m = r.app.quote;
  EXPECT_GE(m.mk.makecnt, 0);
  EXPECT_LE(m.mk.makecnt, maxmakes);
  EXPECT_GE(m.mk.modelcnt, 0);
  EXPECT_LE(m.mk.modelcnt, maxmodels);
  EXPECT_GE(m.mk.makexr, 0);
  EXPECT_LT(m.mk.makexr, maxmakes);
  EXPECT_GE(m.makes.opt, 0);
  EXPECT_LT(m.makes.opt, Config::maxmakes);
  EXPECT_GE(m.style.entry, 0);
  EXPECT_LT(m.style.entry, maxopt);
  const Screen& s = r.con.screen();
  EXPECT_TRUE(s.row() >= 0 && s.row() < Screen::rows && s.col() >= 0 && s.col() <= Screen::cols);
  EXPECT_TRUE(framed(s)) << s.rowtext(0) << "\n"
                         << s.rowtext(12);
}

TEST(Monkey, RandomKeysOverTheDemo) {
  const std::filesystem::path demo = std::filesystem::path(VQ_FIXTURES).parent_path().parent_path().parent_path() / "demo";
  ASSERT_TRUE(std::filesystem::exists(demo / "config.94"));
  int quotes = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    ScratchDir dir;
    // The catalogue's files only: "make run" may have left saved quotes beside them.
    for (const auto& e : std::filesystem::directory_iterator(demo))
      if (e.is_regular_file() && e.path().filename() != "PRN")
        std::filesystem::copy_file(e.path(), std::filesystem::path(dir.path()) / e.path().filename());
    Rig r;
    r.app.sw.debug = seed % 5 == 0;
    r.app.sw.meminfo = seed % 7 == 0;
    std::mt19937 rng(seed);
    r.con.keys({' '});  // the logo
    const int n = 300 + static_cast<int>(rng() % 500);
    for (int i = 0; i < n; ++i) r.con.keys({keys[rng() % std::size(keys)]});
    playout(r);
    if (r.app.prn.captured().find("PRICE SUMMARY") != std::string::npos) ++quotes;
    expectsound(r);
  }
  // The keys reach the option screen and its print menu often enough to mean something.
  EXPECT_GE(quotes, 10);
}

}  // namespace

namespace {

// The demo with bytes of its make and price files changed at random: the screens meet prices
// of any size, odd statuses, cut lines and stray control characters.
TEST(Monkey, RandomKeysOverADamagedDemo) {
  const std::filesystem::path demo = std::filesystem::path(VQ_FIXTURES).parent_path().parent_path().parent_path() / "demo";
  const char junk[] = {';', '\n', '9', '0', '-', '*', '#', '>', ' ', '\t', '\x1a', '\xff', 'S', 'E', 'I', 'D'};
  int quotes = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    ScratchDir dir;
    std::mt19937 rng(seed * 7919);
    for (const auto& e : std::filesystem::directory_iterator(demo)) {
      if (!e.is_regular_file() || e.path().filename() == "PRN") continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), {});
      const std::string name = e.path().filename().string();
      const bool data = name.find(".94") != std::string::npos || name.back() == 'S';
      if (data && name != "config.94" && !text.empty())
        for (int k = 0; k < 40; ++k) text[rng() % text.size()] = junk[rng() % sizeof junk];
      dir.write(name, text);
    }
    Rig r;
    std::mt19937 keyrng(seed);
    r.con.keys({' '});
    for (int i = 0; i < 600; ++i) r.con.keys({keys[keyrng() % std::size(keys)]});
    playout(r);
    if (r.app.prn.captured().find("PRICE SUMMARY") != std::string::npos) ++quotes;
    expectsound(r);
  }
  // Damaged files still open models often enough for the keys to price some of them.
  EXPECT_GE(quotes, 4);
}

}  // namespace
