// Dealer listing: heading and prompt, two-row entries, entries for every state, matching of
// make and state, pages of eleven whole entries, Esc, bad record lines told once, bad files,
// the screen given back.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../scratchdir.h"
#include "../platform/picture.h"
#include "screens/dealer.h"
#include "platform/headless.h"
#include "platform/keys.h"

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
// Name and address on one row, city to telephone on the next, five blanks in; both inside
// the frame.
void expectentry(const Screen& s, int row, const std::string& name, const std::string& city) {
  EXPECT_LT(row + 1, 24) << name << " reaches the frame's bottom row";
  EXPECT_EQ(s.text(row, 1, 40), pad(" " + name + "   12 Main St")) << "row " << row;
  EXPECT_EQ(s.text(row + 1, 1, 40), pad("      " + city + ", TX  78701   512-555-0100")) << "row " << row + 1;
}
// The frame's bottom row with the continue prompt in it, nothing of a dealer.
const std::string promptrow = "╚" + repeat("═", 24) + cont + repeat("═", 24) + "╝";

TEST_F(DealerTest, FrameHeadingAndPrompt) {
  file(heading + dealers(1));
  con.type("tx");  // the keys run out while the code is being typed
  EXPECT_THROW(listdlr(con, cfg, "Brannock"), KeysExhausted);
  const Screen& s = con.script().shown;
  EXPECT_EQ(s.cell(0, 0), (Cell{0xC9, static_cast<uint8_t>(rev())}));
  EXPECT_EQ(s.cell(24, 79), (Cell{0xBC, static_cast<uint8_t>(rev())}));
  EXPECT_EQ(s.cell(12, 79), (Cell{0xBA, static_cast<uint8_t>(rev())}));
  EXPECT_EQ(picture(s, 0, 29, 23), "═DISPLAY LOCAL DEALERS═");
  EXPECT_EQ(s.attr(0, 30), rev());
  EXPECT_EQ(s.text(1, 1, 21), "  VQ DEALER DIRECTORY");
  EXPECT_EQ(s.text(2, 2, 26), " Dealers by make and state");
  EXPECT_EQ(s.attr(1, 2), data());
  EXPECT_EQ(picture(s, 3, 0, 80), "║" + std::string(78, ' ') + "║");  // the end line is dropped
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
  EXPECT_EQ(picture(s, 24, 24, 32), "═" + std::string(cont) + "═");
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
      {"before", xx + dealers(2), "TX", {"Brannock Direct   12 Main St", "Dealer 1   12 Main St", "     City1, TX  78701   512-555-0100", "Dealer 2   12 Main St", "     City2, TX  78701   512-555-0100"}},
      {"after", dealers(1) + xx, "TX", {"Dealer 1   12 Main St", "     City1, TX  78701   512-555-0100", "", "", ""}},
      {"two before", xx + xx + dealers(1), "TX", {"Brannock Direct   12 Main St", "Dealer 1   12 Main St", "     City1, TX  78701   512-555-0100", "", ""}},
      {"typed XX", dealers(1) + xx, "xx", {"Brannock Direct   12 Main St", "     Anywhere, XX  78701   800-555-0199", "", "", ""}},
      {"only XX", xx + rec("Brannock", "OK", "Sooner"), "TX", {"Brannock Direct   12 Main St", "", "", "", ""}},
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

// Eleven to a page, each whole: the twelfth starts the next page, so no telephone number
// lies under the prompt; an entry for every state heads the first page on its own row.
// Each page takes one key, the last one too, and no page is empty.
TEST_F(DealerTest, ElevenWholeEntriesToAPage) {
  const std::string xx = rec("Brannock", "XX", "Brannock Direct");
  file(heading + dealers(11));
  const Screen eleven = waiting("TX");

  for (bool head : {false, true}) {
    for (int n : {1, 11, 12, 22, 23, 30}) {
      SCOPED_TRACE(std::to_string(n) + (head ? " under an entry for every state" : ""));
      file(heading + (head ? xx : "") + dealers(n) + rec("Brannock", "OK", "Sooner"));
      const int pages = (n + 10) / 11;
      for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        Headless h;
        h.attrs = con.attrs;
        h.type("TX\r");
        for (int k = 0; k < page; ++k) h.keys({' '});
        EXPECT_THROW(listdlr(h, cfg, "Brannock"), KeysExhausted);
        const Screen& s = h.script().shown;
        const int first = page * 11 + 1, count = std::min(11, n - page * 11);
        int row = 1;
        if (head && page == 0) {
          EXPECT_EQ(s.text(1, 1, 40), pad(" Brannock Direct   12 Main St"));
          row = 2;
        }
        for (int i = 0; i < count; ++i, row += 2)
          expectentry(s, row, "Dealer " + std::to_string(first + i), "City" + std::to_string(first + i));
        for (; row <= 23; ++row) EXPECT_EQ(s.text(row, 1, 78), std::string(78, ' ')) << row;
        EXPECT_EQ(picture(s, 0, 29, 23), "═DISPLAY LOCAL DEALERS═");
        EXPECT_EQ(picture(s, 24, 0, 80), promptrow);
        EXPECT_EQ(s.attr(24, 0), rev());
        EXPECT_EQ(s.attr(24, 25), data());
        if (n == 30 && page == 0 && !head) {
          for (int r = 0; r < 25; ++r) EXPECT_EQ(s.rowtext(r), eleven.rowtext(r)) << "row " << r;
        }
      }
      finishes("TX", pages);
    }
  }
}

