// The first pass over a price block: percent, styles, options and captions, information lines,
// header and settings, limits, and nothing of an earlier model left behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "readers_rig.h"

namespace {

TEST(Percent, RatioInTenthsOrWhole) {
  bigbuf b;
  // This is the value handed back for a cost of 0 with a list price, in both modes and without
  // scaling. When both prices are 0 the answer is 100, and a cost without a list price gives -1.
  b.percent = 875;
  // The other results agree with (cost x 10000 / list + 7) / 10 in whole-number division: 8753 + 7
  // = 8760 gives 876, 8752 + 7 = 8759 gives 875, and -1000 + 7 = -993 gives -99. The whole percent
  // is the tenths divided by 10 with the rest dropped, so 876 gives 87, not 88.
  struct Row {
    long long cost, list;
    int tenths, whole;
  } rows[] = {
      {17500, 20000, 875, 87},
      {0, 0, 100, 100},
      {0, 500, 875, 875},  // the record's percent, as it stands
      {100, 0, -1, -1},
      {8752, 10000, 875, 87},     // a remainder of 2 rounds down ...
      {8753, 10000, 876, 87},     // ... one of 3 up
      {-100, 1000, -99, -9},      // divisions drop the fraction toward zero
      {300000, 400000, 750, 75},  // cost x 10000 beyond 32 bits
      {2000000000, 2100000000, 953, 95},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(percent(b, 0, r.cost, r.list), r.tenths) << r.cost << "/" << r.list;
    EXPECT_EQ(percent(b, 1, r.cost, r.list), r.whole) << r.cost << "/" << r.list;
  }
}

TEST(Styles, PricesEstimatesAndCostPlus) {
  // A cost of 0 is worked out from the percent and marked '*': three digits are tenths, so %875
  // makes 17500 of 20000, and two digits are whole, so %87 makes 17400. After ">+" an odd cost
  // goes up by one, 17501 to 17502, unless it is above list, as 20001 is. For X5 the product
  // 3000000 x 875 no longer fits in 32 signed bits.
  struct Row {
    const char* settings;
    const char* line;
    int32_t cost, list;
    int costper;
    char aprox;
  } rows[] = {
      {"%875\n", "X1;O;0;20000;Coupe", 17500, 20000, 875, '*'},
      {"%87\n", "X1;O;0;20000;Coupe", 17400, 20000, 87, '*'},
      {"", "X1;O;0;20000;Coupe", 0, 20000, 0, '*'},
      {">+\n", "X2;O;17501;20000;Sedan", 17502, 20000, 875, 'm'},
      {">+\n", "X2;O;17500;20000;Sedan", 17500, 20000, 875, 'm'},
      {">+\n", "X2;O;20001;20000;Sedan", 20001, 20000, 1000, 'm'},
      {"", "X2;O;17501;20000;Sedan", 17501, 20000, 875, 'm'},
      {"", "X3;O;12000;0;No list", 12000, 0, 0, 'm'},
      {"", "X4;O;300000;400000;Luxury", 300000, 400000, 750, 'm'},
      {"%875\n", "X5;O;0;3000000;Luxury", 2625000, 3000000, 875, '*'},
      {"", "X6;OPT;1;2;Second field only begins with O", 1, 2, 500, 'm'},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    rig::Loaded l;
    // The 'm' stands for the model's own mark. No reader sets it by itself, so finding it in aprox
    // shows that the mark was passed on, while '*' shows that an estimate replaced it.
    bigbuf& b = l.load(std::string(">S\n") + r.settings + r.line + "\n", 0, 'm');
    ASSERT_EQ(b.stylecnt, 1);
    const option& o = b.options[0];
    EXPECT_EQ(o.cost, r.cost);
    EXPECT_EQ(o.list, r.list);
    EXPECT_EQ(o.costper, r.costper);
    EXPECT_EQ(o.aprox, r.aprox);
    // The line says O but a style is stored as 'E'. Its discost and dislist stay 0, whereas an
    // option starts with them equal to its cost and list.
    EXPECT_EQ(o.stat, 'E');
    EXPECT_EQ(o.orgstat, 'E');
    EXPECT_EQ(o.discost, 0);
    EXPECT_EQ(o.dislist, 0);
    EXPECT_EQ(l.fault(), "");
  }
}

TEST(Styles, IdsDescriptionsAndIgnoredLines) {
  rig::Loaded l;
  // Ids are cut or padded with blanks to seven characters, descriptions cut to 42. X2 is skipped
  // because its second field does not begin with O, and X3 because no semicolon follows its list
  // price; X5 has that semicolon, so its empty description is accepted.
  bigbuf& b = l.load(">S\n"
                     "LONGSTYLEID;O;1;2;Coupe;a comment\n"
                     "X2;E;1;2;not offered as a style\n"
                     "X3;O;1;2\n"
                     "X4;O;1;2;" +
                     std::string(60, 'd') + "\n"
                                            "X5 ;O;1;2;\n");
  ASSERT_EQ(b.stylecnt, 3);
  EXPECT_STREQ(b.options[0].id, "LONGSTY");
  EXPECT_EQ(l.text(b.options[0].descriptxr), "Coupe");
  EXPECT_STREQ(b.options[1].id, "X4     ");
  EXPECT_EQ(l.text(b.options[1].descriptxr), std::string(42, 'd'));
  EXPECT_STREQ(b.options[2].id, "X5     ");
  EXPECT_EQ(b.optcnt, 3);  // no ">O": the styles are all the entries
}

TEST(Options, PricesAndStatuses) {
  // Options keep a whole percent where styles keep tenths. The percent is taken before ">+" raises
  // the cost: 101 of 200 gives 50, while the stored 102 would give 51. An estimate is rounded to
  // the nearest unit, so 900 at 87.5% is 788. With debug on, neither the estimate nor the raise
  // takes place, and costs stay as written.
  struct Row {
    const char* settings;
    const char* line;
    int debug;
    char stat;
    int32_t cost, list;
    int costper;
    char aprox;
  } rows[] = {
      {"%87\n", "AC;O;0;900;Air conditioning", 0, 'O', 783, 900, 87, '*'},
      {"%87\n", "AC;O;0;900;Air conditioning", 1, 'O', 0, 900, 87, ' '},
      {"%875\n", "AC;O;0;900;Air conditioning", 0, 'O', 788, 900, 875, '*'},
      {"", "AC;O;0;900;Air conditioning", 0, 'O', 0, 900, 0, '*'},
      {"", "PW;S;17500;20000;Power windows", 0, 'S', 17500, 20000, 87, ' '},
      {"", "NIL;I;0;0;Standard", 0, 'I', 0, 0, 100, ' '},
      {"", "CR;O;-500;0;Credit", 0, 'O', -500, 0, -1, ' '},
      {"", "BIG;O;40000;45000;Beyond 16 bits", 0, 'O', 40000, 45000, 88, ' '},
      {"", "HUGE;O;900000;1000000;Beyond 16 bits", 0, 'O', 900000, 1000000, 90, ' '},
      {">+\n", "ODD;O;101;200;Odd", 0, 'O', 102, 200, 50, ' '},
      {">+\n", "ODD;O;101;200;Odd", 1, 'O', 101, 200, 50, ' '},
      {">+\n", "ODD;O;201;200;Above list", 0, 'O', 201, 200, 100, ' '},
      {"", "ST;   s;1;2;Three blanks", 0, 's', 1, 2, 50, ' '},
      {"", "ST;      s;1;2;Six blanks", 0, ' ', 1, 2, 50, ' '},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.line) + (r.debug ? " (debug)" : ""));
    rig::Loaded l({}, r.debug);
    bigbuf& b = l.load(std::string(">O\n") + r.settings + r.line + "\n");
    ASSERT_EQ(b.optcnt, 1);
    const option& o = b.options[0];
    EXPECT_EQ(o.stat, r.stat);
    EXPECT_EQ(o.orgstat, r.stat);
    EXPECT_EQ(o.cost, r.cost);
    EXPECT_EQ(o.discost, r.cost);
    EXPECT_EQ(o.list, r.list);
    EXPECT_EQ(o.dislist, r.list);
    EXPECT_EQ(o.costper, r.costper);
    EXPECT_EQ(o.aprox, r.aprox);
    // ref is the entry's place counted from 1, so entry 0 has ref 1.
    EXPECT_EQ(o.ref, 1);
  }
}

