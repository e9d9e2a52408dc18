// The second pass: who owns which relation and price-change lines, codes and sections, "u"
// inheritance, duplicates, price-change amounts and table limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/codes.h"
#include "readers_rig.h"
#include "platform/headless.h"

namespace {

using Rels = std::vector<std::string>;

// One style X1, then the options of the case.
std::string model(const std::string& styles, const std::string& options) {
  // X1 stands first, so it takes index 0 of options[], and the case's own options follow from 1 in
  // the order written. Cases that check an index, such as options[1] or a ref of 3, rest on this
  // order. Lines passed in styles come after X1 and before >O, which makes X1 their owner.
  return ">S\nX1;O;17500;20000;Coupe\n" + styles + ">O\n" + options;
}

// Appended after a case's own options, so that relations have entries to find while the indices of
// those options stay put: in the caption case A1 is still 1 and the caption 2.
const std::string targets = "SEATS;O;1;2;Seats\nC1;O;1;2;c1\nD1;O;1;2;d1\nE1;O;1;2;e1\n";

TEST(Relations, OwnersAndTargets) {
  struct Case {
    const char* name;
    std::string block;
    const char* owner;
    Rels rels;
  } cases[] = {
      {"two ids, one relation each", model("", "AC;O;1;2;a\n AC;i;SEATS;C1\n" + targets), "AC", {"i SEATS", "i C1"}},
      {"an id that does not exist adds nothing", model("", "AC;O;1;2;a\n AC;i;SEATS;MIRR\n" + targets), "AC", {"i SEATS"}},
      {"empty fields and the last field at the line end", model("", "AC;O;1;2;a\n AC;e; ;;SEATS;  C1  \n" + targets), "AC", {"e SEATS", "e C1"}},
      {"the first field is not read", model("", "AC;O;1;2;a\n ZZZ;o;SEATS\n" + targets), "AC", {"o SEATS"}},
      {"the code after up to five blanks", model("", "AC;O;1;2;a\n AC;     N;SEATS\n AC;      n;C1\n" + targets), "AC", {"N SEATS"}},
      {"a line without two ';' is ignored", model("", "AC;O;1;2;a\n AC;i SEATS\n" + targets), "AC", {}},
      {"a caption owns the lines under it",
       model("", "A1;O;1;2;a\n>C;Interior;\n XYZ;i;SEATS\n" + targets),
       "A1",
       {}},
      {"style lines belong to the style", model(" X1;I;SEATS\n X1;s;C1\n", targets), "X1", {"I SEATS", "s C1"}},
      {"a line between >O and the first option is dropped", model("", " X1;i;SEATS\n" + targets), "X1", {}},
      {"lines under an ignored line stay with the entry above",
       model("", "AC;O;1;2;a\nBAD;O;1\n AC;i;SEATS\n" + targets),
       "AC",
       {"i SEATS"}},
      {"style-level codes under an option are kept", model("", "AC;O;1;2;a\n AC;I;SEATS\n AC;p;C1\n" + targets), "AC", {"I SEATS", "p C1"}},
      {"unknown codes are ignored", model("", "AC;O;1;2;a\n AC;q;SEATS\n AC;;C1\n" + targets), "AC", {}},
      {"two identical lines leave an entry and a void one",
       model("", "A1;O;1;2;a\n A1;i;C1\n A1;i;C1\n A1;e;C1\n" + targets),
       "A1",
       {"i C1", "z C1", "e C1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig::Loaded l;
    l.load(c.block);
    EXPECT_EQ(l.rels(c.owner), c.rels);
    EXPECT_EQ(l.fault(), "");
  }
  rig::Loaded l;
  l.load(model("", "A1;O;1;2;a\n>C;Interior;\n XYZ;i;SEATS\n" + targets));
  EXPECT_EQ(l.rels("A1"), Rels{});
  // The case table shows just that A1 did not get the line. Here the caption itself is looked up
  // by index, X1 being 0 and A1 1, and its count of 1 shows that the relation was kept under it
  // although the line names XYZ.
  EXPECT_EQ(l.b().options[2].stat, 'C');
  EXPECT_EQ(l.b().options[2].iecnt, 1);
}

// A u leaves no entry of its own: the i and e relations of its target stand in its place, and
// other codes stay behind. In the first case A1 lists i E1, u B1, e SEATS and B1 holds i C1, e D1,
// N E1, which gives A1 the list i E1, i C1, e D1, e SEATS, without the N.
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
      {"what both give is voided the second time", "A1;O;1;2;a\n A1;i;C1\n A1;u;B1\nB1;O;1;2;b\n B1;i;C1\n", {"i C1", "z C1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig::Loaded l;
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

// The expected costs go through a percentage of list held in tenths. 1234 of 1500 is 82.27 %,
// taken as 823 tenths, and 1500 x 823 / 1000 = 1234.5 is expected as 1235; 40000 of 45000 becomes
// 889 tenths and so 40005. A zero cost takes the percentage of a '%' line above it if there is
// one: %875 reads as 87.5 % and gives 875 of 1000.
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
      {" X1;$;C1;40000;45000", "", 40005, 45000},      // beyond 16 bits; 88.9 % of 45000
      {" X1;$;C1;300000;400000", "", 300000, 400000},  // cost x 10000 beyond 32 bits
      {" X1;$;C1;-50;100", "", -49, 100},              // the same rounding, toward zero
      {" X1;&;100;120;A1;B1;", "", 100, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.percent) + c.line);
    rig::Loaded l;
    l.load(model(std::string(c.percent) + c.line + "\n", "A1;O;1;2;a\nB1;O;1;2;b\nC1;O;1;2;c\n"));
    auto p = l.pchs("X1");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].ocost, c.ocost);
    EXPECT_EQ(p[0].olist, c.olist);
  }
}

