// What the readers tell a catalogue author beyond what they skip: numbers read only in part, a
// byte-order mark, relation lines that name another owner or their own entry, ids with a blank
// inside, lines under a dropped line; and that a sink that knows the line starts gives the same
// lines as counting them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/lines.h"
#include "catalogue/makelist.h"
#include "readers_rig.h"

namespace {

std::string model(const std::string& options) { return ">S\nX1;O;17500;20000;Coupe\n>O\n" + options; }

// Value and report are separate matters: the digits at the front count either way, and the quote
// leaves out the blanks around the field, so " 12.50 ;" gives 12 and a report on "12.50". A field
// of blanks or nothing is 0 without a report, but a lone '-' is reported.
TEST(Reports, NumberFieldsReadInPart) {
  struct Case {
    const char* field;
    // Characters that may follow the number without a report, here the '*' of "18*". In "18x*" the
    // x comes first and is not one of them, so the field is reported, although the value is 18 all
    // the same.
    const char* okafter;
    long long value;
    const char* report;  // "" for none
  } cases[] = {
      {"59O;", "", 59, "price \"59O\" is read as 59"},
      {"6,000;", "", 6, "price \"6,000\" is read as 6"},
      {" 12.50 ;", "", 12, "price \"12.50\" is read as 12"},
      {"abc", "", 0, "price \"abc\" is read as 0"},
      {"-;", "", 0, "price \"-\" is read as 0"},
      {"150;", "", 150, ""},
      {"  -150  ;x", "", -150, ""},
      {"+7\r\n", "", 7, ""},
      {"   ;", "", 0, ""},
      {";", "", 0, ""},
      {"18*;", "*", 18, ""},
      {"18 *", "*", 18, ""},
      {"18x*", "*", 18, "price \"18x*\" is read as 18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    DiagList d;
    ReadCtx ctx;
    ctx.sink = &d;
    EXPECT_EQ(vqread::num32(ctx, c.field, "price", c.okafter), c.value);
    ASSERT_EQ(d.diags.size(), *c.report ? 1u : 0u);
    if (*c.report) {
      EXPECT_EQ(d.diags[0].what, c.report);
    }
  }
}

TEST(Reports, WhatEachBlockTells) {
  struct Case {
    const char* name;
    std::string block;
    std::string whats;  // "line: what" each
  } cases[] = {
      {"prices of an option and a price change",
       model("A;O;59O;1,5;A\n A;&;5;x6;A;\nB;O;1;2;B\n"),
       "4: option cost \"59O\" is read as 59\n4: option list price \"1,5\" is read as 1\n"
       "5: price change list price \"x6\" is read as 0\n"},
      {"a percentage and a shipping charge", ">s48O;\n%8.5\n" + model("A;O;1;2;A\n"),
       "1: shipping charge \"48O\" is read as 48\n2: percentage \"8.5\" is read as 8\n"},
      {"a relation line naming another entry", model("A;O;1;2;A\n B;i;C\nB;O;1;2;B\nC;O;1;2;C\n"),
       "5: relation line names 'B' but stands under 'A': it belongs to 'A' (move it under 'B' if it is that entry's)\n"},
      {"a blank first field names nobody", model("A;O;1;2;A\n ;i;B\nB;O;1;2;B\n"), ""},
      {"relations to the entry itself, also inherited",
       model("A;O;1;2;A\n A;e;A\nB;O;1;2;B\n B;u;C\nC;O;1;2;C\n C;i;B\n"),
       "5: relation 'e' of 'A' to itself\n7: relation 'i' of 'B' to itself, inherited through 'u' from 'C'\n"},
      {"an id with a blank inside reaches another entry",
       model("AB C;O;1;2;x\nAB;O;1;2;y\n AB;i;AB C\n"),
       "4: id 'AB C' has a blank inside: a relation naming it reaches 'AB', another entry\n"
       "6: id \"AB C\" has a blank inside: it is read as 'AB'\n6: relation 'i' of 'AB' to itself\n"},
      {"an id with a blank inside and nothing to reach", model("AB C;O;1;2;x\n AB C;i;B\nB;O;1;2;B\n"), ""},
      {"lines under an ignored line go to the entry above it",
       model("A;O;1;2;A\nK;O;1\n K;i;B\nB;O;1;2;B\n"),
       "5: option 'K': status, cost and list must each end with ';': ignored\n"
       "6: relation line under a dropped line: belongs to no entry of its own, so it is read as one of 'A', the "
       "entry above that line\n"},
      {"the information line right before the styles is dropped as the separator",
       "Info.\n>S\nX1;O;1;2;S\n X1;I;X1\n>O\n",
       "1: information line \"Info.\" is dropped as the separator before the first '>' line: end the information "
       "text with an empty line\n4: relation 'I' of 'X1' to itself\n"},
      {"an empty line before the styles is the separator, and nothing is lost", "Info.\n\n>S\nX1;O;1;2;S\n>O\n", ""},
      // What must not be told: each of these reads as written.
      {"conditions each ended by ';'", model("A;O;1;2;A\n A;&;5;6;B;\n A;|;5;6;B;C;\nB;O;1;2;B\nC;O;1;2;C\n"), ""},
      {"a percentage below entries that have costs of their own", model("A;O;1;2;A\n") + "%90\n", ""},
      {"an entry whose status is also a relation code", model("A;O;1;2;A\nB;s;1;2;B\n"), ""},
      {"a universal option line with all its fields (the rig loads no universal texts)", model("#1;O;120;140;\n"),
       "4: option '#1': universal text 1 is not loaded\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig::Loaded l;
    l.load(c.block);
    // All reports of the block are compared as one text, so an unexpected one fails a case just as
    // a missing one does. The cases with "" rest on this: they show that the block brings no
    // report at all.
    EXPECT_EQ(l.whats(), c.whats);
  }
}

TEST(Reports, LinesUnderAnEntryDroppedForAFullTableBelongToNone) {
  std::string block = ">S\nX1;O;1;2;S\n>O\n";
  for (int k = 1; k < maxopt; ++k) block += "O" + std::to_string(k) + ";O;1;2;o\n";
  block += "OVER;O;1;2;over\n OVER;i;O1\n";
  rig::Loaded l;
  l.load(block);
  const std::string w = l.whats();
  EXPECT_NE(w.find(std::to_string(maxopt + 4) + ": relation line under a dropped line: belongs to no entry\n"),
            std::string::npos)
      << w;
  // O199 is the entry right above OVER and must stay without relations. This differs from a line
  // dropped for its form, such as K;O;1 in the cases above, whose relation lines do go to the
  // entry before it.
  EXPECT_EQ(l.rels("O199"), std::vector<std::string>{});
}

TEST(Reports, ByteOrderMarkIsToldAsSuch) {
  // A mark before a short line leaves a NUL among the unscrambled bytes; the mark is the cause.
  rig::Loaded l;
  l.load("\xEF\xBB\xBF"
         "\xA4\n>S\nX1;O;1;2;S\n>O\n");
  ASSERT_FALSE(l.diags.diags.empty());
  for (const Diag& d : l.diags.diags) {
    EXPECT_EQ(d.line, 1);
    EXPECT_EQ(d.what, "the file begins with a UTF-8 byte-order mark: its first line is read as a scrambled line "
                      "(save the file without one)");
  }
}

// A sink that knows where lines start, as the checker's does once it has read a make file.
struct KnowsLines : DiagList {
  std::vector<long> starts;
  // Returns the index k of the line start equal to pos, which is also the number of lines before
  // it, or -1 if no line starts there. For "ab\ncd\n" the starts are 0, 3 and 6, so pos 3 gives 1.
  int linesbefore(const std::string&, long pos) const override {
    for (size_t k = 0; k < starts.size(); ++k)
      if (starts[k] == pos) return static_cast<int>(k);
    return -1;
  }
};

TEST(Reports, KnownLineStartsGiveTheLinesCountingGives) {
  // Long lines, CR LF, a scrambled line and a "*eof" before the block, as a make file has them.
  std::string secret = "secret line\n";
  scramble(secret.data(), secret.size());
  const std::string head = "Tarn;Tarn\r\n " + std::string(300, 'x') + "\n" + secret + "*eof\r\n";
  const std::string block = "Info\n>S\nX1;O;1;2;S\n>O\nA;O;59O;2;A\n A;i;NOPE\n";
  const long pos = static_cast<long>(head.size());
  // The sink comes in by reference to its base, so the same code runs with both kinds and
  // linesbefore of a KnowsLines is reached through the virtual call.
  auto lines = [&](DiagList& sink) {
    PriceSession ps;
    TextFile f;
    f.openmemory(head + block);
    ReadCtx ctx;
    ctx.sink = &sink;
    loadblock(ps, f, pos, ' ', ctx);
    std::string s;
    for (const Diag& d : sink.diags) s += std::to_string(d.line) + ": " + d.what + "\n";
    return s;
  };
  DiagList counted;
  KnowsLines known;
  const std::string all = head + block;
  known.starts.push_back(0);
  for (size_t k = 0; k < all.size(); ++k)
    if (all[k] == '\n') known.starts.push_back(static_cast<long>(k + 1));
  const std::string want = lines(counted);
  // Fixing the text as well keeps the two ways from agreeing on the same wrong lines: four lines
  // of head put "Info" at 5, option A at 9 and its relation at 10.
  EXPECT_EQ(want,
            "5: information line \"Info\" is dropped as the separator before the first '>' line: end the information "
            "text with an empty line\n9: option cost \"59O\" is read as 59\n10: id 'NOPE' not found: no 'i' relation to "
            "it\n");
  EXPECT_EQ(lines(known), want);
}

}  // namespace