TEST(Options, Descriptions) {
  // A description that is just "#" and a number is kept as that number, and one with more text is
  // put together in the pool. "#045 with tint" loses "#045" and keeps the blank, but "#45 tinted"
  // loses "#45 " with its blank. An invalid number is reported, and the entry is loaded all the
  // same.
  struct Row {
    const char* line;
    int descriptxr;       // a universal number, or -1 for a text in the pool
    const char* text;     // what the description reads as
    const char* message;  // the debug message, if any
  } rows[] = {
      {"#12;O;150;180;", 12, "Tinted glass", nullptr},
      {"#12;O;", 12, "Tinted glass", nullptr},
      {"GL;O;10;20;#045 with tint", -1, "Heavy duty battery with tint", nullptr},
      {"GL;O;10;20; #45", 45, "Heavy duty battery", nullptr},
      {"GL;O;10;20;#45    ;comment", 45, "Heavy duty battery", nullptr},
      {"GL;O;10;20;#45 tinted", -1, "Heavy duty batterytinted", nullptr},  // "#" and three digits go
      {"GL;O;10;20;#7", 7, "", nullptr},                                   // not loaded: no text
      {"GL;O;10;20;#0 bad", 0, "", "GL      | invalid option number.  Hit any key to continue."},
      {"GL;O;10;20; #999 x", -1, " #999 x", "GL      | invalid option number.  Hit any key to continue."},
      {"GL;O;10;20;Plain; and a comment", -1, "Plain", nullptr},
      {"GL;O;10;20;", -1, "", nullptr},
      {"GL;O;10;20;A description far longer than thirty-nine characters", -1,
       "A description far longer than thirty-ni", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    rig::Loaded l(rig::univ);
    bigbuf& b = l.load(std::string(">O\n") + r.line + "\n");
    ASSERT_EQ(b.optcnt, 1);
    int xr = b.options[0].descriptxr;
    // Numbers of universal texts and pool offsets share this one field; offsets start at
    // poolstart, which is what tells a stored text from a reference.
    if (r.descriptxr >= 0) EXPECT_EQ(xr, r.descriptxr);
    else EXPECT_GE(xr, poolstart);
    EXPECT_EQ(l.text(xr), r.text);
    auto m = l.messages();
    if (r.message) {
      ASSERT_EQ(m.size(), 1u);
      EXPECT_EQ(m[0], r.message);
    } else {
      // The text after << is evaluated only when the check fails, so m[0] is not touched while m
      // is empty.
      EXPECT_TRUE(m.empty()) << m[0];
    }
  }
}

TEST(Options, UniversalShorthand) {
  // Result 0 means the line was rewritten in place, 1 a number that is not accepted, 2 a missing
  // status field and 3 a status without its closing semicolon. A price without a closing semicolon
  // becomes 0: "150;180" keeps 150 and loses 180. Ids and prices are cut to seven characters, the
  // status to three.
  struct Row {
    const char* in;
    int result;
    const char* out;
  } rows[] = {
      {"#12;O;150;180;\n", 0, "#12; O; 150; 180; #12;\n"},
      {"#12;O;\n", 0, "#12; O;  0;  0; #12;\n"},
      {"#12;O;150\n", 0, "#12; O;  0;  0; #12;\n"},
      {"#12;O;150;180\n", 0, "#12; O; 150;  0; #12;\n"},
      {"#12abcdefgh;Sxyz;123456789;-12345678;\n", 0, "#12abcd; Sxy; 1234567; -123456; #12abcd;\n"},
      {"#300;O;1;2;\n", 1, nullptr},
      {"#12\n", 2, nullptr},
      {"#12;O\n", 3, nullptr},
  };
  for (const Row& r : rows) {
    // The rewritten line can be longer than the one given, so the buffer needs room to spare:
    // "#12;O;" grows to hold two prices and a description.
    char line[100];
    std::snprintf(line, sizeof line, "%s", r.in);
    EXPECT_EQ(bldoptline(line), r.result) << r.in;
    if (r.out) {
      EXPECT_STREQ(line, r.out);
    }
  }
  rig::Loaded l(rig::univ);
  bigbuf& b = l.load(">O\n#12;O;150;180;\n#300;O;1;2;\n#254;O;1;2;\n");
  // Number 300 is refused and takes no entry, so #254 follows directly at index 1.
  ASSERT_EQ(b.optcnt, 2);
  EXPECT_STREQ(b.options[0].id, "#12    ");
  EXPECT_EQ(b.options[0].descriptxr, 12);
  EXPECT_EQ(b.options[0].cost, 150);
  EXPECT_EQ(b.options[0].list, 180);
  EXPECT_STREQ(b.options[1].id, "#254   ");
  EXPECT_EQ(l.text(b.options[1].descriptxr), " #254");  // no universal text 254: the field itself
}

TEST(Options, IgnoredLinesAndDuplicates) {
  rig::Loaded l;
  bigbuf& b = l.load(">O\n"
                     "NOSEMI\n"
                     "A1;O;1;2\n"
                     "A1;O;1;2;First\n"
                     "A1;O;3;4;Second\n"
                     "A1       ;O;5;6\n");
  // The first complete A1 line draws no message, because the incomplete one before it was never
  // stored. A later duplicate is reported but still gets an entry of its own.
  ASSERT_EQ(b.optcnt, 2);
  EXPECT_EQ(b.options[0].cost, 1);
  EXPECT_EQ(b.options[1].cost, 3);
  EXPECT_EQ(b.options[1].ref, 2);
  // Both later A1 lines are told as duplicates, also the one then ignored for a missing field.
  auto m = l.messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], "A1 is defined more than once.");
  EXPECT_EQ(m[1], "A1      is defined more than once.");
}