// Conditions of '&' and '|' count when ended by ';', and nothing is taken after the first that is
// not found: in A1;ZZ;B1; the B1 is lost along with ZZ. At most three are kept, so the fourth of
// A1;B1;C1;A1; falls away. A change without a condition still takes an entry, with noentry in all
// three places.
TEST(PriceChanges, EntriesAndConditions) {
  struct Case {
    const char* line;
    int count;  // 0: ignored
    char type;
    // Indices into options[]: X1 is 0, A1 1, B1 2 and C1 3. For '$' ref is the target; for '&' and
    // '|' the three hold the conditions, and noentry marks a place without one.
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
    if (!c.count) continue;
    EXPECT_EQ(p[0].type, c.type);
    EXPECT_EQ(p[0].ref, c.ref);
    EXPECT_EQ(p[0].ref1, c.ref1);
    EXPECT_EQ(p[0].ref2, c.ref2);
  }
  // Style and option owners each keep their own, in file order.
  rig::Loaded l;
  l.load(model(" X1;$;A1;5;6\n", "A1;O;1;2;a\n A1;$;B1;7;8\n A1;$;X1;9;10\nB1;O;1;2;b\n"));
  ASSERT_EQ(l.pchs("X1").size(), 1u);
  auto a = l.pchs("A1");
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].olist, 8);
  EXPECT_EQ(a[1].ref, 0);
  EXPECT_EQ(l.b().pccnt, 3);
}

TEST(DebugMessages, WhatTheProgramWouldSay) {
  rig::Loaded l;
  // Good lines are mixed with the bad: U under X1, u under A1 and the B1 in i;B1;MISS must bring
  // no message, so MISS is told by itself.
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
    Headless con{' ', ' ', ' ', ' '};
    DebugSink dbg(con);
    PriceSession ps;
    ReadCtx ctx;
    ctx.con = &con;
    ctx.debug = debug;
    ctx.sink = debug ? &dbg : nullptr;
    TextFile f;
    f.openmemory(block);
    loadblock(ps, f, 0, ' ', ctx);
    // Debug: "Opt=" and the duplicate, then the table-usage line of pass 2.
    EXPECT_EQ(con.keysleft(), debug ? 1u : 4u) << debug;
    if (debug) {
      // Both A1 entries count, hence optcnt=2, and MISS added no relation, hence iecnt=0. The
      // pool's texts begin at 256, and "a" and "b" with their NULs take four bytes, which gives
      // 260.
      EXPECT_EQ(con.script().shown.text(23, 3, 54), "optcnt=2/200  iecnt=0/1000  pccnt=0/130  text=260/6000");
    }
  }
}

