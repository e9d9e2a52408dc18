// Dealer listing: heading and prompt, two-row entries, entries for every state, matching of
// make and state, pages of twelve, bad record lines and bad files, the screen given back.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../scratchdir.h"
#include "quote/dealer.h"
#include "screen/headless.h"
#include "screen/keys.h"

namespace {

const char* const invalid = "Invalid Dealer file information.";
const char* const nodealers = "No Dealers for this make & state.";
const char* const cont = "  Press any key to continue.  ";

std::string rec(const std::string& make, const std::string& st, const std::string& name,
                const std::string& city = "Austin", const std::string& phone = "512-555-0100") {
  return make + "; " + st + "; " + name + "; 12 Main St; " + city + "; " + st.substr(0, 2) +
         "; 78701; " + phone + ";\n";
}
// "Dealer 1" ... "Dealer n" of make Brannock in TX, each in a city of its own.
std::string dealers(int n, int from = 1) {
  std::string t;
  for (int i = from; i < from + n; ++i)
    t += rec("Brannock", "TX", "Dealer " + std::to_string(i), "City" + std::to_string(i));
  return t;
}
const std::string heading = " VQ DEALER DIRECTORY\n Dealers by make and state\n*** end of heading\n";

struct DealerTest : ::testing::Test {
  ScratchDir dir;
  Config cfg;
  Headless con;

  // Colour scheme: the data attribute (0x13) and its reversal (0x31) differ.
  void SetUp() override { con.attrs = chooseattrs(3); }
  unsigned data() const { return con.attrs.dataatr; }
  unsigned rev() const { return revatr(con.attrs.dataatr); }