TEST(Captions, OnlyInTheOptionSection) {
  rig::Loaded l;
  // The caption before ">O" is dropped. After it, ">c" works like ">C", the closing semicolon may
  // be missing, and a bare ">C" gives an empty caption. With the style X1 at index 0 that makes
  // six entries.
  bigbuf& b = l.load(">S\nX1;O;1;2;Coupe\n>C;Before;\n>O\n>C;Interior;\nA1;O;1;2;a\n>c;Trim\n>C\n>C;" +
                     std::string(50, 'c') + ";\n");
  ASSERT_EQ(b.optcnt, 6);
  struct Row {
    int x;
    const char* text;
    char stat;
  } rows[] = {{1, "Interior", 'C'}, {2, "a", 'O'}, {3, "Trim", 'C'}, {4, "", 'C'}, {5, nullptr, 'C'}};
  // A null text skips the comparison in the loop; the long caption is checked after it, against
  // its first 39 characters.
  for (const Row& r : rows) {
    const option& o = b.options[r.x];
    EXPECT_EQ(o.stat, r.stat) << r.x;
    EXPECT_EQ(o.ref, r.x + 1);
    if (r.stat == 'C') {
      EXPECT_STREQ(o.id, "       ");
      EXPECT_EQ(o.orgstat, 'C');
      EXPECT_EQ(o.cost, 0);
      EXPECT_EQ(o.aprox, ' ');
    }
    if (r.text) {
      EXPECT_EQ(l.text(o.descriptxr), r.text) << r.x;
    }
  }
  EXPECT_EQ(l.text(b.options[5].descriptxr), std::string(39, 'c'));
}

