// The second pass: who owns which relation and price-change lines, codes and sections, "u"
// inheritance, duplicates, price-change amounts, table limits, and blocks read from a make file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "readers_rig.h"
#include "screen/headless.h"

namespace {

using Rels = std::vector<std::string>;

// One style X1, then the options of the case.
std::string model(const std::string& styles, const std::string& options) {
  // X1 is entry 0 of the table, and the first line of options that defines an entry becomes entry
  // 1. The styles text goes directly under X1, so relation, price-change and percent lines given
  // there belong to that style. Both texts must end in a line end.
  return ">S\nX1;O;17500;20000;Coupe\n" + styles + ">O\n" + options;
}

// Entries for the cases to point at. They are added after the lines that name them, so the cases
// also need ids to be found when they are defined further down.
const std::string targets = "SEATS;O;1;2;Seats\nC1;O;1;2;c1\nD1;O;1;2;d1\nE1;O;1;2;e1\n";

// Each expected string is the relation's code, a blank and the target's id, in file order; code z
// marks a voided entry. In the case with blanks, five of them before N are accepted and six before
// n drop the line, so C1 is missing from the result.
TEST(Relations, OwnersAndTargets) {
  struct Case {
    const char* name;
    std::string block;
    const char* owner;
    Rels rels;
  } cases[] = {
      {"two ids, one relation each", model("", "AC;O;1;2;a\n AC;i;SEATS;C1\n" + targets), "AC", {"i SEATS", "i C1"}},
      {"an id that does not exist adds nothing", model("", "AC;O;1;2;a\n AC;i;SEATS;MIRR\n" + targets), "AC",
       {"i SEATS"}},
      {"empty fields and the last field at the line end", model("", "AC;O;1;2;a\n AC;e; ;;SEATS;  C1  \n" + targets),
       "AC", {"e SEATS", "e C1"}},
      {"the first field is not read", model("", "AC;O;1;2;a\n ZZZ;o;SEATS\n" + targets), "AC", {"o SEATS"}},
      {"the code after up to five blanks", model("", "AC;O;1;2;a\n AC;     N;SEATS\n AC;      n;C1\n" + targets),
       "AC", {"N SEATS"}},
      {"a line without two ';' is ignored", model("", "AC;O;1;2;a\n AC;i SEATS\n" + targets), "AC", {}},
      {"a caption owns the lines under it",
       model("", "A1;O;1;2;a\n>C;Interior;\n XYZ;i;SEATS\n" + targets), "A1", {}},
      {"style lines belong to the style", model(" X1;I;SEATS\n X1;s;C1\n", targets), "X1", {"I SEATS", "s C1"}},
      {"a line between >O and the first option is dropped", model("", " X1;i;SEATS\n" + targets), "X1", {}},
      {"lines under an ignored line stay with the entry above",
       model("", "AC;O;1;2;a\nBAD;O;1\n AC;i;SEATS\n" + targets), "AC", {"i SEATS"}},
      {"style-level codes under an option are kept", model("", "AC;O;1;2;a\n AC;I;SEATS\n AC;p;C1\n" + targets), "AC",
       {"I SEATS", "p C1"}},
      {"unknown codes are ignored", model("", "AC;O;1;2;a\n AC;q;SEATS\n AC;;C1\n" + targets), "AC", {}},
      {"two identical lines leave an entry and a void one",
       model("", "A1;O;1;2;a\n A1;i;C1\n A1;i;C1\n A1;e;C1\n" + targets), "A1", {"i C1", "z C1", "e C1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig::Loaded l;
    l.load(c.block);
    EXPECT_EQ(l.rels(c.owner), c.rels);
    EXPECT_EQ(l.fault(), "");
  }
  // The caption case again, now looking at the caption itself: X1 is entry 0, A1 entry 1 and the
  // caption entry 2. Its relation must be counted there and not with A1, although the line's first
  // field names neither.
  rig::Loaded l;
  l.load(model("", "A1;O;1;2;a\n>C;Interior;\n XYZ;i;SEATS\n" + targets));
  EXPECT_EQ(l.rels("A1"), Rels{});
  EXPECT_EQ(l.b().options[2].stat, 'C');
  EXPECT_EQ(l.b().options[2].iecnt, 1);
}

// An id given twice names its first entry, styles before options; a caption's blank id is
// named by nothing.
TEST(Relations, DuplicateIdsNameTheFirstEntry) {
  rig::Loaded l;
  // The entries are X1 (0), A1 (1), the second A1 (2), the option X1 (3) and the caption (4). The
  // caption's relations must therefore point at 1 and 0, and its blank third id adds no relation.
  bigbuf& b = l.load(">S\nX1;O;1;2;x\n>O\nA1;O;1;2;a\nA1;O;3;4;b\nX1;O;1;2;c\n>C;Cap;\n CAP;i;A1;X1;       ;\n"
                     " CAP;$;A1;5;6\n");
  ASSERT_EQ(b.optcnt, 5);
  const option& cap = b.options[4];
  ASSERT_EQ(cap.iecnt, 2);
  // An owner's relations lie next to each other in the shared table: iexr is the index of the
  // first and iecnt their number. prxr and prcnt do the same for price changes.
  EXPECT_EQ(b.ie[cap.iexr].ref, 1);
  EXPECT_EQ(b.ie[cap.iexr + 1].ref, 0);
  ASSERT_EQ(cap.prcnt, 1);
  EXPECT_EQ(b.pchg[cap.prxr].ref, 1);
  EXPECT_EQ(findopt(b, "X1     ", 1), 0);
  EXPECT_EQ(findopt(b, "A1     ", 1), 1);
  EXPECT_EQ(findopt(b, "A1", 1), 1);  // a shorter id compares only its own characters
  // The caption has a blank id of its own, yet a search for seven blanks must not find it.
  EXPECT_EQ(findopt(b, "       ", 1), -1);
}

// A u line is replaced where it stands by the target's i and e relations; other codes, such as the
// N of B1, are not passed on. In the loop case A1 takes i D1 from B1, and the way back to A1 adds
// nothing, leaving "i E1" and "i D1". A relation that the owner already has is kept as a void
// entry instead of being left out.
TEST(Relations, UseInheritsIncludesAndExcludes) {
  struct Case {
    const char* name;
    std::string options;
    Rels a1;
  } cases[] = {
      {"the target's i and e take the u's place",
       "A1;O;1;2;a\n A1;i;E1\n A1;u;B1\n A1;e;SEATS\nB1;O;1;2;b\n B1;i;C1\n B1;e;D1\n B1;N;E1\n",
       {"i E1", "i C1", "e D1", "e SEATS"}},
      {"through a chain of u", "A1;O;1;2;a\n A1;u;B1\nB1;O;1;2;b\n B1;u;C1\nC1;O;1;2;c\n C1;e;D1\n", {"e D1"}},
      {"a loop ends", "A1;O;1;2;a\n A1;i;E1\n A1;u;B1\nB1;O;1;2;b\n B1;u;A1\n B1;i;D1\n", {"i E1", "i D1"}},
      {"U under a style is u", "", {}},
      {"what both give is voided the second time", "A1;O;1;2;a\n A1;i;C1\n A1;u;B1\nB1;O;1;2;b\n B1;i;C1\n",
       {"i C1", "z C1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig::Loaded l;
    // An empty options text marks the style case, which brings its own block. X1 takes the i of B1
    // but not its I, so C1 is expected and D1 is not.
    if (c.options.empty()) {
      l.load(">S\nX1;O;1;2;x\n X1;U;B1\n>O\nB1;O;1;2;b\n B1;i;C1\n B1;I;D1\nC1;O;1;2;c\nD1;O;1;2;d\n");
      EXPECT_EQ(l.rels("X1"), (Rels{"i C1"}));
      continue;
    }
    l.load(model("", c.options + "C1;O;1;2;c\nD1;O;1;2;d\nE1;O;1;2;e\nSEATS;O;1;2;s\n"));
    EXPECT_EQ(l.rels("A1"), c.a1);
    EXPECT_EQ(l.fault(), "");
  }
}

// The cost is kept as a share of the list price in tenths of a percent, so it can come back
// slightly changed: 1234 of 1500 is 82.27 %, held as 82.3 %, which gives 1234.5 and then 1235.
// With a list price of 0 there is no share to take, and the cost of 700 stays as given.
TEST(PriceChanges, Amounts) {
  struct Case {
    const char* line;
    const char* percent;
    int32_t ocost, olist;
  } cases[] = {
      {" X1;$;C1;1234;1500", "", 1235, 1500},
      {" X1;$;C1;150;1000", "", 150, 1000},  // at 15 % of list, not ten times that
      {" X1;$;C1;200;1000", "", 200, 1000},  // p of exactly 200 tenths is still tenths
      {" X1;|;150;1000;A1;", "", 150, 1000},
      {" X1;$;C1;0;0", "", 0, 0},
      {" X1;$;C1;0;1000", "%87\n", 870, 1000},
      {" X1;$;C1;0;1000", "%875\n", 875, 1000},
      {" X1;$;C1;0;1000", "", 0, 1000},
      {" X1;$;C1;700;0", "", 700, 0},
      {" X1;$;C1;40000;45000", "", 40005, 45000},       // beyond 16 bits; 88.9 % of 45000
      {" X1;$;C1;300000;400000", "", 300000, 400000},   // cost x 10000 beyond 32 bits
      {" X1;$;C1;-50;100", "", -49, 100},  // the same rounding, toward zero
      {" X1;&;100;120;A1;B1;", "", 100, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.percent) + c.line);
    rig::Loaded l;
    // The percent line goes in front of the price change, where it sets the cost of a line that
    // gives 0: %87 and %875 make 870 and 875 of a list price of 1000. A zero cost with no percent
    // line stays 0.
    l.load(model(std::string(c.percent) + c.line + "\n", "A1;O;1;2;a\nB1;O;1;2;b\nC1;O;1;2;c\n"));
    auto p = l.pchs("X1");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].ocost, c.ocost);
    EXPECT_EQ(p[0].olist, c.olist);
  }
}

// Entry numbers follow from model(): X1 is 0, A1 is 1, B1 is 2 and C1 is 3. A $ line needs a known
// target and both amounts. A & or | line is kept even without ids, takes up to three, and stops at
// the first that is unknown, starts with a blank or lacks its closing ';'. So in "A1;ZZ;B1;" B1 is
// not reached.
TEST(PriceChanges, EntriesAndConditions) {
  struct Case {
    const char* line;
    int count;  // 0: ignored
    char type;
    int ref, ref1, ref2;
  } cases[] = {
      {" X1;$;C1;0;0", 1, '$', 3, noentry, noentry},
      {" X1;$;NONE;0;0", 0, 0, 0, 0, 0},
      {" X1;$;C1;0", 0, 0, 0, 0, 0},
      {" X1;$;C1", 0, 0, 0, 0, 0},
      {" X1;&;100;120;A1;B1;", 1, '&', 1, 2, noentry},
      {" X1;|;100;120;A1;B1;C1;", 1, '|', 1, 2, 3},
      {" X1;&;100;120;A1;B1;C1;A1;", 1, '&', 1, 2, 3},
      {" X1;&;100;120;A1;   B1;", 1, '&', 1, noentry, noentry},
      {" X1;&;100;120;A1;ZZ;B1;", 1, '&', 1, noentry, noentry},
      {" X1;&;100;120;A1;B1", 1, '&', 1, noentry, noentry},
      {" X1;&;100;120", 1, '&', noentry, noentry, noentry},
      {" X1;&;100", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    rig::Loaded l;
    l.load(model(std::string(c.line) + "\n", "A1;O;1;2;a\nB1;O;1;2;b\nC1;O;1;2;c\n"));
    auto p = l.pchs("X1");
    ASSERT_EQ(static_cast<int>(p.size()), c.count);
    // An ignored line has no entry, so p[0] below must not be touched.
    if (!c.count) continue;
    EXPECT_EQ(p[0].type, c.type);
    EXPECT_EQ(p[0].ref, c.ref);
    EXPECT_EQ(p[0].ref1, c.ref1);
    EXPECT_EQ(p[0].ref2, c.ref2);
  }
  // Style and option owners each keep their own, in file order.
  rig::Loaded l;
  // The second price change of A1 names X1, which shows that a style can be a target as well: its
  // ref is 0. The total of 3 is one entry of X1 and two of A1.
  l.load(model(" X1;$;A1;5;6\n", "A1;O;1;2;a\n A1;$;B1;7;8\n A1;$;X1;9;10\nB1;O;1;2;b\n"));
  ASSERT_EQ(l.pchs("X1").size(), 1u);
  auto a = l.pchs("A1");
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].olist, 8);
  EXPECT_EQ(a[1].ref, 0);
  EXPECT_EQ(l.b().pccnt, 3);
}

TEST(DebugMessages, WhatTheProgramWouldSay) {
  // The block has one line for each kind of report: a code meant for the other level on a style
  // and on an option, an unknown code, a missing id in a relation and in a price change, and a
  // repeated id. The U under the style and the u under the option must pass without a message.
  rig::Loaded l;
  l.load(">S\nX1;O;1;2;x\n X1;i;A1\n X1;U;A1\n>O\nA1;O;1;2;a\n A1;I;B1\n A1;u;B1\n A1;q;B1\n A1;i;B1;MISS\n"
         " A1;$;GONE;1;2\nA1;O;1;2;again\nB1;O;1;2;b\n");
  // The first pass has told of the duplicate before the second reads a relation line.
  std::vector<std::string> want = {
      "A1 is defined more than once.",
      "Following line not valid for Style data. |  X1;i;A1",
      "Following line not valid for Option data. |  A1;I;B1",
      "Can not proc following line.  Press any key to continue. |  A1;q;B1",
      "Opt=MISS    not found.\n",
      "Opt=GONE    not found.\n",
  };
  // The whole list is compared, so an extra message or a changed order fails the test as well.
  EXPECT_EQ(l.messages(), want);
  // Every report knows its place.
  for (const Diag& d : l.diags.diags) {
    EXPECT_EQ(d.file, "block");
    EXPECT_GT(d.line, 0) << d.what;
  }
}

// The debug sink shows each message in the strip and waits for a key; debug off shows none.
TEST(DebugMessages, OnTheScreenOnlyWithSwitchD) {
  const std::string block = ">O\nA1;O;1;2;a\n A1;i;MISS\nA1;O;1;2;b\n";
  for (int debug : {0, 1}) {
    // Four keys are ready, and the number left afterwards tells how often the program stopped to
    // wait.
    Headless con{' ', ' ', ' ', ' '};
    DebugSink dbg(con);
    PriceSession ps;
    ReadCtx ctx;
    ctx.con = &con;
    ctx.debug = debug;
    // With debug off there is no sink, so the same faults in the block must not use up a key.
    ctx.sink = debug ? &dbg : nullptr;
    TextFile f;
    f.openmemory(block);
    loadblock(ps, f, 0, ' ', ctx);
    // Debug: "Opt=" and the duplicate, then the table-usage line of pass 2.
    EXPECT_EQ(con.keysleft(), debug ? 1u : 4u) << debug;
    if (debug) {
      // Both A1 entries count towards optcnt although they share an id, and the relation to the
      // missing id takes no place in the table.
      EXPECT_EQ(con.script().shown.text(23, 3, 54), "optcnt=2/200  iecnt=0/1000  pccnt=0/130  text=260/6000");
    }
  }
}

TEST(Limits, RelationTableFull) {
  // 1000 relations fill the list exactly; each later line is told and dropped.
  std::string opts;
  for (int i = 0; i < 100; ++i) opts += "T" + std::to_string(i) + ";O;1;2;t\n";
  std::string rels;
  // 100 lines of ten ids make the 1000 entries. Each line starts one id further on, so a given id
  // comes up ten times under A1; repeats are voided but keep their place, which is why the count
  // still reaches the limit.
  for (int i = 0; i < 100; ++i) {
    rels += " A1;i";
    for (int j = 0; j < 10; ++j) rels += ";T" + std::to_string((i + j) % 100);
    rels += "\n";
  }
  // Without extra lines the table is exactly full and nothing may be reported; with three more,
  // the limit has been passed.
  for (int extra : {0, 3}) {
    SCOPED_TRACE(extra);
    std::string more;
    for (int k = 0; k < extra; ++k) more += " B1;e;T" + std::to_string(k) + "\n";
    Headless con{' ', ' ', ' ', ' ', ' '};
    rig::Loaded l;
    l.ctx.con = &con;
    bigbuf& b = l.load(model("", "A1;O;1;2;a\n" + rels + "B1;O;1;2;b\n" + more + opts));
    EXPECT_EQ(b.iecnt, maxie);
    EXPECT_EQ(b.options[1].iecnt, maxie);
    EXPECT_EQ(b.options[2].iecnt, 0);
    // One key is used for each relation of B1 that finds no room, so the keys left show that each
    // was told and that a full table alone causes no message.
    EXPECT_EQ(con.keysleft(), 5u - extra);
    if (extra) {
      EXPECT_EQ(con.script().shown.text(23, 3, 44), "Prog/data error.  Over max ie or pc entries.");
    }
    EXPECT_EQ(l.fault(), "");
  }
}

TEST(Limits, InheritedRelationsBeyondTheTable) {
  // 600 relations of B1 inherited twice do not fit: the table stops at 1000 entries.
  std::string opts, rels;
  for (int i = 0; i < 150; ++i) opts += "T" + std::to_string(i) + ";O;1;2;t\n";
  // 60 lines of ten ids give B1 its 600 relations, running through the 150 targets four times.
  for (int i = 0; i < 60; ++i) {
    rels += " B1;i";
    for (int j = 0; j < 10; ++j) rels += ";T" + std::to_string((i * 10 + j) % 150);
    rels += "\n";
  }
  rig::Loaded l;
  // Two u lines ask for 1200 entries for A1, and B1 has 600 of its own. A1 comes first and is
  // expected to hold all 1000, with none left for B1.
  bigbuf& b = l.load(model("", "A1;O;1;2;a\n A1;u;B1\n A1;u;B1\nB1;O;1;2;b\n" + rels + opts));
  EXPECT_EQ(b.iecnt, maxie);
  EXPECT_EQ(b.options[1].iecnt, maxie);
  EXPECT_EQ(b.options[2].iecnt, 0);
  EXPECT_EQ(l.fault(), "");
}

TEST(Limits, PriceChangeTableFull) {
  std::string lines;
  // A list price of 200 makes the costs multiples of half a percent, which tenths of a percent
  // hold exactly. The stored cost thus equals the line's number and shows below which line was the
  // last to get in.
  for (int i = 0; i < 133; ++i) lines += " A1;$;B1;" + std::to_string(i) + ";200\n";
  Headless con{' ', ' ', ' ', ' ', ' ', ' '};
  rig::Loaded l;
  l.ctx.con = &con;
  bigbuf& b = l.load(model("", "A1;O;1;2;a\n" + lines + "B1;O;1;2;b\n B1;$;A1;1;2\n B1;&;1;2;A1;\n"));
  EXPECT_EQ(b.pccnt, maxpc);
  EXPECT_EQ(l.pchs("A1").size(), static_cast<size_t>(maxpc));
  EXPECT_EQ(l.pchs("A1").back().ocost, 129);
  EXPECT_EQ(l.pchs("B1").size(), 0u);
  // The last three A1 lines and both B1 lines are each told, one key each.
  EXPECT_EQ(con.keysleft(), 1u);
  EXPECT_EQ(con.script().shown.text(23, 3, 44), "Prog/data error.  Over max ie or pc entries.");
  EXPECT_EQ(l.fault(), "");
}

class MakeBlocks : public testing::Test {
 protected:
  // The process id in the folder's name keeps test programs that run at the same time apart.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("vq_blocks_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Prices");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const std::filesystem::path& p, const std::string& text) {
    // Binary mode writes the bytes unchanged, which the block positions rely on.
    FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  static std::string crlf(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  }
  std::filesystem::path dir;
};

TEST_F(MakeBlocks, BlocksInsideTheMakeFileAndOfTheirOwn) {
  // AT4 has no cost of its own and takes it from the %875 line above. NOPE is not defined
  // anywhere, so that loading this block gives a report whose file and line can be checked.
  const std::string petrel = "Petrel coupe\n\n>HPetrel\n%875\n>S\nPT2S;O;10471;11990;Petrel S\n PT2S;i;AT4\n"
                             ">O\nAT4;O;0;720;Automatic\n AT4;i;NOPE\n";
  const std::string skarv = "Skarv\n\n>S\nSK4;O;20000;23000;Skarv\n>O\nSR;S;100;120;Sunroof\n";
  // Positions count the bytes as stored, two for each line end; each is written with four
  // digits, so writing it does not move the blocks.
  auto lists = [](long at1, long at2) {
    char s[128];
    std::snprintf(s, sizeof s, "Aldara\n Sorrel;SEDAN1;13;0\n Petrel coupe;P;12;%04ld\n Skarv;S;23*;%04ld\n*eof\n",
                  at1, at2);
    return std::string(s);
  };
  // The list is measured with zeros in place of the positions, which works while both have at most
  // four digits. The first block starts right after the list, the second after the stored bytes of
  // the first and its "*eof" line.
  long at1 = static_cast<long>(crlf(lists(0, 0)).size());
  long at2 = at1 + static_cast<long>(crlf(petrel + "*eof\n").size());
  write(dir / "cars.94", crlf(lists(at1, at2) + petrel + "*eof\n" + skarv));
  write(dir / "Prices" / "SEDAN1S", "Sorrel\n\n>S\nSO;O;9000;10000;Sorrel\n");

  MakeTables mk;
  mk.makefile = (dir / "cars.94").string();
  rig::Loaded l(rig::univ);
  ASSERT_EQ(makeinit(mk, l.ctx), 1);
  ASSERT_EQ(mk.modelcnt, 3);
  // The folder on disk is "Prices"; the other case and the backslash make the model's own file go
  // through the DOS name rules.
  std::string pfx = (dir / "PRICES").string() + "\\";

  // Two blocks inside the make file, one model from a file of its own, then the first block again:
  // tables filled by other models must not show in the last load. The '*' expected for SK4 comes
  // from "23*" in its list line.
  struct Row {
    int model;
    const char* first;
    int optcnt;
    char aprox;
  } rows[] = {{1, "PT2S   ", 2, ' '}, {2, "SK4    ", 2, '*'}, {0, "SO     ", 1, ' '}, {1, "PT2S   ", 2, ' '}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.model);
    // Reports of the model loaded before must not mix with those of the next.
    l.diags.diags.clear();
    ASSERT_EQ(loadmodel(l.ps, mk, r.model, pfx, l.ctx), 0);
    const bigbuf& b = *l.ps.base2;  // the model as loaded
    EXPECT_STREQ(b.options[0].id, r.first);
    EXPECT_EQ(b.optcnt, r.optcnt);
    EXPECT_EQ(b.options[0].aprox, r.aprox);
    EXPECT_EQ(tablefault(l.ps, b), "");
  }
  // The Petrel block's reports name the make file's own lines.
  ASSERT_EQ(loadmodel(l.ps, mk, 1, pfx, l.ctx), 0);
  const bigbuf& b = *l.ps.base2;
  EXPECT_EQ(b.options[0].cost, 10471);
  // 87.5 % of the list price of 720.
  EXPECT_EQ(b.options[1].cost, 630);
  EXPECT_EQ(b.options[0].iecnt, 1);
  EXPECT_STREQ(l.ps.stringpt + 1, "Petrel");
  EXPECT_EQ(l.ps.infoxrtbl[0], poolstart);
  EXPECT_EQ(l.ps.infoxrtbl[1], 0);
  ASSERT_FALSE(l.diags.diags.empty());
  const Diag& miss = l.diags.diags.back();
  EXPECT_EQ(miss.file, mk.makefile);
  EXPECT_EQ(miss.line, 15);  // " AT4;i;NOPE"
  EXPECT_NE(miss.what.find("NOPE"), std::string::npos);

  // No own file: nothing loaded, the tables untouched.
  std::strcpy(mk.models[0].lstname, "NOSUCH");
  // A full copy of the tables, compared byte by byte after the failed load, so a change in any
  // field would show.
  bigbuf before = *l.ps.base2;
  EXPECT_EQ(loadmodel(l.ps, mk, 0, pfx, l.ctx), -1);
  EXPECT_EQ(std::memcmp(&before, l.ps.base2.get(), sizeof before), 0);
  // The list has three models, so 7 lies outside it and must be refused in the same way as a
  // missing file.
  EXPECT_EQ(loadmodel(l.ps, mk, 7, pfx, l.ctx), -1);
}

// The S is added after the name has been cut to twelve characters: of the thirteen letters the M
// is dropped, and the S that marks the style file is kept.
TEST(StyleFileName, PrefixNameAndS) {
  EXPECT_EQ(stylefilename("PRICES\\", "SEDAN1"), "PRICES\\SEDAN1S");
  EXPECT_EQ(stylefilename("", "ABCDEFGHIJKLM"), "ABCDEFGHIJKLS");
}

}  // namespace
