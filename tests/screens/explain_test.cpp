// The "?" window: every reason it gives for a status and a price, read on a small catalogue in
// a file so that its lines can be named; the F4 trial's lines; the window's frame, scrolling
// and the screen given back; the style screen's prices; the line count of places in a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../scratchdir.h"
#include "catalogue/loadmodel.h"
#include "rules/explain.h"
#include "catalogue/sourceline.h"
#include "screens/explainwindow.h"
#include "platform/keys.h"
#include "windows_rig.h"

namespace {

using Strings = std::vector<std::string>;

// Entry numbers: style X1 #1, then PKG #2, MIRR #3, WHL #4, STD #5, TINT #6, AC #7, TOW #8,
// E20 #9, E25 #10, NAV #11, FLR #12, HDR #13 (a caption). Each line's number is its place.
const std::string catalogue =
    ">s400;\n"                         // 1
    ">S\n"                             // 2
    "X1;O;17500;20000;Coupe\n"         // 3
    " X1;E;NAV\n"                      // 4
    ">O\n"                             // 5
    "PKG;O;900;1000;Sport package\n"   // 6
    " PKG;i;MIRR\n"                    // 7
    " PKG;e;STD\n"                     // 8
    " PKG;$;WHL;0;0\n"                 // 9
    "MIRR;O;100;120;Power mirrors\n"   // 10
    "WHL;O;300;350;Alloy wheels\n"     // 11
    "STD;O;50;60;Steel wheels\n"       // 12
    "TINT;O;200;240;Tinted glass\n"    // 13
    " TINT;&;150;180;PKG;AC;\n"        // 14
    "AC;O;700;800;Air conditioning\n"  // 15
    "TOW;O;260;305;Towing package\n"   // 16
    " TOW;1;E20;E25\n"                 // 17
    "E20;O;400;450;2.0 litre\n"        // 18
    "E25;O;800;900;2.5 litre V6\n"     // 19
    "NAV;O;1500;1800;Navigation\n"     // 20
    " NAV;i;FLR\n"                     // 21
    "FLR;p;0;0;Floor mats\n"           // 22
    ">C;Interior\n";                   // 23

// GoogleTest builds a fresh fixture for each test, but one test may call start several times. Each
// call writes and loads the catalogue again, so the changes of an earlier call are gone: after a
// second start with only +WHL, PKG is back at O.
struct Explain : ::testing::Test {
  ScratchDir dir;
  // Declared after dir, so it is destroyed first, while the directory holding its catalogue still
  // exists.
  rig::Session s;