TEST(InfoLines, ReferencesComposedTextsAndTheSeparator) {
  rig::Loaded l(rig::univ);
  std::string block =
      "* a comment is no line\n"
      "Line one; the rest is a comment\n"
      "#12\n"
      "#7\n"
      "#0\n"
      "#999\n"
      "Before#123 after\n"
      " #123 extra\n"
      "%5\n" +
      std::string(90, 'L') +
      "\n"
      "separator\n"
      ">HAldara Petrel 1994   coupes\n"
      "%875\n"
      ">s395;\n"
      ">S\n"
      "X1;O;1;2;Coupe\n";
  l.load(block);
  const PriceSession& ps = l.ps;
  std::vector<std::string> got;
  // A 0 ends the table, so an unusable number such as "#0" cannot be stored as it stands: the
  // lines behind it would be lost.
  for (int i = 0; i < maxinfo && ps.infoxrtbl[i]; ++i) {
    int xr = ps.infoxrtbl[i];
    got.push_back(xr < 255 ? "#" + std::to_string(xr) : l.text(xr));
  }
  // The "* a comment" line leaves no entry. "%5" is plain text here because it stands before the
  // separator, while "%875" behind it sets the percent. The 90 letters are cut to 76.
  std::vector<std::string> want = {"Line one", "#12", "#7", "", "", "BeforeAlloy wheels after",
                                   "    Alloy wheels extra", "%5", std::string(76, 'L')};
  EXPECT_EQ(got, want);
  // Numbers that are no universal text read as an empty line, not as the end or a pool offset.
  EXPECT_GE(ps.infoxrtbl[3], 255);
  EXPECT_GE(ps.infoxrtbl[4], 255);
  // stylefpt keeps the offset at which the separator line itself starts, not the line after it.
  EXPECT_EQ(ps.stylefpt, static_cast<long>(block.find("separator")));
  const bigbuf& b = *ps.base;
  EXPECT_EQ(b.percent, 875);
  EXPECT_EQ(b.orgshcost, 395);
  EXPECT_EQ(b.orgshlist, 395);
  EXPECT_EQ(b.headerxr, 1);
  EXPECT_STREQ(ps.stringpt + 1, "Aldara Petrel 1994   coupes");
  EXPECT_EQ(l.fault(), "");
}