  void file(const std::string& text) { dir.write(cfg.dlrfile, text); }
  // Types the state code and presses Space `keys` times; the listing must then be waiting
  // for one more key. Returns the screen shown at that wait.
  Screen waiting(const std::string& code, int keys = 0, const char* make = "Brannock") {
    con.type(code + "\r");
    for (int i = 0; i < keys; ++i) con.keys({' '});
    EXPECT_THROW(listdlr(con, cfg, make), KeysExhausted);
    return con.script().shown;
  }
  // The listing must take exactly `keys` keys after the code, then return 0.
  void finishes(const std::string& code, int keys, const char* make = "Brannock") {
    con.type(code + "\r");
    for (int i = 0; i < keys; ++i) con.keys({' '});
    EXPECT_EQ(listdlr(con, cfg, make), 0);
    EXPECT_EQ(con.keysleft(), 0u);
  }
};

std::string pad(std::string s, size_t len = 40) {
  s.resize(len, ' ');
  return s;
}
// Name and address on one row, city to telephone on the next, five blanks in (the frame's
// bottom row is checked by the caller: the continue prompt covers part of it).
void expectentry(const Screen& s, int row, const std::string& name, const std::string& city) {
  EXPECT_EQ(s.text(row, 1, 40), pad(" " + name + "   12 Main St")) << "row " << row;
  if (row + 1 < 24) {
    EXPECT_EQ(s.text(row + 1, 1, 40), pad("      " + city + ", TX  78701   512-555-0100")) << "row " << row + 1;
  }
}

TEST_F(DealerTest, FrameHeadingAndPrompt) {
  file(heading + dealers(1));
  con.type("tx");  // the keys run out while the code is being typed
  EXPECT_THROW(listdlr(con, cfg, "Brannock"), KeysExhausted);
  const Screen& s = con.script().shown;
  EXPECT_EQ(s.cell(0, 0), (Cell{0xC9, static_cast<uint8_t>(rev())}));
  EXPECT_EQ(s.cell(24, 79), (Cell{0xBC, static_cast<uint8_t>(rev())}));
  EXPECT_EQ(s.cell(12, 79), (Cell{0xBA, static_cast<uint8_t>(rev())}));
  EXPECT_EQ(s.text(0, 29, 23), "\xCD" "DISPLAY LOCAL DEALERS" "\xCD");
  EXPECT_EQ(s.attr(0, 30), rev());
  EXPECT_EQ(s.text(1, 1, 21), "  VQ DEALER DIRECTORY");
  EXPECT_EQ(s.text(2, 2, 26), " Dealers by make and state");
  EXPECT_EQ(s.attr(1, 2), data());
  EXPECT_EQ(s.rowtext(3), "\xBA" + std::string(78, ' ') + "\xBA");  // the end line is dropped
  EXPECT_EQ(s.text(4, 20, 30), "Enter state code (2 char.): tx");
  EXPECT_EQ(s.attr(4, 20), data());
  EXPECT_EQ(s.attr(10, 40), data());
  EXPECT_TRUE(s.cursorvisible());
  EXPECT_EQ(s.cursorrow(), 4);
  EXPECT_EQ(s.cursorcol(), 50);
}

// A lower-case code lists the file's capitals; two-row entries from row 1, in dataatr.
TEST_F(DealerTest, ListingOfOneDealerAfterTheCode) {
  file(heading + rec("Brannock", "TX", "Lone Star Motors") + rec("Brannock", "OK", "Sooner Cars"));
  con.screen().disp_hidecursor();
  Screen s = waiting("tx");
  EXPECT_EQ(s.text(1, 2, 29), "Lone Star Motors   12 Main St");
  EXPECT_EQ(s.text(2, 2, 38), "     Austin, TX  78701   512-555-0100 ");
  EXPECT_EQ(s.attr(1, 2), data());
  EXPECT_EQ(s.attr(2, 30), data());
  for (int r = 3; r <= 23; ++r) EXPECT_EQ(s.text(r, 1, 78), std::string(78, ' ')) << r;
  EXPECT_EQ(s.text(24, 24, 32), "\xCD" + std::string(cont) + "\xCD");
  EXPECT_EQ(s.attr(24, 25), data());
  EXPECT_EQ(s.attr(24, 24), rev());
  EXPECT_FALSE(s.cursorvisible());
}

// The make compares on five characters (a shorter one whole, case counts), the state on two.
TEST_F(DealerTest, MakeAndStateMatching) {
  file(heading + rec("Brannigan", "TX", "Five Agree") + rec("Brann", "TX", "Exactly Five") +
       rec("Bran", "TX", "Too Short") + rec("brannock", "TX", "Lower Case") +
       rec("Brannock", "TXS", "Long Code") + rec("Brannock", "T", "One Letter") +
       rec("Brannock", "OK", "Other State"));
  Screen s = waiting("TX");
  EXPECT_EQ(s.text(1, 2, 10), "Five Agree");
  EXPECT_EQ(s.text(3, 2, 12), "Exactly Five");
  EXPECT_EQ(s.text(5, 2, 9), "Long Code");
  EXPECT_EQ(s.text(7, 1, 78), std::string(78, ' '));

  Headless c2;  // a one-letter code matches a one-letter state only
  c2.type("t\r");
  EXPECT_THROW(listdlr(c2, cfg, "Brann"), KeysExhausted);
  EXPECT_EQ(c2.script().shown.text(1, 2, 10), "One Letter");
  EXPECT_EQ(c2.script().shown.text(3, 1, 78), std::string(78, ' '));
}

// An "XX" entry heads the listing on one row when it comes first; after the state's dealers
// it is not shown; typing XX lists those entries as dealers.
TEST_F(DealerTest, EntriesForEveryState) {
  const std::string xx = rec("Brannock", "XX", "Brannock Direct", "Anywhere", "800-555-0199");
  struct Case {
    const char* name;
    std::string records;
    std::string code;
    std::vector<std::string> rows;  // columns 2-40 of rows 1 to 5
  } cases[] = {
      {"before", xx + dealers(2), "TX",
       {"Brannock Direct   12 Main St", "Dealer 1   12 Main St", "     City1, TX  78701   512-555-0100",
        "Dealer 2   12 Main St", "     City2, TX  78701   512-555-0100"}},
      {"after", dealers(1) + xx, "TX",
       {"Dealer 1   12 Main St", "     City1, TX  78701   512-555-0100", "", "", ""}},
      {"two before", xx + xx + dealers(1), "TX",
       {"Brannock Direct   12 Main St", "Dealer 1   12 Main St", "     City1, TX  78701   512-555-0100", "", ""}},
      {"typed XX", dealers(1) + xx, "xx",
       {"Brannock Direct   12 Main St", "     Anywhere, XX  78701   800-555-0199", "", "", ""}},
      {"only XX", xx + rec("Brannock", "OK", "Sooner"), "TX",
       {"Brannock Direct   12 Main St", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Headless h;
    h.attrs = con.attrs;
    file(heading + c.records);
    h.type(c.code + "\r");
    EXPECT_THROW(listdlr(h, cfg, "Brannock"), KeysExhausted);
    const Screen& s = h.script().shown;
    for (int r = 1; r <= 5; ++r) {
      std::string want = c.rows[r - 1];
      want.resize(39, ' ');
      EXPECT_EQ(s.text(r, 2, 39), want) << "row " << r;
    }
    EXPECT_EQ(s.text(24, 25, 30), cont);
  }
}

// Twelve fill rows 1-24, the twelfth ending on the frame's bottom row under the prompt.
TEST_F(DealerTest, TwelveDealersFillOneScreen) {
  file(heading + dealers(12));
  Screen s = waiting("TX");
  for (int i = 0; i < 12; ++i) expectentry(s, 1 + 2 * i, "Dealer " + std::to_string(i + 1), "City" + std::to_string(i + 1));
  EXPECT_EQ(s.text(24, 0, 25), "\xC8\xCD     City12, TX  78701 ");
  EXPECT_EQ(s.text(24, 25, 30), cont);
  EXPECT_EQ(s.text(24, 55, 25), std::string(24, '\xCD') + "\xBC");
  EXPECT_EQ(s.attr(24, 7), data());
  EXPECT_EQ(s.attr(24, 0), rev());

  Headless h;  // and the continue key leaves
  h.attrs = con.attrs;
  h.type("TX\r").keys({' '});
  EXPECT_EQ(listdlr(h, cfg, "Brannock"), 0);
  EXPECT_EQ(h.keysleft(), 0u);
}

// The first screen of a longer listing is that of twelve; each key shows the next twelve on
// a fresh screen of the same layout, so every dealer is seen once.
TEST_F(DealerTest, MoreThanTwelveComeOnFurtherScreens) {
  file(heading + dealers(12));
  Screen twelve = waiting("TX");

  for (int n : {13, 30}) {
    SCOPED_TRACE(n);
    file(heading + dealers(n) + rec("Brannock", "OK", "Sooner"));
    const int pages = (n + 11) / 12;
    for (int page = 0; page < pages; ++page) {
      Headless h;
      h.attrs = con.attrs;
      h.type("TX\r");
      for (int k = 0; k < page; ++k) h.keys({' '});
      EXPECT_THROW(listdlr(h, cfg, "Brannock"), KeysExhausted);
      const Screen& s = h.script().shown;
      if (page == 0) {
        for (int r = 0; r < 25; ++r) EXPECT_EQ(s.rowtext(r), twelve.rowtext(r)) << "row " << r;
        continue;
      }
      const int first = page * 12 + 1, count = std::min(12, n - page * 12);
      for (int i = 0; i < count; ++i)
        expectentry(s, 1 + 2 * i, "Dealer " + std::to_string(first + i), "City" + std::to_string(first + i));
      for (int r = 1 + 2 * count; r <= 23; ++r) EXPECT_EQ(s.text(r, 1, 78), std::string(78, ' ')) << r;
      EXPECT_EQ(s.text(0, 29, 23), "\xCD" "DISPLAY LOCAL DEALERS" "\xCD");
      if (count < 12) {
        EXPECT_EQ(s.text(24, 0, 25), "\xC8" + std::string(24, '\xCD'));  // the frame drawn anew
      }
      EXPECT_EQ(s.text(24, 25, 30), cont);
      EXPECT_EQ(s.attr(24, 0), rev());
    }
    Headless h;
    h.attrs = con.attrs;
    h.type("TX\r");
    for (int k = 0; k < pages; ++k) h.keys({' '});
    EXPECT_EQ(listdlr(h, cfg, "Brannock"), 0);
    EXPECT_EQ(h.keysleft(), 0u);
  }
}

// Each record line without its separators shows the message once and is skipped; for the
// later fields only on lines that would be listed.
TEST_F(DealerTest, RecordsWithoutSeparators) {
  struct Case {
    const char* name;
    std::string records;
    int messages;
    const char* first;  // the dealer on row 1
  } cases[] = {
      {"blank line", dealers(1) + "\n" + dealers(1, 2), 1, "Dealer 1"},
      {"make only", "Brannock\n" + dealers(1), 1, "Dealer 1"},
      {"no state end", "Fjell; OK\n" + dealers(1), 1, "Dealer 1"},
      {"short listed line", "Brannock; TX; Short Motors; 1 Road; Austin;\n" + dealers(1), 1, "Dealer 1"},
      {"short line of another make", "Fjell; TX; Short Motors; 1 Road;\n" + dealers(1), 0, "Dealer 1"},
      {"no last separator", "Brannock; TX; A; B; C; TX; 78701; 555\n" + dealers(1), 1, "Dealer 1"},
      {"no blanks after separators", "Brannock;TX;Tight;1 Rd;Waco;TX;76701;254-555-0101;\n", 0, "Tight   1 Rd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    file(heading + c.records);
    for (int m = 0; m < c.messages; ++m) {
      Headless h;  // the keys run out at the m-th message
      h.attrs = con.attrs;
      h.type("TX\r");
      for (int k = 0; k < m; ++k) h.keys({' '});
      EXPECT_THROW(listdlr(h, cfg, "Brannock"), KeysExhausted);
      EXPECT_EQ(h.script().shown.text(23, 3, 32), invalid);
      EXPECT_EQ(h.script().shown.text(24, 3, 24), "Hit any key to continue.");
    }
    Headless h;
    h.attrs = con.attrs;
    h.type("TX\r");
    for (int k = 0; k < c.messages; ++k) h.keys({' '});
    EXPECT_THROW(listdlr(h, cfg, "Brannock"), KeysExhausted);
    EXPECT_EQ(h.script().shown.text(1, 2, std::string(c.first).size()), c.first);
    EXPECT_EQ(h.script().shown.text(24, 25, 30), cont);
  }
}

TEST_F(DealerTest, FieldSplitting) {
  struct Case {
    const char* line;
    const char* field;
    const char* rest;  // nullptr: no separator
  } cases[] = {
      {"Brannock; TX;", "Brannock", "TX;"},
      {"Brannock;TX;", "Brannock", "TX;"},
      {"Brannock;  TX;", "Brannock", " TX;"},
      {";", "", ""},
      {"TX;\n", "TX", "\n"},
      {"Brannock", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Headless h;
    if (!c.rest) h.keys({' '});
    std::string buf = c.line;
    char* next = getdlrfld(h, buf.data());
    EXPECT_EQ(h.keysleft(), 0u);
    if (!c.rest) {
      EXPECT_EQ(next, nullptr);
      EXPECT_EQ(h.script().shown.text(23, 3, 32), invalid);
      continue;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(buf.c_str(), c.field);
    EXPECT_STREQ(next, c.rest);
  }
}

// Where the heading ends decides the prompt's row; no heading line is ever read as a dealer.
TEST_F(DealerTest, HeadingsOfEverySize) {
  auto lines = [](int n) {
    std::string t;
    for (int i = 1; i <= n; ++i) t += " Heading " + std::to_string(i) + "\n";
    return t;
  };
  struct Case {
    const char* name;
    std::string text;
    int promptrow;
    int shown;  // heading rows
    bool dealer;
  } cases[] = {
      {"empty file", "", 2, 0, false},
      {"only heading", lines(3), 5, 3, false},
      {"no heading", "end of heading\n" + dealers(1), 2, 0, true},
      {"first line is a dealer: dropped", dealers(1), 2, 0, false},
      {"21 lines", lines(21) + "end\n" + dealers(1), 23, 21, true},
      {"22 lines", lines(22) + "end\n" + dealers(1), 23, 21, true},
      {"30 lines without separators", lines(30) + "end\n" + dealers(1), 23, 21, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    file(c.text);
    Headless h;
    h.attrs = con.attrs;
    EXPECT_THROW(listdlr(h, cfg, "Brannock"), KeysExhausted);
    const Screen& p = h.script().shown;
    EXPECT_EQ(p.text(c.promptrow, 20, 27), "Enter state code (2 char.):");
    EXPECT_EQ(p.cursorrow(), c.promptrow);
    EXPECT_EQ(p.cursorcol(), 48);
    for (int r = 1; r <= c.shown; ++r) EXPECT_EQ(p.text(r, 2, 8), " Heading") << r;
    EXPECT_EQ(p.text(c.shown + 1, 1, 78), std::string(78, ' '));

    Headless f;  // then the listing: one message at most, never for a heading line
    f.attrs = con.attrs;
    f.type("TX\r").keys({' '});
    EXPECT_EQ(listdlr(f, cfg, "Brannock"), 0);
    EXPECT_EQ(f.keysleft(), 0u);
    if (c.dealer)
      EXPECT_EQ(f.script().shown.text(1, 2, 8), "Dealer 1");
    else
      EXPECT_EQ(f.script().shown.text(23, 3, 33), nodealers);
  }
}

// Heading lines are cut to 77 characters; a long line continues as a line of its own.
TEST_F(DealerTest, LongHeadingLineIsCutAtTheFrame) {
  file(" " + std::string(200, 'H') + "\nend\n");
  Headless h;
  h.attrs = con.attrs;
  EXPECT_THROW(listdlr(h, cfg, "Brannock"), KeysExhausted);
  const Screen& p = h.script().shown;
  EXPECT_EQ(p.text(1, 2, 78), " " + std::string(76, 'H') + "\xBA");
  EXPECT_EQ(p.text(2, 1, 78), std::string(78, ' '));  // the second piece ends the heading
  EXPECT_EQ(p.text(3, 20, 27), "Enter state code (2 char.):");
}

TEST_F(DealerTest, NoDealerFile) {
  con.keys({' '});
  EXPECT_EQ(listdlr(con, cfg, "Brannock"), 0);
  EXPECT_EQ(con.keysleft(), 0u);
  const Screen& s = con.script().shown;
  EXPECT_EQ(s.text(23, 3, 32), "IO error or no dealer info file.");
  EXPECT_EQ(s.text(0, 30, 21), "DISPLAY LOCAL DEALERS");
  EXPECT_EQ(s.text(2, 20, 27), std::string(27, ' '));

  std::filesystem::create_directory(dir.path() + "/" + cfg.dlrfile);  // a folder does not open
  Headless h;
  h.keys({' '});
  EXPECT_EQ(listdlr(h, cfg, "Brannock"), 0);
  EXPECT_EQ(h.script().shown.text(23, 3, 32), "IO error or no dealer info file.");
}

TEST_F(DealerTest, NoMatchingDealer) {
  file(heading + dealers(3));
  Screen s = waiting("OK");
  EXPECT_EQ(s.text(23, 3, 33), nodealers);
  finishes("OK", 1);
}

// Whatever was on the screen comes back: cells, output position, attribute, cursor.
TEST_F(DealerTest, ScreenIsGivenBack) {
  Screen& s = con.screen();
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      s.disp_setattr(static_cast<unsigned>((r * 7 + c) & 0x7F));
      s.disp_move(r, c);
      s.disp_putc('A' + (r + c) % 26);
    }
  s.disp_hidecursor();
  s.disp_move(3, 9);
  s.disp_flush();
  s.disp_move(7, 11);
  s.disp_setattr(0x2E);
  const Screen before = s;

  for (const std::string& text : {heading + dealers(30), std::string()}) {
    file(text);
    con.type("TX\r").keys({' ', ' ', ' '});
    EXPECT_EQ(listdlr(con, cfg, "Brannock"), 0);
    con.script().keys.clear();
    for (int r = 0; r < 25; ++r) EXPECT_EQ(s.rowtext(r), before.rowtext(r)) << r;
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 80; ++c) ASSERT_EQ(s.attr(r, c), before.attr(r, c)) << r << "," << c;
    EXPECT_EQ(s.row(), 7);
    EXPECT_EQ(s.col(), 11);
    EXPECT_EQ(s.disp_getattr(), 0x2Eu);
    EXPECT_EQ(s.hidecount(), 1);
    EXPECT_EQ(s.cursorrow(), 3);
    EXPECT_EQ(s.cursorcol(), 9);
  }
}

// Long fields, control bytes and binary data never draw over the frame or move the screen.
TEST_F(DealerTest, LongAndBinaryRecordsStayInsideTheFrame) {
  auto framed = [](const Screen& s) {
    EXPECT_EQ(s.text(0, 29, 23), "\xCD" "DISPLAY LOCAL DEALERS" "\xCD");
    for (int r = 1; r <= 23; ++r) {
      EXPECT_EQ(s.cell(r, 0).ch, 0xBA) << r;
      EXPECT_EQ(s.cell(r, 79).ch, 0xBA) << r;
    }
    EXPECT_EQ(s.cell(24, 79).ch, 0xBC);
  };
  file(heading + "Brannock; TX; " + std::string(75, 'N') + "; 1 Rd; Waco\t\rX\f; TX; 7\b\a6; 555;\n" +
       "Brannock; TX; \x01\x1b[2J\x7f; ; ; TX; ; ;\n" + dealers(9) +
       rec("Brannock", "TX", "Last", std::string(60, 'C')));
  Screen s = waiting("TX");
  framed(s);
  EXPECT_EQ(s.text(1, 2, 77), std::string(75, 'N') + "  ");
  EXPECT_EQ(s.text(2, 2, 23), "     Waco     X, TX  76");
  EXPECT_EQ(s.text(3, 2, 8), "\x01\x1b[2J   ");  // name, three blanks, no address
  EXPECT_EQ(s.text(23, 2, 25), "Last   12 Main St        ");
  EXPECT_EQ(s.text(24, 2, 23), "     " + std::string(18, 'C'));

  std::mt19937 rng(7);
  std::string junk;
  for (int i = 0; i < 200000; ++i) {
    const unsigned r = rng() % 16;
    junk += r == 0 ? ';' : r == 1 ? '\n' : r == 2 ? ' ' : static_cast<char>(rng());
  }
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"binary", junk},
      {"binary records", heading + junk},
      {"endless line", heading + "Brannock; TX; " + std::string(300000, 'x')},
      {"endless fields", heading + "Brannock; TX; " + std::string(100000, ';')},
      {"endless heading", std::string(300000, ' ')},
      {"NUL bytes", heading + std::string("Brannock; TX; A\0B; C; D; TX; 1; 2;\n", 35) + dealers(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    file(c.text);
    Headless h;
    h.attrs = con.attrs;
    h.type("TX\r");
    for (int k = 0; k < 100000; ++k) h.keys({' '});
    EXPECT_EQ(listdlr(h, cfg, "Brannock"), 0);
    EXPECT_GT(h.keysleft(), 0u);
    const Screen& shown = h.script().shown;
    if (shown.text(23, 3, 32) != invalid && shown.text(23, 3, 33) != nodealers) framed(shown);
    EXPECT_EQ(h.screen().rowtext(0), std::string(80, ' '));
  }
}

}  // namespace

// The demo's dealer file: every record line well formed (a bad one would cost a key for its
// message), Marwick's Texas dealers on two screens under its fleet office, none for Norvik in
// Oklahoma.
TEST(DemoDealers, ListsAsDocumented) {
  Config cfg;
  cfg.dlrfile = (std::filesystem::path(__FILE__).parent_path() / "../../demo/VQ_dlr.dat").string();
  struct Case {
    const char* make;
    const char* code;
    int keys;
    const char* row1;
  } cases[] = {
      {"Marwick", "tx", 2, "Panhandle Marwick   4200 Amarillo Blvd W"},  // the second screen
      {"Aldara", "CA", 1, "Bay Aldara   2900 El Camino Real"},
      {"Brannock", "co", 1, "Brannock Denver   5100 Brighton Blvd"},
      {"Kelso", "NY", 1, "Kelso Coachworks, factory sales   Kelso Road"},
      {"Norvik", "OK", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.make) + " " + c.code);
    Headless h;
    h.type(std::string(c.code) + "\r");
    for (int k = 1; k < c.keys; ++k) h.keys({' '});
    EXPECT_THROW(listdlr(h, cfg, c.make), KeysExhausted);  // at the last screen's key
    const Screen& s = h.script().shown;
    if (*c.row1)
      EXPECT_EQ(s.text(1, 2, std::string(c.row1).size()), c.row1);
    else
      EXPECT_EQ(s.text(23, 3, 33), nodealers);
    Headless f;
    f.type(std::string(c.code) + "\r");
    for (int k = 0; k < c.keys; ++k) f.keys({' '});
    EXPECT_EQ(listdlr(f, cfg, c.make), 0);
    EXPECT_EQ(f.keysleft(), 0u);
  }
}