  // The catalogue read from its file as the program reads a model, the style chosen and the
  // changes played.
  void start(const Strings& acts = {}, const std::string& text = catalogue) {
    // The file must be written before it is opened, and under the name that goes into ctx.file,
    // because the "Where it comes from" lines print that name.
    dir.write("CAT4S", text);
    TextFile f;
    ASSERT_TRUE(f.open("CAT4S"));
    ReadCtx ctx;
    ctx.file = "CAT4S";
    // Offset 0 makes the whole file one block. The make file test passes the block's own offset
    // instead.
    loadblock(*s.q.ps, f, 0, ' ', ctx);
    *s.q.ps->base2 = s.q.b();
    // All the action texts are parsed before any is played, so a misspelt one stops start before
    // the quote changes. ASSERT_EQ returns from the function it stands in, which is why start has
    // to be void.
    std::vector<Action> as;
    for (const std::string& t : acts) {
      Action a;
      // parseaction answers with an error text, empty on success; the streamed t names the action
      // that failed.
      ASSERT_EQ(parseaction(s.q.b(), 0, t, a), "") << t;
      as.push_back(a);
    }
    SilentUI quiet;
    playsession(s.q.b(), quiet, 0, as);
  }
  // The whole text for one entry, where a test must also show that nothing else is said.
  Strings text(const char* id) { return explaintext(s.q, s.at(id)); }
  // The lines of one part: from the line that starts with head up to the next line that does
  // not start with a blank.
  Strings part(const char* id, const std::string& head) { return part(s.at(id), head); }
  // Takes an entry's index, for entries such as the caption that the tests do not look up by id.
  // If no line starts with head the result is empty, so a missing part shows up as a failed
  // comparison.
  Strings part(int x, const std::string& head) {
    const Strings all = explaintext(s.q, x);
    Strings out;
    for (size_t i = 0; i < all.size(); ++i) {
      // rfind with position 0 can match only at the start of the line, so head is a prefix test
      // and not a search. It has to be long enough to pick one part: "Price 150/180", say, where
      // "Price" would also match "Prices".
      if (all[i].rfind(head, 0) != 0) continue;
      out.push_back(all[i]);
      while (++i < all.size() && all[i][0] == ' ') out.push_back(all[i]);
      // Only the first match counts. An empty line would end the part too, since its character 0
      // reads as NUL and not as a blank.
      break;
    }
    return out;
  }
};

TEST_F(Explain, WhyEachStatus) {
  start({"+PKG"});
  const struct {
    const char* id;
    Strings want;
  } cases[] = {
      {"PKG", {"Status S: selected by you; - or Del removes it"}},
      {"MIRR", {"Status i: included at no charge in #2 PKG Sport package", "  by its 'i' relation, line 7"}},
      {"STD", {"Status e: excluded by #2 PKG Sport package", "  by its 'e' relation, line 8"}},
      {"AC", {"Status O: offered, not selected; + or Ins adds it"}},
      {"NAV", {"Status E: not available: the style rules it out", "  the style #1 X1 Coupe, its 'E' relation, line 4"}},
      {"FLR", {"Status E: not available: it comes only in a package, and no package is", "    available", "  #11 NAV Navigation (E not available) would bring it, line 21"}},
  };
  for (const auto& c : cases) EXPECT_EQ(part(c.id, "Status"), c.want) << c.id;
  // Indexes count from 0 and the window's numbers from 1, so 12 is the caption shown as #13.
  EXPECT_EQ(part(12, "Status"), (Strings{"Status C: a caption: a heading of the list, not an option"}));
}

TEST_F(Explain, HandSettingsAndOverrides) {
  // A user's choice that a later package excludes shows the package; hand settings say so.
  start({"+STD", "+PKG", "s:AC", "i:E20", "e:E25"});
  // STD was chosen first and then ruled out by PKG, so the order of the two actions matters here.
  EXPECT_EQ(part("STD", "Status"), (Strings{"Status e: excluded by #2 PKG Sport package", "  by its 'e' relation, line 8"}));
  EXPECT_EQ(part("AC", "Status"), (Strings{"Status s: selected by hand (REL 999)"}));
  EXPECT_EQ(part("E20", "Status"), (Strings{"Status i: included by hand (REL 999)"}));
  EXPECT_EQ(part("E25", "Status"), (Strings{"Status e: left out by hand (REL 999)"}));
}

TEST_F(Explain, ConditionalPriceNamesEachConditionAndWhatIsInEffect) {
  start({"+PKG"});
  EXPECT_EQ(part("TINT", "Price 150/180"),
            (Strings{"Price 150/180 if all of these ('&' line, line 14):",
                     "  #2 PKG Sport package: S selected, holds",
                     "  #7 AC Air conditioning: O offered, does not hold",
                     "  not in effect"}));
  EXPECT_EQ(part("TINT", "In effect"), (Strings{"In effect: 200/240, the price file's"}));

  // Starting again begins from an untouched quote, so +PKG has to be repeated beside +AC.
  start({"+PKG", "+AC"});
  EXPECT_EQ(part("TINT", "Price 150/180"),
            (Strings{"Price 150/180 if all of these ('&' line, line 14):",
                     "  #2 PKG Sport package: S selected, holds",
                     "  #7 AC Air conditioning: S selected, holds",
                     "  in effect"}));
  EXPECT_EQ(part("TINT", "In effect"), (Strings{"In effect: 150/180, the conditional price of line 14"}));
  // The price in effect and the charge are separate matters: TINT now stands at 150/180, but its
  // status is still O, so nothing goes into the summary.
  EXPECT_EQ(part("TINT", "In the summary"), (Strings{"In the summary: not charged (O offered)"}));
  EXPECT_EQ(part("TINT", "Prices"), (Strings{"Prices (invoice/list) in the price file: 200/240, line 13"}));
}

TEST_F(Explain, PackagePriceTypedPriceAndSummary) {
  start({"+PKG", "+WHL"});
  EXPECT_EQ(part("WHL", "Package price"),
            (Strings{"Package price 0/0 from #2 PKG Sport package, line 9", "  #2 PKG is S selected: in effect"}));
  EXPECT_EQ(part("WHL", "In effect"), (Strings{"In effect: 0/0, the package price from #2 PKG"}));
  EXPECT_EQ(part("WHL", "In the summary"), (Strings{"In the summary: charged 0/0"}));

  // Without PKG the package price line is still listed but has no effect, and WHL is charged its
  // file price of 300/350.
  start({"+WHL"});
  EXPECT_EQ(part("WHL", "Package price"),
            (Strings{"Package price 0/0 from #2 PKG Sport package, line 9", "  #2 PKG is O offered: not in effect"}));
  EXPECT_EQ(part("WHL", "In the summary"), (Strings{"In the summary: charged 300/350"}));

  // AC's ratio is 87 % (700 of 800, cut): a typed 1000 gives 870.
  start({"+AC", "p:AC=1000"});
  EXPECT_EQ(part("AC", "Set by hand"), (Strings{"Set by hand (REL 999): the prices stay 870*/1000",
                                                "  a typed list price: invoice = list x 87%, its ratio"}));
  EXPECT_EQ(part("AC", "In effect"), (Strings{"In effect: 870*/1000, as set by hand"}));
}

// The price the window calls in effect is the one the engine keeps: AC's conditional price on
// what a package below it includes, and the lower of two package prices on one option.
TEST_F(Explain, ThePriceInEffectIsTheEnginesWhateverTheOrderOfTheLines) {
  // AC stands above WTHR, the package that includes its two conditions, so the conditional price
  // must not depend on the order of the lines. Entries number X1 #1, AC #2, TINT #3, DEF #4, WTHR
  // #5, MAT #6, CONV #7.
  const std::string text =
      ">s400;\n>S\nX1;O;17500;20000;Coupe\n>O\n"  // lines 1-4
      "AC;O;679;780;Air conditioning\n"           // 5
      " AC;&;640;745;TINT;DEF;\n"                 // 6
      "TINT;O;91;105;Tinted glass\n"              // 7
      "DEF;O;145;170;Rear defroster\n"            // 8
      "WTHR;O;210;245;Weather group\n"            // 9
      " WTHR;i;TINT;DEF\n"                        // 10
      " WTHR;$;MAT;30;40\n"                       // 11
      "MAT;O;60;75;Floor mats\n"                  // 12
      "CONV;O;250;290;Convenience group\n"        // 13
      " CONV;$;MAT;0;0\n";                        // 14
  start({"+WTHR", "+AC", "+CONV", "+MAT"}, text);
  // The engine's own record is checked first, so that the window's words below are held against
  // the list price really kept.
  EXPECT_EQ(s.q.b().options[s.at("AC")].dislist, 745);
  // An included entry meets a condition just as a selected one does: TINT and DEF are both i here.
  EXPECT_EQ(part("AC", "Price 640/745"), (Strings{"Price 640/745 if all of these ('&' line, line 6):",
                                                  "  #3 TINT Tinted glass: i included, holds",
                                                  "  #4 DEF Rear defroster: i included, holds", "  in effect"}));
  EXPECT_EQ(part("AC", "In effect"), (Strings{"In effect: 640/745, the conditional price of line 6"}));
  // A selected package is not enough for its price to count. WTHR offers MAT at 30/40, but CONV,
  // also selected, offers 0/0 and the lower price wins.
  EXPECT_EQ(part("MAT", "Package price 30/40"),
            (Strings{"Package price 30/40 from #5 WTHR Weather group, line 11", "  #5 WTHR is S selected: not in effect"}));
  EXPECT_EQ(part("MAT", "Package price 0/0"),
            (Strings{"Package price 0/0 from #7 CONV Convenience group, line 14", "  #7 CONV is S selected: in effect"}));
  EXPECT_EQ(part("MAT", "In effect"), (Strings{"In effect: 0/0, the package price from #7 CONV"}));
}

TEST_F(Explain, RequirementsOfItsOwnAndOfOthers) {
  start();
  EXPECT_EQ(part("TOW", "Requires"), (Strings{"Requires one of class 1: #9 E20 (O), #10 E25 (O), line 17",
                                              "  not met now: At least one option in class '1' is required."}));
  // The same line seen from the other side. Long lines are wrapped with a deeper indent, which
  // part still collects because the rest starts with a blank.
  EXPECT_EQ(part("E20", "Needed by"), (Strings{"Needed by #8 TOW Towing package (O offered): one of class 1: #9 E20,",
                                               "    #10 E25, line 17"}));
  // The engine comes first, because + refuses TOW while neither E20 nor E25 is chosen.
  start({"+E25", "+TOW"});
  EXPECT_EQ(part("TOW", "Requires"), (Strings{"Requires one of class 1: #9 E20 (O), #10 E25 (S), line 17",
                                              "  its requirements are met now"}));
}

TEST_F(Explain, WhatTheKeyWouldChangeIsTriedOnTheQuoteAsItStands) {
  start();
  // The 400 of the catalogue's first line counts in both totals: 17500 + 400 + 900 = 18800 and
  // 20000 + 400 + 1000 = 21400. WHL is repriced but not selected, so it adds nothing.
  EXPECT_EQ(part("PKG", "Adding"), (Strings{"Adding it (+) on the quote as it stands:",
                                            "  includes #3 MIRR Power mirrors",
                                            "  reprices #4 WHL Alloy wheels to 0 / 0",
                                            "  rules out #5 STD Steel wheels",
                                            "  adds 900 / 1000: total 18 800 / 21 400"}));
  EXPECT_EQ(part("TOW", "+ refuses"), (Strings{"+ refuses it now: it needs one of #9 E20 2.0 litre or #10 E25 2.5 litre",
                                               "  V6."}));
  // A user's choice that the package rules out is said to be one.
  start({"+STD", "+E25"});
  // The difference is net of what is lost: PKG brings 900/1000 and STD takes 50/60 away, leaving
  // 850/940. The quote stood at 18750/21360, which gives 19600/22300.
  EXPECT_EQ(part("PKG", "Adding"), (Strings{"Adding it (+) on the quote as it stands:",
                                            "  includes #3 MIRR Power mirrors",
                                            "  reprices #4 WHL Alloy wheels to 0 / 0",
                                            "  rules out #5 STD Steel wheels, which you chose",
                                            "  adds 850 / 940: total 19 600 / 22 300"}));
  // This total starts again from 18750/21360, so the trial of PKG just before left nothing behind
  // in the quote.
  EXPECT_EQ(part("TOW", "Adding"), (Strings{"Adding it (+) on the quote as it stands:", "  no other entry changes",
                                            "  adds 260 / 305: total 19 010 / 21 665"}));
  start({"+PKG"});
  EXPECT_EQ(part("PKG", "Removing"), (Strings{"Removing it (-) on the quote as it stands:",
                                              "  no longer includes #3 MIRR Power mirrors",
                                              "  reprices #4 WHL Alloy wheels to 300 / 350",
                                              "  no longer rules out #5 STD Steel wheels",
                                              "  takes off 900 / 1000: total 17 900 / 20 400"}));
  // The trial is the engine's, on a copy: the record is what it was.
  EXPECT_EQ(s.q.b().options[s.at("PKG")].stat, 'S');
}

TEST_F(Explain, ARequirementThatDropsAnEntryIsSaid) {
  // Removing the engine takes the towing package off with it.
  start({"+E25", "+TOW"});
  // Both entries leave the total: 800 + 260 = 1060 and 900 + 305 = 1205, which brings it back to
  // the style plus 400.
  EXPECT_EQ(part("E25", "Removing"), (Strings{"Removing it (-) on the quote as it stands:",
                                              "  drops #8 TOW Towing package, which requires one of #9 E20 2.0 litre or",
                                              "    #10 E25 2.5 litre V6",
                                              "  takes off 1060 / 1205: total 17 900 / 20 400"}));
}

TEST_F(Explain, WhereItComesFrom) {
  start();
  EXPECT_EQ(part("PKG", "Where"), (Strings{"Where it comes from: CAT4S", "  line 6: the option line",
                                           "  line 7: 'i' #3 MIRR Power mirrors", "  line 8: 'e' #5 STD Steel wheels",
                                           "  line 9: '$' #4 WHL 0/0"}));
  EXPECT_EQ(part("TINT", "Where"), (Strings{"Where it comes from: CAT4S", "  line 13: the option line",
                                            "  line 14: '&' 150/180 if #2 PKG, #7 AC"}));
  // AC has no relations of its own here; it is named only as a condition on TINT's line, so that
  // line is listed with the entry it belongs to.
  EXPECT_EQ(part("AC", "Lines under"), (Strings{"Lines under other entries that name it:",
                                                "  line 14, under #6 TINT: '&' 150/180 if #2 PKG, #7 AC"}));
}

TEST_F(Explain, LinesOfABlockAfterOthersInAMakeFile) {
  // A make file: the model lists end at "*eof", blocks follow, lines end in CR LF; an
  // inherited relation is named by its "u" line.
  const std::string before = "Make;\r\n Model;X;1;0\r\n*eof\r\n" + std::string(300, 'x') + "\r\n";
  const std::string block = ">S\r\nX1;O;100;200;Coupe\r\n>O\r\nA;O;1;2;First\r\n A;i;C\r\nB;O;3;4;Second\r\n B;u;A\r\n"
                            "C;O;5;6;Third\r\n";
  dir.write("MAKE.94", before + block);
  TextFile f;
  ASSERT_TRUE(f.open("MAKE.94"));
  ReadCtx ctx;
  ctx.file = "MAKE.94";
  // The offset is the first byte of the block, right behind the last CR LF of what comes before.
  loadblock(*s.q.ps, f, static_cast<long>(before.size()), ' ', ctx);
  *s.q.ps->base2 = s.q.b();
  SilentUI quiet;
  playsession(s.q.b(), quiet, 0, {});
  EXPECT_EQ(part("B", "Where"),
            (Strings{"Where it comes from: MAKE.94", "  line 10: the option line", "  line 11: 'i' #4 C Third"}));
}

TEST(SourceLines, CountedAsTheReaderCounts) {
  ScratchDir dir;
  // A line longer than a piece of the reader, a NUL inside a line, CR LF, "*eof" and a Ctrl-Z.
  const std::string text = "one\r\n" + std::string(300, 'y') + "\n" + std::string("a\0b\n", 4) + "*eof\nafter\n\x1a"
                                                                                                 "gone\n";
  dir.write("F", text);
  const long longline = 5, nul = 5 + 301, eof = nul + 4, after = eof + 5;
  EXPECT_EQ(linesat("F", {0, 3, longline, longline + 200, nul, eof, after, 9999}),
            (std::vector<int>{1, 1, 2, 2, 3, 4, 5, 0}));
  // A file that cannot be opened still gives one answer for each place asked, all 0.
  EXPECT_EQ(linesat("NOFILE", {0, 1}), (std::vector<int>{0, 0}));
}

TEST_F(Explain, WindowFrameScrollAndTheScreenGivenBack) {
  start({"+PKG"});
  s.paint();
  // A copy and not a reference, since explain draws on this same screen.
  const Screen before = s.con.screen();
  const Strings all = text("PKG");
  // The window shows 11 lines of text, rows 12 to 22. With no more than that there would be
  // nothing to scroll, and the begin() + 11 below could run past the end.
  ASSERT_GT(all.size(), 11u);
  // The keys are queued before the call because explain reads them until one closes it. They give
  // four frames: the opening one, then one each after Down, End and Home.
  s.keys({Key::Down, Key::End, Key::Home, Key::Esc});
  EXPECT_EQ(explain(s.q, s.at("PKG")), 0);

  // These references point into the recorded frames, so they are taken only after explain has
  // returned and the recording has stopped growing.
  const Screen& w = s.film.frames.at(0);
  // Both attributes come from the session's own settings, so the checks hold whatever colours are
  // set.
  const unsigned data = s.con.attrs.dataatr, rev = revatr(data);
  EXPECT_EQ(w.text(10, 33, 14), "EXPLAIN OPTION");
  EXPECT_EQ(w.attr(10, 33), rev);
  EXPECT_EQ(w.cell(10, 1), (Cell{0xDA, static_cast<uint8_t>(rev)}));
  EXPECT_EQ(w.text(23, 24, 29), "UP/DOWN/HOME=more  ESC=return");
  EXPECT_EQ(w.text(11, 4, 35), "Option  #  2  PKG     Sport package");
  EXPECT_EQ(rig::rows(w, 12, 22, 3, 74), Strings(all.begin(), all.begin() + 11));
  EXPECT_EQ(w.attr(12, 3), data);
  // More below: an arrow on the bottom border; none above.
  EXPECT_EQ(w.cell(23, 75).ch, 0x19);
  EXPECT_EQ(w.cell(10, 75).ch, 0xC4);

  const Screen& down = s.film.frames.at(1);
  // Down moves the text by one line. The row is padded to the window's width, so only the length
  // of the expected line is compared.
  EXPECT_EQ(down.text(12, 3, 74).substr(0, all[1].size()), all[1]);
  EXPECT_EQ(down.cell(10, 75).ch, 0x18);
  const Screen& end = s.film.frames.at(2);
  // End puts the last line on the bottom row, 22, rather than at the top, and the lower arrow
  // gives way to the plain border.
  EXPECT_EQ(end.text(22, 3, 74).substr(0, all.back().size()), all.back());
  EXPECT_EQ(end.cell(23, 75).ch, 0xC4);
  EXPECT_TRUE(rig::same(s.film.frames.at(3), w));
  EXPECT_TRUE(rig::same(s.con.screen(), before));
  // The screen's current attribute is compared on its own, as it must come back along with the
  // picture.
  EXPECT_EQ(s.con.screen().disp_getattr(), before.disp_getattr());

  // w, down and end refer to frames that this clear destroys, so none of them may be used from
  // here on.
  s.film.frames.clear();
  // Backspace alone must close the window as Esc does; it is the only key queued.
  s.keys({Key::Backspace});
  explain(s.q, s.at("MIRR"));
  EXPECT_TRUE(rig::same(s.con.screen(), before));
}

TEST_F(Explain, StylePrices) {
  start();
  // The full text is compared, which also shows that a style gets no Status, Adding or Removing
  // part.
  EXPECT_EQ(text("X1"), (Strings{"Price 17 500 / 20 000 (invoice / list).", authorhead,
                                 "Prices (invoice/list) in the price file: 17500/20000, line 3", "In the list: 17500/20000",
                                 "Where it comes from: CAT4S", "  line 3: the style line",
                                 "  line 4: 'E' #11 NAV Navigation"}));
  // A typed style price, as the style screen's Alt-P leaves it.
  settyped(s.q.b(), Typed::style, 0, 25000);
  // The style's ratio keeps its half per cent, unlike AC's, which is cut to 87: 17500 / 20000 =
  // 87.5%, and 25000 x 87.5% = 21875.
  EXPECT_EQ(part("X1", "Typed"), (Strings{"Typed list price (Alt-P): 21875*/25000, for the next option session only",
                                          "  invoice = list x 87.5%, the style's ratio"}));
}

TEST_F(Explain, MalformedTablesNeverLeadOutside) {
  start({"+PKG"});
  // A reference to the session's own tables, so the changes below reach explaintext. They are made
  // after start, so the actions were played on sound tables.
  bigbuf& b = s.q.b();
  b.ie[b.options[s.at("PKG")].iexr].ref = 250;  // a target beyond the entries
  b.pchg[0].ref = 251;
  // A status letter that is none of the known ones.
  b.options[s.at("TINT")].stat = '#';
  // Each entry must still get some text, not only the three that were altered, because others may
  // reach the bad references through their own lines.
  for (int x = 0; x < entrycount(b); ++x) EXPECT_FALSE(explaintext(s.q, x).empty());
  // An index outside the entries, above or below, gives an empty text.
  EXPECT_TRUE(explaintext(s.q, 500).empty());
  EXPECT_TRUE(explaintext(s.q, -1).empty());
}

}  // namespace