TEST(InfoLines, NoneAtAll) {
  rig::Loaded l;
  std::string block = "Aldara\n Petrel;P;1;30\n*eof\n>S\nX1;O;1;2;Coupe\n";
  // The block starts at byte 27, behind the make lists. Its first line is already a section, so
  // there is no information to store and stylefpt stays at the starting offset.
  long at = static_cast<long>(block.find(">S"));
  l.load(block, at);
  EXPECT_EQ(l.ps.infoxrtbl[0], 0);
  EXPECT_EQ(l.ps.stylefpt, at);
  EXPECT_EQ(l.b().stylecnt, 1);
}

TEST(Settings, ShippingHeaderAndPercent) {
  // The shipping amount counts only with its closing semicolon: ">s395" leaves 0, and in ">s-20;x"
  // the rest is ignored. One amount fills both cost and list. When the percent is given twice, the
  // later one stands.
  struct Row {
    const char* lines;
    int32_t ship;
    int percent;
    const char* header;
  } rows[] = {
      {">s395;\n", 395, 0, ""},
      {">s395\n", 0, 0, ""},
      {">s 45000;\n", 45000, 0, ""},  // beyond 16 bits
      {"%87\n>s-20;x\n", -20, 87, ""},
      {">H\n", 0, 0, ""},
      {">HX\n%1\n%2\n", 0, 2, "X"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.lines);
    rig::Loaded l;
    bigbuf& b = l.load(std::string(">S\n") + r.lines);
    EXPECT_EQ(b.orgshcost, r.ship);
    EXPECT_EQ(b.orgshlist, r.ship);
    EXPECT_EQ(b.percent, r.percent);
    EXPECT_STREQ(l.ps.stringpt + 1, r.header);
  }
  rig::Loaded l;
  l.load(">H" + std::string(100, 'h') + "\n");
  EXPECT_EQ(std::strlen(l.ps.stringpt + 1), 77u);  // the line itself is read in pieces of 99
}

