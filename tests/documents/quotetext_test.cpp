// The printed quote: the exact bytes of the box, the option sections with their relation
// groups, and the footer lines, for small catalogues played through the rules engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/enginescript.h"
#include "documents/quotetext.h"
#include "../catalogue/readers_rig.h"

namespace {

// A model loaded from block, the style `style` chosen and the actions played as the option
// screen plays them.
struct Played {
  // The rig is given rig::univ because some words come from outside the block: option #12 has an
  // empty description in its block, yet is expected to print as "Tinted glass".
  rig::Loaded L{rig::univ};
  Config cfg;

  // Resolves the style code to an index, parses every action against that style, and only then
  // plays them in one session. The checks are EXPECT because the ASSERT macros return from the
  // function, which a constructor does not allow; a failure here is recorded and the test goes on.
  // quote() later reads *L.ps.base, so it relies on that being the record played here through
  // L.b().
  Played(const std::string& block, const std::string& style, const std::vector<std::string>& acts,
         char aprox = ' ') {
    L.load(block, 0, aprox);
    EXPECT_TRUE(L.diags.diags.empty()) << L.whats();
    bigbuf& b = L.b();
    const int sty = findid(b, style, 0, stylecount(b));
    EXPECT_GE(sty, 0) << style;
    std::vector<Action> as;
    for (const std::string& t : acts) {
      Action a;
      // An empty string from parseaction means the text was understood. The tests use two forms:
      // "+CODE" chooses an option, and "p:CODE=500" types a list price of 500.
      EXPECT_EQ(parseaction(b, sty, t, a), "") << t;
      as.push_back(a);
    }
    SilentUI ui;
    playsession(b, ui, sty, as);
  }
  // Feeds the ms line before the footer lines, in the same order as FooterLineLimits. An empty
  // list still applies the ms line and leaves the footers unset, which is what nofooter expects.
  // Returns the object so that calls can be chained.
  Played& conf(const std::vector<std::string>& lines) {
    procconf(cfg, "ms;2000;");
    for (const std::string& l : lines) procconf(cfg, l.c_str());
    return *this;
  }
  // The choices are 1 to 3, each adding to the one before: the selected options, then their
  // relation groups and the standard equipment, then the remaining options. Any other choice is
  // expected to give an empty string.
  std::string quote(int choice) const { return quotetext(L.ps, *L.ps.base, cfg, choice); }
};

// Matched byte for byte, and sections() also uses it to find where the option sections begin, so a
// change to the column header must be made here too.
const std::string colhead =
    "  CODE    DESCRIPTION                                         INVOICE  LIST\n";
// One newline for each of the footer slots 0 to 24, then the form feed that ends the page.
const std::string nofooter = std::string(25, '\n') + "\f";
const std::string selhead = "\n                     ---------- SELECTED OPTIONS ---------- \n";
// Unlike the two headings around it, this one has no blank before its newline. The comparisons are
// exact, so the difference must be kept.
const std::string stdhead = "\n                     ---------- STANDARD EQUIPMENT ----------\n";
const std::string opthead = "\n                          ---------- OPTIONS ---------- \n";

// What follows the column header, without the 25 empty footer lines and the form feed.
std::string sections(const std::string& q) {
  // The order of the tests matters: the size check comes before the compare, so q.size() -
  // nofooter.size() cannot wrap below zero, and the length passed to substr cannot either. A quote
  // that fails is returned whole behind a message, so the caller's EXPECT_EQ fails and shows the
  // text.
  const size_t at = q.find(colhead);
  if (at == std::string::npos || q.size() < at + colhead.size() + nofooter.size() ||
      q.compare(q.size() - nofooter.size(), nofooter.size(), nofooter) != 0)
    return "malformed quote:\n" + q;
  return q.substr(at + colhead.size(), q.size() - nofooter.size() - at - colhead.size());
}

// Shipping 400; styles X1 at 17500 / 20000 and the given ones; then ">O" and rest.
std::string model(const std::string& styles, const std::string& rest) {
  // X1 is always the first style. Since styles is placed straight after it, that argument can hold
  // further styles or, as in OptionSections, indented relation lines belonging to X1.
  return ">HBrook Tarn 1994 two-door\n>s400;\n>S\nX1;O;17500;20000;Coupe\n" + styles + ">O\n" + rest;
}

// The invoice is worked out as 87.5 percent of 20000, giving 17500. SHIP takes the place of the
// 400 shipping and appears only in the box, not among the selected options. The totals are 17500 +
// 450 + 700 = 18650 and 20000 + 500 + 800 = 21300. AC has its own invoice, so its line below is
// unmarked although the OPTIONS sum in the box is marked.
TEST(QuoteText, WholeQuoteWithEstimatedStyleAndShippingAlternative) {
  // Style invoice 0 with a default percentage: an estimate, marked on style, options, total.
  Played p(">HBrook Tarn 1994 two-door\n%875\n>s400;\n>S\nX1;O;0;20000;Coupe\n>O\n"
           "AC;O;700;800;Air conditioning\nSHIP;d;450;500;Express delivery\n",
           "X1", {"+AC", "+SHIP"});
  p.conf({});
  EXPECT_EQ(p.quote(1),
            "\n\n"
            "******************************************************************************\n"
            "*                                PRICE SUMMARY                               *\n"
            "*   Brook Tarn 1994 two-door                                                 *\n"
            "* CODE        DESCRIPTION                                   INVOICE    LIST  *\n"
            "* X1         Coupe                                           17500*   20000  *\n"
            "*                                      SHIPPING                450      500  *\n"
            "*                                      OPTIONS                 700*     800  *\n"
            "*                                 TOTAL                      18650*   21300  *\n"
            "******************************************************************************\n"
            "\n\n" +
                colhead + selhead +
                "  AC      Air conditioning                                       700    800\n" +
                nofooter);
}

// A leading question mark leaves the code column blank, and a dash cuts off the rest of the code.
// Seven characters print in full here, whereas an option's code is cut to six in the codes case of
// OptionSections.
TEST(QuoteText, StyleCodes) {
  struct Row {
    const char* style;
    const char* line;
  } rows[] = {
      {"?Q", "*            Quest                                           16000    19000  *\n"},
      {"ABC-12", "* ABC        Sedan                                           16000    19000  *\n"},
      {"ABCDEFG", "* ABCDEFG    Wagon                                           16000    19000  *\n"},
  };
  // The three styles share their prices, so the expected lines differ only in code and name.
  const std::string block =
      model("?Q;O;16000;19000;Quest\nABC-12;O;16000;19000;Sedan\nABCDEFG;O;16000;19000;Wagon\n", "");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.style);
    Played p(block, r.style, {});
    const std::string q = p.quote(1);
    EXPECT_NE(q.find(r.line), std::string::npos) << q;
  }
}

