// Saved quotes compared from the saved-quotes list: Space marks, C compares in the order
// marked, Esc goes back with the marks kept; the limits and what the message rows say.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "documents/compare.h"
#include "quote_rig.h"

namespace {

struct Marks : ::testing::Test, QuoteRig {
  Marks() {
    file("option.94", "#1;Air conditioning\n");
    file("autos.94", makeline("Aldara") + modelline("Sorrel sedan", "SORREL4", 13) + "*eof\n");
    file("SORREL4S", ">HAldara Sorrel 1994\n>s395;\n>S\n"
                     "SR4DL;O;11280;12960;Sorrel DL 4-door sedan\n"
                     "SR4GL;O;12280;13960;Sorrel GL 4-door sedan\n"
                     ">O\nA;O;100;120;Option A\nB;O;200;240;Option B\n");
    conf("M;Automobiles;autos;");
    ::mkdir("quotes", 0700);
    // Newest first in the list: GL with A and B, DL with A, DL with A again, two more, one of
    // a model gone, a bad file.
    quote("a.txt", "Mrs Okafor", "2026-03-04 10:00", "SR4GL", "choice: +A\nchoice: +B\n");
    quote("b.txt", "Mr Dahl", "2026-03-03 10:00", "SR4DL", "choice: +A\n");
    quote("c.txt", "Ms Berg", "2026-03-02 10:00", "SR4DL", "choice: +A\n");
    quote("d.txt", "Mr Lund", "2026-03-01 10:00", "SR4DL", "");
    quote("e.txt", "Ms Vik", "2026-02-01 10:00", "SR4GL", "");
    file("quotes/f.txt", "vquote saved quote 1\nreference: Gone\ndate: 2026-01-01 10:00\nmake file: autos.94\n"
                         "make: Aldara\nmodel: Gone sedan\nstyle: SR4DL\ntotals: 1 2\nend\n");
    file("quotes/z.txt", "vquote saved quote 1\nreference: cut");
  }
  void quote(const std::string& name, const std::string& ref, const std::string& date, const std::string& style,
             const std::string& choices, const std::string& deal = "") {
    file("quotes/" + name, std::string("vquote saved quote ") + (deal.empty() ? "1" : "2") + "\nreference: " + ref +
                               "\ndate: " + date + "\nmake file: autos.94\nmake: Aldara\nmodel: Sorrel sedan\nstyle: " +
                               style + "\n" + choices + "totals: 1 2\n" + deal + "end\n");
  }
};

// Two newer quotes with deals at the top of the list: 0 % over 36 and 48 months, 5 % tax, a
// 200.00 fee paid at signing, 1,000.00 down; a 36-month lease at 50 %, factor 0.002.
struct Deals : Marks {
  Deals() {
    const std::string terms = "deal trade: 0.00 0.00 1000.00\ndeal fee: 200.00 untaxed signing Doc\n"
                              "deal finance: 5.000 tradecredit 0.00 2000.00 3000.00 5000.00 36 48\n"
                              "deal lease: 36 50.00 factor 0.002000 0.00 capitalised 0.00 payment\n";
    // 500.00 off the GL's list of 14,715; the DL at its list of 13,475.
    quote("g.txt", "Ms Rask", "2026-04-02 10:00", "SR4GL", "choice: +A\nchoice: +B\n",
          "deal price: 14715.00 13000.00 14215.00\n" + terms);
    quote("h.txt", "Mr Holm", "2026-04-01 10:00", "SR4DL", "choice: +A\n", "deal price: 13475.00 12000.00 13475.00\n" + terms);
  }
};

TEST_F(Marks, CCompareTheMarkedQuotesDifferencesFirst) {
  con.keys({Key::AltO, ' ', Key::Down, ' ', 'C'});
  session();
  const Screen& s = shown();
  EXPECT_EQ(s.text(0, 29, 23), " SAVED QUOTES COMPARED ");
  // Each column headed by the reference, the version and the day; as wide as the vehicle's
  // name, the longest cell.
  EXPECT_EQ(s.text(2, 24, 40), "Mrs Okafor          Mr Dahl             ");
  EXPECT_EQ(s.text(3, 24, 40), "version 1           version 1           ");
  EXPECT_EQ(s.text(4, 24, 40), "2026-03-04          2026-03-03          ");
  // The style and option B differ; the vehicle and option A do not.
  EXPECT_EQ(s.text(6, 2, 61), "Style                 SR4GL               SR4DL              ");
  EXPECT_EQ(s.text(7, 2, 61), "B Option B            chosen    240       offered            ");
  EXPECT_EQ(s.text(8, 2, 61), "Vehicle               Aldara Sorrel sedan Aldara Sorrel sedan");
  EXPECT_EQ(s.text(9, 2, 61), "A Option A            chosen    120       chosen    120      ");
  EXPECT_EQ(s.text(18, 2, 61), "Style                               13960               12960");
  EXPECT_EQ(s.text(21, 2, 61), "Total list                          14715               13475");
  EXPECT_EQ(s.text(24, 15, 51), " Left/Right=column  Up/Dn=rows  F8=print  Esc=back ");
  const unsigned plain = con.attrs.optselatr;
  // The first quote's column is highlighted and never bright: the others are set against it.
  for (int row : {6, 7, 8, 18}) EXPECT_EQ(s.attr(row, 24), revatr(plain)) << row;
  EXPECT_EQ(s.attr(7, 44), plain | 0x08);
  EXPECT_EQ(s.attr(9, 44), plain);
}

TEST_F(Marks, EscBackToTheListWithTheMarksKept) {
  con.keys({Key::AltO, ' ', Key::Down, Key::Down, ' ', 'C', Key::F8, 'd', Key::Esc});
  session();
  const Screen& s = shown();
  EXPECT_EQ(s.text(2, 33, 14), " SAVED QUOTES ");
  EXPECT_EQ(s.text(22, 3, 73), " Up/Dn=move  Enter=open  Space=mark  C=compare  V=all versions  Esc=back ");
  const std::string marks = s.text(4, 2, 1) + s.text(5, 2, 1) + s.text(6, 2, 1);
  EXPECT_EQ(marks, "\xFB \xFB");
  EXPECT_EQ(s.attr(4, 2), con.attrs.selectatr);
  EXPECT_EQ(s.attr(6, 2), con.attrs.selectatr);  // beside the highlighted line too
  // F8 printed the desk's comparison of Mrs Okafor and Ms Berg.
  EXPECT_NE(prn.captured().find("Saved quotes compared\n\n                      Mrs Okafor          Ms Berg\n"),
            std::string::npos);
  EXPECT_NE(prn.captured().find("\nTotal invoice "), std::string::npos);
}

TEST_F(Deals, TheCashPriceAndPaymentsAfterTheTotals) {
  con.keys({Key::AltO, ' ', Key::Down, ' ', 'C'});
  session();
  const Screen& s = shown();
  EXPECT_EQ(s.text(2, 24, 27), "Ms Rask             Mr Holm");
  EXPECT_EQ(s.text(13, 2, 76), std::string(76, '\xC4'));
  EXPECT_EQ(s.text(14, 2, 61), "Style                               13960               12960");
  EXPECT_EQ(s.text(18, 2, 61), "Total invoice                       12975               11775");
  // GL: tax 710.75 on 14,215.00, cash price 15,125.75, 14,125.75 financed; lease: 13,215.00
  // less the 7,357.50 residual over 36 months, rent (13,215.00 + 7,357.50) x 0.002, 5 % tax.
  EXPECT_EQ(s.text(19, 2, 61), "Cash price                      15,125.75           14,348.75");
  EXPECT_EQ(s.text(20, 2, 61), "Finance 36 months                  392.38              370.80");
  EXPECT_EQ(s.text(21, 2, 61), "Finance 48 months                  294.29              278.10");
  EXPECT_EQ(s.text(22, 2, 61), "Lease 36 months                    214.05              207.70");
  const unsigned plain = con.attrs.optselatr;
  for (int row = 19; row <= 22; ++row) EXPECT_EQ(s.attr(row, 44), plain | 0x08) << row;
  EXPECT_EQ(s.attr(19, 24), revatr(plain));
}

TEST_F(Deals, AQuoteWithoutADealShowsBlanks) {
  con.keys({Key::AltO, ' ', Key::Down, Key::Down, ' ', 'C', Key::F8, 'd'});
  session();
  const Screen& s = shown();
  EXPECT_EQ(s.text(2, 24, 30), "Ms Rask             Mrs Okafor");
  EXPECT_EQ(s.text(19, 2, 61), "Cash price                      15,125.75                    ");
  EXPECT_EQ(s.text(22, 2, 61), "Lease 36 months                    214.05                    ");
  EXPECT_EQ(s.attr(19, 44), con.attrs.optselatr | 0x08);
  // On paper too, the blank marked as unlike, the first quote's figure not.
  EXPECT_NE(prn.captured().find("\nCash price                      15,125.75 *\n"), std::string::npos) << prn.captured();
}

// Mrs Okafor's quote saved again with option B taken off: two columns of one reference.
struct Versions : Marks {
  Versions() {
    file("quotes/a2.txt", "vquote saved quote 2\nreference: Mrs Okafor\ndate: 2026-03-05 10:00\nmake file: autos.94\n"
                          "make: Aldara\nmodel: Sorrel sedan\nstyle: SR4GL\nversion: 2\nchoice: +A\ntotals: 1 2\nend\n");
  }
};

TEST_F(Versions, TheLegendNamesTheVersionItSetsTheOthersAgainst) {
  con.keys({Key::AltO, ' ', Key::Down, ' ', 'C', Key::F8, 'c'});
  session();
  const Screen& s = shown();
  EXPECT_EQ(s.text(2, 24, 40), "Mrs Okafor          Mrs Okafor          ");
  EXPECT_EQ(s.text(3, 24, 40), "version 2           version 1           ");
  EXPECT_EQ(s.text(23, 2, 40), "Bright: unlike Mrs Okafor, version 2    ");
  EXPECT_NE(prn.captured().find("\n* differs from Mrs Okafor, version 2\n"), std::string::npos) << prn.captured();
}

TEST_F(Marks, TheLegendNamesAReferenceAlone) {
  con.keys({Key::AltO, ' ', Key::Down, ' ', 'C', Key::F8, 'c'});
  session();
  EXPECT_EQ(shown().text(23, 2, 40), "Bright: unlike Mrs Okafor               ");
  EXPECT_NE(prn.captured().find("\n* differs from Mrs Okafor\n"), std::string::npos) << prn.captured();
}

TEST_F(Marks, LimitsAreSaid) {
  struct Case {
    std::vector<int> keys;
    const char* message;
  };
  const Case cases[] = {
      {{'C'}, "Mark two to four quotes with Space, then C compares them."},
      {{' ', 'c'}, "Mark two to four quotes with Space, then C compares them."},
      // Marked twice is no mark.
      {{' ', Key::Down, ' ', Key::Up, ' ', 'C'}, "Mark two to four quotes with Space, then C compares them."},
      {{' ', Key::Down, ' ', Key::Down, ' ', Key::Down, ' ', Key::Down, ' '},
       "Four quotes at most are compared: Space on a marked one takes its mark off."},
      {{Key::End, ' '}, "z.txt: cut short: no closing \"end\" line"},
      // A model no longer offered: nothing is compared.
      {{Key::End, Key::Up, ' ', Key::Up, ' ', 'C'}, "f.txt: model Aldara Gone sedan is no longer offered"},
  };
  for (const Case& c : cases) {
    con.keys({Key::AltO});
    for (int k : c.keys) con.keys({k});
    session();
    EXPECT_EQ(shown().rowtext(23).substr(3, std::strlen(c.message)), c.message) << c.message;
  }
}

}  // namespace
