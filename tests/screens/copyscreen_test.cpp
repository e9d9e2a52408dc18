// The customer's copy from the option screen: F8's fourth choice saves the quote when it is not
// saved as it stands, prints the copy and writes its PDF beside the saved quote; Alt-T chooses
// colour and trim from the model's note lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "documents/customercopy.h"
#include "store/savedquote.h"
#include "quote_rig.h"
#include "platform/privatefile.h"

namespace {

const char block[] =
    ">HAldara Sorrel 1994\n>s395;\n>S\nSR4DL;O;11280;12960;Sorrel DL 4-door sedan\n"
    ">O\nA;O;171;201;Option A\nB;O;213;243;Option B\n"
    ">C;Paint colours;\n?RED;c;0;0;Garnet red\n?BLUE;c;0;0;Harbour blue\n>C;Interior trim;\n"
    "?GREY;c;0;0;Grey cloth trim\n>C;Appearance and protection;\n?PAINT;c;0;0;Solid paint colours at no extra charge\n";

struct CopyScreen : ::testing::Test, QuoteRig {
  std::vector<CustomerCopy> made;  // what the PDF maker was handed

  CopyScreen() {
    file("option.94", "#1;Air conditioning\n");
    file("autos.94", makeline("Aldara") + modelline("Sorrel sedan", "SORREL4", 13) + "*eof\n");
    file("SORREL4S", block);
    conf("M;Automobiles;autos;");
    conf("CN;Harbour Motors;");
    conf("CS;Anna Berg;");
    mem.copy.pdf = [this](const CustomerCopy& c, bool, std::string& pdf) {
      made.push_back(c);
      pdf = "%PDF-" + std::to_string(made.size());
      return std::string();
    };
  }
  std::vector<std::string> files(const std::string& suffix) {
    std::vector<FolderEntry> f;
    EXPECT_EQ(listfolder("quotes", suffix, f), "");
    std::vector<std::string> out;
    for (const FolderEntry& e : f) out.push_back(e.name);
    return out;
  }
  SavedQuote saved(const std::string& name) {
    SavedQuote sq;
    EXPECT_EQ(parsequote(dir.read("quotes/" + name), sq), "");
    return sq;
  }
  void copy() { con.keys({Key::F8, Key::Down, Key::Down, Key::Down, Key::Enter}); }
};

TEST_F(CopyScreen, SavesPrintsAndWritesThePdfBesideTheQuote) {
  con.keys({Key::Enter, Key::Enter, Key::Enter, '+'});
  copy();
  con.type("Mrs Okafor\r555-0100\rokafor@example.com\r");
  session();  // ends on the PDF's message
  const std::vector<std::string> txt = files(".txt"), pdf = files(".pdf");
  ASSERT_EQ(txt.size(), 1u);
  ASSERT_EQ(pdf.size(), 1u);
  EXPECT_EQ(pdf[0], txt[0].substr(0, txt[0].size() - 4) + ".pdf");
  EXPECT_EQ(dir.read("quotes/" + pdf[0]), "%PDF-1");
  const SavedQuote sq = saved(txt[0]);
  EXPECT_EQ(sq.number, "1");
  EXPECT_EQ(sq.phone, "555-0100");
  EXPECT_EQ(sq.email, "okafor@example.com");
  ASSERT_EQ(made.size(), 1u);
  // The printer has the copy the PDF was made of, every byte.
  EXPECT_EQ(prn.captured(), copytext(made[0]));
  for (const char* want : {"Harbour Motors", "  Quote 1, version 1\n", "Salesperson:        Anna Berg",
                           "Reference:          Mrs Okafor", "Option A", "201.00"})
    EXPECT_NE(prn.captured().find(want), std::string::npos) << want;
  EXPECT_EQ(prn.captured().find("171"), std::string::npos);
  EXPECT_EQ(shown().rowtext(23).substr(3, 10), "PDF copy: ");
  EXPECT_NE(shown().rowtext(23).find(pdf[0] + "  Saved as version 1"), std::string::npos) << shown().rowtext(23);
}

// A deal made on Alt-D's screen goes on the copy over the quote as it is printed: an option
// added since moves the selling price, the discount agreed stays.
TEST_F(CopyScreen, TheDealGoesOnTheCopyOverTheTotalsAsTheyAre) {
  for (const char* l : {"X;tax;6.25;", "X;fee;Documentation fee;150.00;taxed;capitalised;", "X;apr;5.90;",
                        "X;terms;48;", "X;residual;36;58;", "X;moneyfactor;0.00250;"})
    conf(l);
  con.keys({Key::Enter, Key::Enter, Key::Enter, '+', Key::AltD});
  con.type("13000");
  con.keys({Key::Enter, Key::Esc, Key::Down, '+'});
  copy();
  con.type("Mr Lund\r\r\r");
  session();
  ASSERT_EQ(made.size(), 1u);
  const std::string& t = prn.captured();
  EXPECT_EQ(t, copytext(made[0]));
  const std::vector<std::string> txt = files(".txt");
  ASSERT_EQ(txt.size(), 1u);
  const SavedQuote sq = saved(txt[0]);
  ASSERT_TRUE(sq.deal);
  EXPECT_EQ(sq.deal->listtotal, (12960 + 395 + 201 + 243) * 100);
  EXPECT_EQ(sq.deal->price, (13000 + 243) * 100);
  const DealFigures f = figuredeal(*sq.deal);
  for (const std::string& want : {fmtmoney(1324300), fmtmoney(-55600), fmtmoney(f.tax), fmtmoney(f.cashprice),
                                  fmtmoney(f.loans.at(0).payment), fmtmoney(f.leasepayment), fmtmoney(f.driveoff)})
    EXPECT_NE(t.find(want), std::string::npos) << want << "\n"
                                               << t;
  EXPECT_NE(t.find("48 monthly payments at 5.90 % APR"), std::string::npos) << t;
  EXPECT_EQ(t.find(fmtmoney(f.margin)), std::string::npos);
}

// A copy of a quote saved as it stands says nothing of saving; once the quote changed, the copy
// saves it again as its next version under the same number, asking nothing, and says so.
TEST_F(CopyScreen, ANumberHoldsWhileTheQuoteStandsAsSaved) {
  con.keys({Key::Enter, Key::Enter, Key::Enter, '+', Key::AltW});
  con.type("Mrs Okafor\r\r\r");
  con.keys({Key::Esc});
  copy();
  con.keys({Key::Esc});
  con.keys({Key::Down, '+'});
  copy();
  session();  // ends on the second copy's message
  EXPECT_NE(shown().rowtext(23).find(".pdf  Saved as version 2"), std::string::npos) << shown().rowtext(23);
  const std::vector<std::string> txt = files(".txt");
  ASSERT_EQ(txt.size(), 2u);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].sections[0].lines[0].label, "Quote 1, version 1");
  EXPECT_EQ(made[1].sections[0].lines[0].label, "Quote 1, version 2");
  std::vector<std::string> numbers, refs;
  for (const std::string& t : txt) {
    numbers.push_back(saved(t).number);
    refs.push_back(saved(t).reference);
  }
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(refs, (std::vector<std::string>{"Mrs Okafor", "Mrs Okafor"}));
}