// dealrows_test.cpp has a different struct of the same name. The unnamed namespaces keep the two
// apart when both files are linked into one program.
struct Case {
  const char* name;
  std::string block;
  std::vector<std::string> acts;
  int choice;
  std::string expect;  // sections() of the quote
};

// With C and A chosen, B comes in through A and gets no line of its own in any section. At choice
// 3 that leaves D, E and K as the remaining options, as F and G are unavailable and H is standard.
TEST(QuoteText, OptionSections) {
  // A includes B, requires C and one of C or D; E requires F (made unavailable by the style)
  // and D, one of G (not available) and one of C; K excludes D; the style makes H standard.
  const std::string rels = model(
      " X1;I;H\n X1;E;F\n",
      "A;O;100;120;Alarm\n A;i;B\n A;n;C;D\n A;N;C\n"
      "B;O;50;60;Battery\nC;O;10;12;Carpets\nD;O;20;24;Dimmer\n"
      "E;O;30;36;Engine heater\n E;N;F;D\n E;1;G\n E;2;C\n E;i;B\n"
      "F;O;40;48;Fog lamps\nG;E;70;84;Grille\nH;O;0;0;Heated mirrors\nK;O;5;6;Kit\n K;e;D\n"
      ">C;Comfort;\n");
  const std::string aLine = "  A       Alarm                                                  100    120\n";
  const std::string cLine = "  C       Carpets                                                 10     12\n";
  const std::string dLine = "  D       Dimmer                                                  20     24\n";
  const std::string eLine = "  E       Engine heater                                           30     36\n";
  // H is priced 0 and 0 in the block, and its price columns print as blanks, not zeros.
  const std::string hLine = "  H       Heated mirrors                                                   \n";
  const std::string kLine = "  K       Kit                                                      5      6\n";
  const std::string incB = "             Incl  : Battery                                  \n";
  const std::string reqC = "             Req 1 : Carpets                                  \n";
  // Further members of a group go on lines of their own without the label. Building on reqC lets
  // the case with K, which excludes D, expect the same group with just its second line gone.
  const std::string reqCD = reqC + "                     Dimmer                                   \n";
  const std::string reqD = "             Req   : Dimmer                                   \n";

  const std::string codes = model(
      "", "ABC-12;O;1;2;Dashed\nABCDEFG;O;3;4;Seven long\n#12;O;5;6;\ni7;O;7;8;Generated\n"
          "?Q;O;9;10;Unknown code\n");

  // The actions choose C before A, yet A prints first: options come out in the block's order, not
  // in the order chosen. E's group 2 is also labelled "Req 1", so the digit in the label is not
  // the group number from the block.
  const std::vector<Case> cases = {
      {"choice 1: the selected options without relation lines", rels, {"+C", "+A"}, 1, selhead + aLine + cLine},
      // A selected option never shows its "Req " group; the included B only under A.
      {"choice 2: includes, requirements of one, the standard equipment", rels, {"+C", "+A"}, 2, selhead + aLine + incB + reqCD + cLine + stdhead + hLine},
      // E's groups in their fixed order; F left out of Req, G's group not even labelled.
      {"choice 3: the remaining options with their groups", rels, {"+C", "+A"}, 3, selhead + aLine + incB + reqCD + cLine + stdhead + hLine + opthead + dLine + eLine + incB + reqD + reqC + kLine},
      {"an option excluded by another is left out of every group", rels, {"+C", "+A", "+K"}, 3, selhead + aLine + incB + reqC + cLine + kLine + stdhead + hLine + opthead + eLine + incB + reqC},
      {"codes: suffix cut, six characters, generated ids blank, universal descriptions", codes, {"+ABC-12", "+ABCDEFG", "+#12", "+i7", "+?Q"}, 1, selhead + "  ABC     Dashed                                                   1      2\n"
                                                                                                                                                            "  ABCDEF  Seven long                                               3      4\n"
                                                                                                                                                            "          Tinted glass                                             5      6\n"
                                                                                                                                                            "          Generated                                                7      8\n"
                                                                                                                                                            "          Unknown code                                             9     10\n"},
      {"an estimated option price carries its mark", model("", "%85\nZ;O;0;800;Zinc trim\n"), {"+Z"}, 1, selhead + "  Z       Zinc trim                                              680*   800\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case loads a fresh model, so no selection or typed price carries over to the next.
    Played p(c.block, "X1", c.acts);
    p.conf({});
    EXPECT_EQ(sections(p.quote(c.choice)), c.expect);
  }
}

// A typed price carries the estimate mark only while it is the price: when a package or a
// condition puts another price in its place, the mark is that price's own.
TEST(QuoteText, TypedPriceMarkGoesWithThePrice) {
  // Z has invoice 0, so its file price is itself an estimate: 85 percent of 800 is 680. W has a
  // real invoice of 50, so its file price is unmarked.
  const std::string block = model("",
                                  "%85\nW;O;50;60;Wheels\nZ;O;0;800;Zinc trim\n"
                                  "PKG;O;100;120;Package\n PKG;$;W;200;250\n"
                                  "SEL;O;10;12;Selects\n SEL;s;W\n SEL;s;Z\n"
                                  "CND;O;1;2;Condition\n"
                                  "V;O;30;40;Vents\n V;&;35;45;CND;\n");
  const std::string pkg = "  PKG     Package                                                100    120\n";
  const std::string sel = "  SEL     Selects                                                 10     12\n";
  const std::string cnd = "  CND     Condition                                                1      2\n";
  // For the typed 500 the expected invoice is 415, which is 83 percent: W's own 50 to 60 ratio in
  // whole percent. The block's default of 85 percent would give 425. In the third case W loses its
  // mark while Z keeps one, because Z's returning file price is an estimate.
  const std::vector<Case> cases = {
      {"kept typed price", block, {"p:W=500", "+W"}, 1, selhead + "  W       Wheels                                                 415*   500\n"},
      {"package price replaces it", block, {"p:W=500", "+W", "+PKG"}, 1, selhead + "  W       Wheels                                                 200    250\n" + pkg},
      {"selected by another: the file price comes back", block, {"p:W=500", "p:Z=900", "+SEL"}, 1, selhead + "  W       Wheels                                                  50     60\n" + "  Z       Zinc trim                                              680*   800\n" + sel},
      {"a condition's price replaces it", block, {"p:V=500", "+V", "+CND"}, 1, selhead + cnd + "  V       Vents                                                   35     45\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Played p(c.block, "X1", c.acts);
    p.conf({});
    EXPECT_EQ(sections(p.quote(c.choice)), c.expect);
  }
}

// Captions and entries that are not available never print, whatever the option screen shows.
TEST(QuoteText, CaptionsAndUnavailableNeverPrint) {
  // P is left out by its type, G is not available, and M is excluded by the chosen K. Nothing
  // remains for the last two sections, but their headings still print.
  Played p(model("", ">C;Comfort;\nG;E;70;84;Grille\nP;P;5;6;Pinstripe\nK;O;1;2;Kit\n K;e;M\n"
                     "M;O;3;4;Mats\n"),
           "X1", {"+K"});
  p.conf({});
  EXPECT_EQ(sections(p.quote(3)),
            selhead + "  K       Kit                                                      1      2\n" +
                stdhead + opthead);
}

// An unset slot prints a bare newline, while a slot with text starts with a blank, even when its
// end marker leaves nothing else. An @ pair prints its second character, and the column saved
// comes back as a blank after the run of pairs, so later text keeps its column: "@a@bCD" becomes
// "ab  CD", six characters both ways.
TEST(QuoteText, Footers) {
  struct Row {
    const char* name;
    std::vector<std::string> lines;
    std::string footer;  // what follows the last option section
  } rows[] = {
      {"end marker after a blank: the blank goes, no further slots",
       {"f0;Brook Motors;", "f2;Thank you @e;", "f3;never;"},
       " Brook Motors\n\n Thank you\n\f"},
      {"end marker right after a letter takes the letter too", {"f2;Thank you@e;"}, "\n\n Thank yo\n\f"},
      {"end marker at the start: an empty line", {"f0;@e and more;", "f1;never;"}, " \n\f"},
      {"end marker in the middle of slot 24", {"f24;Call @e us;"}, std::string(24, '\n') + " Call\n\f"},
      {"@ pairs: a letter after text, two pairs closing up, @@",
       {"f0;Price@s valid;", "f1;@a@bCD;", "f2;100@@ sure;"},
       " Prices  valid\n ab  CD\n 100@  sure\n" + std::string(22, '\n') + "\f"},
      {"slot 25 never prints", {"f25;never;"}, nofooter},
      {"a trailing @ is a blank", {"f0;Done@;"}, " Done \n" + std::string(24, '\n') + "\f"},
  };
  const std::string block = model("", "A;O;1;2;Alarm\n");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Played p(block, "X1", {});
    p.conf(r.lines);
    const std::string q = p.quote(1);
    // No option is chosen, but the selected heading still prints, so the footer begins directly
    // after it.
    const std::string before = colhead + selhead;
    // This must stop the test, because the next line adds to the position found.
    ASSERT_NE(q.find(before), std::string::npos);
    EXPECT_EQ(q.substr(q.find(before) + before.size()), r.footer);
  }
}

TEST(QuoteText, FooterLineLimits) {
  Config cfg;
  procconf(cfg, "ms;2000;");
  // Configuration lines are read in pieces of at most 89 characters: a slot holds up to 85.
  const std::string longtext = std::string(70, 'x') + "@a@b@c" + std::string(9, 'y');
  procconf(cfg, ("f0;" + longtext + ";").c_str());
  // A text past 80 characters, written straight into the buffer.
  const std::string over = std::string(83, 'z') + "@e";
  cfg.footxr[1] = static_cast<int>(cfg.msgbufpt.size()) - 100;
  std::copy(over.begin(), over.end() + 1, cfg.msgbufpt.begin() + cfg.footxr[1]);
  // 80 columns and the terminating zero.
  char out[81];
  EXPECT_FALSE(hdftline(cfg, cfg.footxr[0], out));
  // The three pairs give "abc" and three blanks, reaching column 76, so only four of the nine y
  // characters fit within the 80 columns.
  EXPECT_EQ(std::string(out), std::string(70, 'x') + "abc" + std::string(3, ' ') + "yyyy");
  // A true result reports the end marker, which is found although it lies past column 80. As in
  // the Footers cases, the marker takes the character before it, leaving 79 of the 80 that fit.
  EXPECT_TRUE(hdftline(cfg, cfg.footxr[1], out));
  EXPECT_EQ(std::string(out), std::string(79, 'z'));
  // Offset 0 stands for a slot with no text: the line is empty and the footer goes on.
  EXPECT_FALSE(hdftline(cfg, 0, out));
  EXPECT_EQ(std::string(out), "");
  EXPECT_FALSE(hdftline(cfg, 100000, out));
}

TEST(QuoteText, ChoiceOutsideMenuAndNoStylePrintNothingWrong) {
  Played p(model("", "A;O;1;2;Alarm\n"), "X1", {"+A"});
  EXPECT_EQ(p.quote(0), "");
  EXPECT_EQ(p.quote(4), "");
  // A record without a chosen style still gives a well-formed quote.
  p.L.b().selstyxr = -1;
  // Looks only for the box title, since the point is that a quote is still produced with the style
  // index at -1.
  EXPECT_NE(p.quote(3).find("PRICE SUMMARY"), std::string::npos);
}

}  // namespace