// Esc ends the listing at any key it asks for: a page's, the last page's, the message about
// bad lines; any other key goes on.
TEST_F(DealerTest, EscEndsTheListing) {
  struct Case {
    const char* name;
    std::string records;
    std::vector<int> keys;  // after the code; the listing must then have returned
  } cases[] = {
      {"first of three pages", dealers(30), {Key::Esc}},
      {"second of three pages", dealers(30), {' ', Key::Esc}},
      {"last page", dealers(30), {' ', ' ', Key::Esc}},
      {"message about bad lines", "bad\n" + dealers(30), {Key::Esc}},
      {"message after a page", dealers(12) + "bad\n", {' ', Key::Esc}},
      {"other keys go on", "bad\n" + dealers(12), {'x', Key::Enter, Key::Backspace}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    file(heading + c.records);
    Headless h;
    h.attrs = con.attrs;
    h.type("TX\r");
    for (int k : c.keys) h.keys({k});
    EXPECT_EQ(listdlr(h, cfg, "Brannock"), 0);
    EXPECT_EQ(h.keysleft(), 0u);
    EXPECT_EQ(h.screen().rowtext(0), std::string(80, ' ')) << "the screen is given back";
  }
}

// Esc at the state prompt leaves it and the listing, whatever was typed.
TEST_F(DealerTest, EscLeavesTheStatePrompt) {
  file(heading + dealers(3));
  for (const std::string typed : {"", "T"}) {
    SCOPED_TRACE(typed);
    Headless h;
    h.attrs = con.attrs;
    h.type(typed).keys({Key::Esc});
    EXPECT_EQ(listdlr(h, cfg, "Brannock"), 0);
    EXPECT_EQ(h.keysleft(), 0u);
    EXPECT_EQ(h.script().shown.text(23, 1, 8), std::string(8, ' ')) << "no listing shown";
    EXPECT_EQ(h.screen().rowtext(0), std::string(80, ' ')) << "the screen is given back";
  }
}

// Record lines without their separators (for the later fields only on lines that would be
// listed) are skipped and told once, at the first of them, with how many there are.
TEST_F(DealerTest, BadRecordLinesAreToldOnceWithTheirNumber) {
  struct Case {
    const char* name;
    std::string records;
    const char* count;  // the message's second line; nullptr: no message
    const char* first;  // the dealer on row 1
  } cases[] = {
      {"blank line", dealers(1) + "\n" + dealers(1, 2), "1 line skipped.", "Dealer 1"},
      {"make only", "Brannock\n" + dealers(1), "1 line skipped.", "Dealer 1"},
      {"no state end", "Fjell; OK\n" + dealers(1), "1 line skipped.", "Dealer 1"},
      {"short listed line", "Brannock; TX; Short Motors; 1 Road; Austin;\n" + dealers(1), "1 line skipped.", "Dealer 1"},
      {"short line of another make", "Fjell; TX; Short Motors; 1 Road;\n" + dealers(1), nullptr, "Dealer 1"},
      {"short line of another state", "Brannock; OK; Short Motors; 1 Road;\n" + dealers(1), nullptr, "Dealer 1"},
      {"short entry for every state", "Brannock; XX; Short Motors;\n" + dealers(1), "1 line skipped.", "Dealer 1"},
      {"no last separator", "Brannock; TX; A; B; C; TX; 78701; 555\n" + dealers(1), "1 line skipped.", "Dealer 1"},
      {"no blanks after separators", "Brannock;TX;Tight;1 Rd;Waco;TX;76701;254-555-0101;\n", nullptr, "Tight   1 Rd"},
      {"several among the dealers", dealers(2) + "\n\nFjell\n" + dealers(1, 3) + "Brannock; TX; X;\n",
       "4 lines skipped.", "Dealer 1"},
  };
  const std::string keys = "  Esc ends the listing, any other key goes on.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    file(heading + c.records);
    if (c.count) {
      Headless h;  // the keys run out at the message
      h.attrs = con.attrs;
      h.type("TX\r");
      EXPECT_THROW(listdlr(h, cfg, "Brannock"), KeysExhausted);
      EXPECT_EQ(h.script().shown.text(23, 3, 32), invalid);
      EXPECT_EQ(h.script().shown.text(24, 3, 77), pad(c.count + keys, 77));
    }
    Headless h;  // then the listing, with no second message
    h.attrs = con.attrs;
    h.type("TX\r");
    if (c.count) h.keys({' '});
    EXPECT_THROW(listdlr(h, cfg, "Brannock"), KeysExhausted);
    EXPECT_EQ(h.script().shown.text(1, 2, std::string(c.first).size()), c.first);
    EXPECT_EQ(picture(h.script().shown, 24, 0, 80), promptrow);
    finishes("TX", c.count ? 2 : 1);
  }
}