TEST_F(CopyScreen, ACopyOfAQuoteAsSavedSaysNothingOfSaving) {
  con.keys({Key::Enter, Key::Enter, Key::Enter, '+', Key::AltW});
  con.type("Mrs Okafor\r\r\r");
  con.keys({Key::Esc});
  copy();
  session();
  EXPECT_EQ(shown().rowtext(23).substr(3, 10), "PDF copy: ");
  EXPECT_EQ(shown().rowtext(23).find("Saved as"), std::string::npos) << shown().rowtext(23);
}

// A reopened quote of the format before numbers, or whose prices changed since, is saved as its
// next version before its copy, under its own reference and without a question.
TEST_F(CopyScreen, AReopenedQuoteWithoutNumberOrWithOldPricesIsSavedAgain) {
  ::mkdir("quotes", 0700);
  file("quotes/old.txt", "vquote saved quote 1\nreference: Mr Li\ndate: 2026-01-02 09:00\n"
                         "make file: autos.94\nmake: Aldara\nmodel: Sorrel sedan\nstyle: SR4DL\n"
                         "choice: +A\ntotals: 11846 13556\nend\n");
  con.keys({Key::AltO, Key::Enter});
  copy();
  session();
  std::vector<std::string> txt = files(".txt");
  ASSERT_EQ(txt.size(), 2u);
  const SavedQuote v2 = saved(txt[0] == "old.txt" ? txt[1] : txt[0]);
  EXPECT_EQ(v2.reference, "Mr Li");
  EXPECT_EQ(v2.version, 2);
  EXPECT_EQ(v2.replaces, "old.txt");
  EXPECT_EQ(v2.number, "1");
  ASSERT_EQ(made.size(), 1u);

  file("quotes/new.txt", "vquote saved quote 2\nreference: Ms Ray\ndate: 2026-01-03 09:00\n"
                         "make file: autos.94\nmake: Aldara\nmodel: Sorrel sedan\nstyle: SR4DL\n"
                         "choice: +A\ntotals: 1 2\nnumber: 40\nend\n");
  con.keys({Key::AltO, Key::Down, Key::Enter});  // under Mr Li's, saved just now
  copy();
  session();
  txt = files(".txt");
  ASSERT_EQ(txt.size(), 4u);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1].sections[0].lines[0].label, "Quote 40, version 2");
}

