// The help window (paging to the end and back, a missing file, F10's file) and the model
// information viewer (scrolling, its printout, no printer, a printer that fails).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scratchdir.h"
#include "screens/helpviewer.h"
#include "screens/infoviewer.h"
#include "platform/keys.h"
#include "windows_rig.h"

namespace {

using Strings = std::vector<std::string>;

std::string numbered(const char* stem, int from, int to) {
  std::string t;
  for (int k = from; k <= to; ++k) t += stem + std::to_string(k) + "\n";
  return t;
}
Strings lines(const char* stem, int from, int to, int rows) {
  Strings out;
  for (int k = from; k <= to; ++k) out.push_back(stem + std::to_string(k));
  out.resize(static_cast<size_t>(rows));
  return out;
}

struct Help : ::testing::Test {
  ScratchDir dir;
  rig::Session s;
  const Screen& frame(size_t i) { return s.film.frames.at(i); }
  // The ten text rows from column 12, 55 wide.
  Strings text(size_t i) { return rig::rows(frame(i), 13, 22, 12, 55); }
};

TEST_F(Help, PagesToTheEndAndBack) {
  dir.write("VQ_help.txt", numbered("Help line ", 1, 25));
  s.paint();
  const Screen before = s.con.screen();
  s.keys({Key::PgDn, Key::PgDn, Key::PgDn, Key::PgUp, Key::Home, Key::PgUp, 'x', Key::Esc});
  opthelp(s.q, Key::F1);
  ASSERT_EQ(s.film.frames.size(), 8u);

  const Screen& w = frame(0);
  EXPECT_EQ(w.cell(12, 10), (Cell{0xC9, 0x70}));
  EXPECT_EQ(w.cell(23, 70), (Cell{0xBC, 0x70}));
  EXPECT_EQ(w.text(23, 24, 31), "Home/PgDn/PgUp=scroll  Esc=exit");
  EXPECT_EQ(w.attr(23, 24), 0x70u);
  EXPECT_EQ(w.cell(13, 11), (Cell{' ', 0x70}));
  EXPECT_EQ(w.cell(22, 69), (Cell{' ', 0x70}));
  EXPECT_EQ(w.attr(13, 12), 0x70u);

  const Strings page0 = lines("Help line ", 1, 10, 10), page1 = lines("Help line ", 11, 20, 10),
                page2 = lines("Help line ", 21, 25, 10);
  const Strings want[] = {page0, page1, page2, page2, page1, page0, page0, page0};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(text(i), want[i]) << "frame " << i;

  EXPECT_TRUE(rig::same(s.con.screen(), before));
  EXPECT_EQ(s.con.screen().disp_getattr(), 7u);
}

TEST_F(Help, PageEnds) {
  struct Row {
    const char* what;
    std::string file;
    std::vector<int> keys;
    Strings last;  // the page shown at the final key wait
  } rows[] = {
      // Ten lines fill page 0 exactly, so the end of the file shows as an empty page 1.
      {"ten lines", numbered("Line ", 1, 10), {Key::PgDn, Key::PgDn}, Strings(10)},
      // Only the first 500 lines (50 pages) can be reached.
      {"more than 500 lines", numbered("L", 1, 520), std::vector<int>(60, Key::PgDn), lines("L", 491, 500, 10)},
      // A file line longer than 55 characters goes on over the next screen line; one of exactly
      // 55 leaves no empty screen line after it.
      {"long lines", std::string(70, 'a') + "\n" + std::string(55, 'b') + "\nnext\n", {}, {std::string(55, 'a'), std::string(15, 'a'), std::string(55, 'b'), "next", "", "", "", "", "", ""}},
      {"tabs and controls stay in the window", "a\tb\r\f\b\x7f"
                                               "c\n" +
                                                   std::string(60, '\t') + "z\n",
       {},
       {"a       bc", "", std::string(40, ' ') + "z", "", "", "", "", "", "", ""}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    dir.write("VQ_help.txt", r.file);
    s.film.frames.clear();
    for (int k : r.keys) s.film.keys.push_back(k);
    s.keys({Key::Esc});
    opthelp(s.q, Key::F1);
    EXPECT_EQ(text(s.film.frames.size() - 1), r.last);
    EXPECT_EQ(frame(s.film.frames.size() - 1).cell(14, 70).ch, 0xBA);
  }
}

TEST_F(Help, F10ShowsTheSavedText) {
  dir.write("VQ_help.txt", "Help\n");
  dir.write("VQ_save.dat", "Saved\n");
  s.keys({Key::Esc, Key::Esc});
  opthelp(s.q, Key::F10);
  opthelp(s.q, Key::F2);
  EXPECT_EQ(text(0)[0], "Saved");
  EXPECT_EQ(text(1)[0], "Help");
}

TEST_F(Help, MissingFile) {
  s.paint();
  const Screen before = s.con.screen();
  s.keys({' '});
  opthelp(s.q, Key::F1);
  ASSERT_EQ(s.film.frames.size(), 1u);
  EXPECT_EQ(frame(0).text(23, 3, 31), " No file or error opening file.");
  EXPECT_EQ(frame(0).cell(12, 10).ch, 0xC9);  // over the window
  EXPECT_TRUE(rig::same(s.con.screen(), before));
}

// n information lines "Info k", then the separator the style section drops.
std::string model(const std::string& info) { return info + "\n>s400;\n>S\nX1;O;17500;20000;Coupe\n"; }

const std::string univ = "#5;Cassette radio\n#127;Listed as printed\n#190;Warranty: 3 years\n";

struct Info : ::testing::Test {
  rig::Session s;
  Printer prn;
  const Screen& frame(size_t i) { return s.film.frames.at(i); }
  // The text rows 1 to 23 from column 2.
  Strings text(size_t i) { return rig::rows(frame(i), 1, 23, 2, 77); }
  std::string counter(size_t i) { return frame(i).text(24, 66, 10); }
};

TEST_F(Info, ScrollsThirtyLines) {
  s.start(model(numbered("Info ", 1, 30)));
  s.paint();
  s.con.screen().disp_setattr(0x1F);
  const Screen before = s.con.screen();
  s.keys({Key::Up, Key::Down, Key::End, Key::Down, Key::Home, Key::PgDn, Key::PgUp, Key::PgDn, Key::Up, Key::Esc});
  dispinfo(s.q);
  ASSERT_EQ(s.film.frames.size(), 10u);

  const Screen& w = frame(0);
  EXPECT_EQ(w.cell(0, 0), (Cell{0xC9, 7}));
  EXPECT_EQ(w.cell(23, 79), (Cell{0xBA, 7}));
  EXPECT_EQ(w.text(24, 15, 44), "Arrows/pgup/pgdn=Move    Esc=Exit   F8=Print");
  // Text, key line and counter in the attribute current at the opening.
  EXPECT_EQ(w.attr(24, 15), 0x1Fu);
  EXPECT_EQ(w.attr(1, 2), 0x1Fu);
  EXPECT_EQ(w.attr(24, 67), 0x1Fu);

  struct Want {
    int top;
    const char* counter;
  } want[] = {{1, "  23 of 30"}, {1, "  23 of 30"}, {2, "  24 of 30"}, {10, "  30 of 30"}, {10, "  30 of 30"}, {1, "  23 of 30"}, {10, "  30 of 30"}, {1, "  23 of 30"}, {10, "  30 of 30"}, {9, "  30 of 30"}};
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(text(i), lines("Info ", want[i].top, std::min(want[i].top + 22, 30), 23));
    EXPECT_EQ(counter(i), want[i].counter);
  }
  // Rows scrolled in past the end are blank in attribute 7.
  EXPECT_EQ(frame(3).attr(23, 2), 7u);
  EXPECT_TRUE(rig::same(s.con.screen(), before));
  EXPECT_EQ(s.con.screen().disp_getattr(), 0x1Fu);
}

TEST_F(Info, ShortListDoesNotMove) {
  s.start(model(numbered("Info ", 1, 23)));
  s.keys({Key::Down, Key::End, Key::PgDn, Key::Home, Key::Esc});
  dispinfo(s.q);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(text(i), lines("Info ", 1, 23, 23)) << i;
    EXPECT_EQ(counter(i), "  23 of 23");
  }
}