// A dealer file of garbage costs one key for its message, however many lines it has.
TEST_F(DealerTest, GarbageAsksForOneKey) {
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += "garbage " + std::to_string(i) + "\n";
  for (const std::string& records : {lines, lines + dealers(1) + lines}) {
    file(heading + records);
    Headless h;
    h.attrs = con.attrs;
    h.type("TX\r");
    EXPECT_THROW(listdlr(h, cfg, "Brannock"), KeysExhausted);
    EXPECT_EQ(h.script().shown.text(24, 3, 22), records == lines ? "20000 lines skipped.  " : "40000 lines skipped.  ");
    finishes("TX", 2);
  }
  EXPECT_EQ(con.script().shown.text(1, 2, 8), "Dealer 1");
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
  EXPECT_EQ(picture(p, 1, 2, 78), " " + std::string(76, 'H') + "║");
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
    EXPECT_EQ(picture(s, 0, 29, 23), "═DISPLAY LOCAL DEALERS═");
    for (int r = 1; r <= 23; ++r) {
      EXPECT_EQ(s.cell(r, 0).ch, 0xBA) << r;
      EXPECT_EQ(s.cell(r, 79).ch, 0xBA) << r;
    }
    EXPECT_EQ(s.cell(24, 79).ch, 0xBC);
  };
  file(heading + "Brannock; TX; " + std::string(75, 'N') + "; 1 Rd; Waco\t\rX\f; TX; 7\b\a6; 555;\n" +
       "Brannock; TX; \x01\x1b[2J\x7f; ; ; TX; ; ;\n" + dealers(8) +
       rec("Brannock", "TX", "Last", std::string(60, 'C')));
  Screen s = waiting("TX");
  framed(s);
  EXPECT_EQ(s.text(1, 2, 77), std::string(75, 'N') + "  ");
  EXPECT_EQ(s.text(2, 2, 23), "     Waco     X, TX  76");
  EXPECT_EQ(s.text(3, 2, 8), "\x01\x1b[2J   ");  // name, three blanks, no address
  EXPECT_EQ(s.text(21, 2, 25), "Last   12 Main St        ");
  EXPECT_EQ(picture(s, 22, 2, 78), "     " + std::string(60, 'C') + ", TX  78701 ║");  // cut at the frame

  std::mt19937 rng(7);
  std::string junk;
  for (int i = 0; i < 200000; ++i) {
    const unsigned r = rng() % 16;
    junk += r == 0 ? ';' : r == 1 ? '\n'
                       : r == 2   ? ' '
                                  : static_cast<char>(rng());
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