TEST_F(CopyScreen, EscOnTheReferenceMakesNoCopy) {
  con.keys({Key::Enter, Key::Enter, Key::Enter});
  copy();
  con.keys({Key::Esc});
  session();
  EXPECT_FALSE(dir.exists("quotes"));
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(prn.captured(), "");
}

// Alt-T offers the model's colour lines, then its trim lines: the note lines under a caption
// that names them, never a note under another one.
TEST_F(CopyScreen, AltTOffersTheColourAndTrimLines) {
  con.keys({Key::Enter, Key::Enter, Key::Enter, Key::AltT});
  session();
  const Screen& s = shown();
  EXPECT_EQ(s.text(6, 36, 8), " COLOUR ");
  EXPECT_EQ(s.text(7, 20, 40), std::string("Garnet red") + std::string(30, ' '));
  EXPECT_EQ(s.attr(7, 20), revatr(con.attrs.selectatr));
  EXPECT_EQ(s.text(8, 20, 15), "Harbour blue   ");
  EXPECT_EQ(s.text(9, 20, 15), "Type the colour");
  EXPECT_EQ(s.text(10, 20, 9), "No colour");
  EXPECT_EQ(s.text(11, 18, 44), std::string(1, '\xC8') + std::string(42, '\xCD') + '\xBC');
}

TEST_F(CopyScreen, AltTOffersTheTrimLinesAfterTheColour) {
  con.keys({Key::Enter, Key::Enter, Key::Enter, Key::AltT, Key::Enter});
  session();
  const Screen& s = shown();
  EXPECT_EQ(s.text(6, 37, 6), " TRIM ");
  EXPECT_EQ(s.text(7, 20, 40), std::string("Grey cloth trim") + std::string(25, ' '));
  EXPECT_EQ(s.text(8, 20, 13), "Type the trim");
  EXPECT_EQ(s.text(9, 20, 7), "No trim");
  EXPECT_EQ(s.text(10, 18, 44), std::string(1, '\xC8') + std::string(42, '\xCD') + '\xBC');
}

// Colour from the list, trim typed: both kept in the saved quote and on its copy.
TEST_F(CopyScreen, ColourAndTrimAreKept) {
  con.keys({Key::Enter, Key::Enter, Key::Enter, Key::AltT, Key::Enter, Key::Down, Key::Enter});
  con.type("Charcoal velour\r");
  con.keys({Key::AltW});
  con.type("Mrs Okafor\r\r\r");
  con.keys({Key::Esc});
  session();
  const std::vector<std::string> txt = files(".txt");
  ASSERT_EQ(txt.size(), 1u);
  const SavedQuote sq = saved(txt[0]);
  EXPECT_EQ(sq.colour, "Garnet red");
  EXPECT_EQ(sq.trim, "Charcoal velour");
  EXPECT_EQ(dir.read("quotes/" + txt[0]).substr(0, 21), "vquote saved quote 2\n");
}

}  // namespace