TEST_F(Info, JumpsRedrawAndLinesStayInTheirRow) {
  // 60 lines: End from the top moves 40 lines at once. Line 2 is full of tabs, which would
  // carry it over the frame and onto the next row.
  std::string info = "Info 1\n" + std::string(9, '\t') + std::string(66, 'x') + "\n" + numbered("Info ", 3, 60);
  s.start(model(info));
  s.keys({Key::End, Key::Home, Key::Esc});
  dispinfo(s.q);
  EXPECT_EQ(text(1), lines("Info ", 40, 60, 23));
  EXPECT_EQ(frame(2).text(3, 2, 6), "Info 3");
  EXPECT_EQ(frame(2).cell(2, 79).ch, 0xBA);
  EXPECT_EQ(frame(2).cell(3, 79).ch, 0xBA);
  EXPECT_TRUE(rig::same(frame(0), frame(2)));
}

TEST_F(Info, PrintsEveryLineThenAFormFeed) {
  s.start(model("First line\n#5\n#127\n#190\n" + numbered("Info ", 5, 30)), {}, univ);
  prn.capture();
  s.con.printer = &prn;
  s.keys({Key::Down, Key::Down, Key::F8, Key::Esc});
  dispinfo(s.q);
  EXPECT_EQ(prn.captured(), "First line\n    Cassette radio\nListed as printed\n    Warranty: 3 years\n" +
                                numbered("Info ", 5, 30) + "\f");
  // The screen does not move; on it the exemption from the indent is 190's, not 127's.
  EXPECT_TRUE(rig::same(frame(3), frame(2)));
  EXPECT_EQ(rig::rows(frame(0), 1, 4, 2, 77),
            (Strings{"First line", "    Cassette radio", "    Listed as printed", "Warranty: 3 years"}));
}

TEST_F(Info, NoPrinterOrAFailingOne) {
  s.start(model(numbered("Info ", 1, 5)));
  Printer full;
  ASSERT_TRUE(full.open("/dev/full"));
  struct Row {
    const char* what;
    Printer* printer;
  } rows[] = {{"no printer", nullptr}, {"printer not open", &prn}, {"write error", &full}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    s.con.printer = r.printer;
    s.film.frames.clear();
    s.keys({Key::F8, ' ', Key::Esc});
    dispinfo(s.q);
    ASSERT_EQ(s.film.frames.size(), 3u);
    EXPECT_EQ(frame(1).text(23, 3, 26), "No printer or print error.");
    // The viewer stays open, as it was.
    EXPECT_TRUE(rig::same(frame(2), frame(0)));
  }
}

TEST_F(Info, MemoryReport) {
  s.start(model(numbered("Info ", 1, 5)));
  s.sw.meminfo = 1;
  s.keys({' ', Key::Esc});
  dispinfo(s.q);
  EXPECT_EQ(frame(0).text(23, 3, 23), " Bytes left in stack = ");
  EXPECT_EQ(text(1)[0], "Info 1");
}

}  // namespace