TEST(Limits, RelationTableFull) {
  // 1000 relations fill the list exactly; each later line is told and dropped.
  std::string opts;
  for (int i = 0; i < 100; ++i) opts += "T" + std::to_string(i) + ";O;1;2;t\n";
  std::string rels;
  for (int i = 0; i < 100; ++i) {
    rels += " A1;i";
    for (int j = 0; j < 10; ++j) rels += ";T" + std::to_string((i + j) % 100);
    rels += "\n";
  }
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
    // One key goes for each dropped line: none at exactly 1000 relations, and three later lines
    // leave 2 of 5. The message comes up although debug is off.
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
  for (int i = 0; i < 60; ++i) {
    rels += " B1;i";
    for (int j = 0; j < 10; ++j) rels += ";T" + std::to_string((i * 10 + j) % 150);
    rels += "\n";
  }
  rig::Loaded l;
  bigbuf& b = l.load(model("", "A1;O;1;2;a\n A1;u;B1\n A1;u;B1\nB1;O;1;2;b\n" + rels + opts));
  EXPECT_EQ(b.iecnt, maxie);
  EXPECT_EQ(b.options[1].iecnt, maxie);
  // A1 comes before B1 and uses up the table: its first u brings 600 relations and the second the
  // 400 that still fit. B1 is left with none, even of the relations written under it.
  EXPECT_EQ(b.options[2].iecnt, 0);
  EXPECT_EQ(l.fault(), "");
}

TEST(Limits, PriceChangeTableFull) {
  std::string lines;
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

}  // namespace

namespace {

// Every code of the table under a style and under an option: reported as out of place exactly
// where the table says it does not belong; a code in no row is reported with the table's lists.
TEST(RelationLines, CodesAreTakenWhereTheirTableRowSays) {
  for (const LineCode& c : linecodes) {
    SCOPED_TRACE(std::string("code ") + c.code);
    const std::string code(1, c.code);
    const std::string rest = c.code == pccode::package || c.code == pccode::allof || c.code == pccode::anyof
                                 ? ";B1;1;2;\n"
                                 : ";B1\n";
    rig::Loaded l;
    l.load(">S\nX1;O;1;2;x\n X1;" + code + rest + ">O\nA1;O;1;2;a\n A1;" + code + rest + "B1;O;1;2;b\n");
    std::vector<std::string> out;
    for (const std::string& m : l.messages())
      if (m.rfind("Following line not valid", 0) == 0) out.push_back(m);
    std::vector<std::string> want;
    // The message quotes the line without its line end, so the last character of rest is cut off.
    if (!c.understyle) want.push_back("Following line not valid for Style data. |  X1;" + code + rest.substr(0, rest.size() - 1));
    if (!c.underoption) want.push_back("Following line not valid for Option data. |  A1;" + code + rest.substr(0, rest.size() - 1));
    EXPECT_EQ(out, want);
  }
  rig::Loaded l;
  l.load(">S\nX1;O;1;2;x\n>O\nA1;O;1;2;a\n A1;q;B1\nB1;O;1;2;b\n");
  ASSERT_FALSE(l.diags.diags.empty());
  EXPECT_NE(l.diags.diags.back().what.find("unknown relation code 'q': line ignored (the codes are i e o s N n 1 2 u r P "
                                           "under an option, I O E C p d D s U under a style, and $ & | for prices)"),
            std::string::npos)
      << l.diags.diags.back().what;
  // Comparing addresses and not contents shows that the lookup returns the table's own row. It
  // also shows that no code has two rows, since one lookup can match just one address.
  for (const LineCode& c : linecodes)
    EXPECT_EQ(linecode(c.code), &c);
  EXPECT_EQ(linecode('q'), nullptr);
}

}  // namespace