TEST(Reuse, NothingOfTheModelBeforeSurvives) {
  rig::Loaded l(rig::univ);
  // This model sets everything the second one leaves out: an information line, header, percent,
  // shipping, ">+", relations and a price change. Whatever is not cleared shows up in the checks
  // below.
  l.load("First model\nsep\n>HFirst header\n%875\n>s395;\n>+\n>S\nX1;O;1;2;Coupe\n X1;s;ST\n"
         ">O\nST;O;1;2;Stale\n ST;$;ST;1;2\nS2;O;3;4;s2\n ST;i;ST\n");
  ASSERT_GT(l.b().iecnt, 0);
  // Two swaps bring the same record back into use, so the load below runs over the old entries and
  // not over a fresh record.
  l.ps.swapbases();  // the next model is read into the other record ...
  l.ps.swapbases();  // ... and later into this one again
  bigbuf& b = l.load(">S\nX1;O;1;2;Coupe\n>O\n>C;Caption;\nA1;O;0;0;a\n A1;i;ST\n");
  EXPECT_EQ(b.headerxr, 0);
  EXPECT_STREQ(l.ps.stringpt + 1, "");
  EXPECT_EQ(l.ps.infoxrtbl[0], 0);
  EXPECT_EQ(b.percent, 0);
  EXPECT_EQ(b.orgshcost, 0);
  EXPECT_EQ(l.ps.costplus, 0);
  ASSERT_EQ(b.optcnt, 3);
  // The caption stands where ST stood; its id is blank, so the relation to ST finds nothing.
  EXPECT_STREQ(b.options[1].id, "       ");
  EXPECT_EQ(b.iecnt, 0);
  EXPECT_EQ(b.pccnt, 0);
  // The loop runs through the whole table, not just the three entries in use, because leftovers
  // behind optcnt could be taken for entries later. An empty id marks an unused place.
  for (int k = 0; k < maxopt; ++k) {
    const option& o = b.options[k];
    EXPECT_EQ(o.iecnt, 0);
    EXPECT_EQ(o.prcnt, 0);
    EXPECT_EQ(o.refline, 0);
    if (k >= b.optcnt) {
      EXPECT_EQ(o.id[0], '\0') << k;
    }
  }
  EXPECT_EQ(l.fault(), "");
}

TEST(Limits, EntriesPoolAndInformationTable) {
  std::string block;
  for (int i = 0; i < 150; ++i) block += "Information line " + std::to_string(i) + " " + std::string(50, 'i') + "\n";
  block += ">S\n";
  for (int i = 0; i < 20; ++i) block += "S" + std::to_string(i) + ";O;1;2;" + std::string(40, 's') + "\n";
  block += ">O\n";
  // With 20 styles, 300 options and 6 captions, 326 entries are offered, more than maxopt. Each
  // option brings one relation, so relations also arrive for options that found no place.
  for (int i = 0; i < 300; ++i) {
    block += (i % 50 == 0 ? ">C;" + std::string(40, 'c') + ";\n" : "");
    block += "O" + std::to_string(i) + ";O;1;2;" + std::string(40, 'o') + "\n";
    block += " O" + std::to_string(i) + ";i;S1\n";
  }
  rig::Loaded l;
  bigbuf& b = l.load(block);
  EXPECT_EQ(l.fault(), "");
  EXPECT_EQ(b.stylecnt, 20);
  EXPECT_EQ(b.optcnt, maxopt);
  EXPECT_LE(l.ps.stringxr, poolsize);
  // The last place is kept for the 0 that ends the table, so at most maxinfo - 1 of the 150 lines
  // are stored; without it a reader that looks for the 0 would run past the end.
  EXPECT_EQ(l.ps.infoxrtbl[maxinfo - 1], 0);
  int info = 0;
  while (info < maxinfo && l.ps.infoxrtbl[info]) ++info;
  EXPECT_EQ(info, maxinfo - 1);
  // Texts that no longer fit read as empty, never as a neighbour's.
  EXPECT_EQ(l.text(b.options[maxopt - 1].descriptxr), "");
  // Relations under entries that did not fit are dropped, not given to the last entry.
  EXPECT_EQ(b.options[maxopt - 1].iecnt, 1);
}

}  // namespace
