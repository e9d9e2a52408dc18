// Saved quotes compared from the saved-quotes list: Space marks, C compares in the order
// marked, Esc goes back with the marks kept; the limits and what the message rows say.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "pricing/compare.h"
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
             const std::string& choices) {
    file("quotes/" + name, "vquote saved quote 1\nreference: " + ref + "\ndate: " + date +
                               "\nmake file: autos.94\nmake: Aldara\nmodel: Sorrel sedan\nstyle: " + style + "\n" +
                               choices + "totals: 1 2\nend\n");
  }
};

TEST_F(Marks, CCompareTheMarkedQuotesDifferencesFirst) {
  con.keys({Key::AltO, ' ', Key::Down, ' ', 'C'});
  session();
  const Screen& s = shown();
  EXPECT_EQ(s.text(0, 29, 23), " SAVED QUOTES COMPARED ");
  EXPECT_EQ(s.text(2, 24, 27), "Mrs Okafor    Mr Dahl      ");
  EXPECT_EQ(s.text(3, 24, 27), "2026-03-04    2026-03-03   ");
  // The style and option B differ; the vehicle and option A do not.
  EXPECT_EQ(s.text(5, 2, 49), "Style                 SR4GL         SR4DL        ");
  EXPECT_EQ(s.text(6, 2, 49), "B Option B            chosen    240 offered      ");
  EXPECT_EQ(s.text(7, 2, 49), "Vehicle               Aldara Sorrel Aldara Sorrel");
  EXPECT_EQ(s.text(8, 2, 49), "A Option A            chosen    120 chosen    120");
  EXPECT_EQ(s.text(18, 2, 49), "Style                         13960         12960");
  EXPECT_EQ(s.text(21, 2, 49), "Total list                    14715         13475");
  EXPECT_EQ(s.text(24, 15, 51), " Left/Right=column  Up/Dn=rows  F8=print  Esc=back ");
  const unsigned plain = con.attrs.optselatr;
  EXPECT_EQ(s.attr(6, 24), revatr(plain) | 0x08);  // the first quote's column is highlighted
  EXPECT_EQ(s.attr(6, 38), plain | 0x08);
  EXPECT_EQ(s.attr(8, 38), plain);
}

TEST_F(Marks, EscBackToTheListWithTheMarksKept) {
  con.keys({Key::AltO, ' ', Key::Down, Key::Down, ' ', 'C', Key::F8, Key::Esc});
  session();
  const Screen& s = shown();
  EXPECT_EQ(s.text(2, 33, 14), " SAVED QUOTES ");
  EXPECT_EQ(s.text(22, 3, 73), " Up/Dn=move  Enter=open  Space=mark  C=compare  V=all versions  Esc=back ");
  const std::string marks = s.text(4, 2, 1) + s.text(5, 2, 1) + s.text(6, 2, 1);
  EXPECT_EQ(marks, "\xFB \xFB");
  EXPECT_EQ(s.attr(4, 2), con.attrs.selectatr);
  EXPECT_EQ(s.attr(6, 2), con.attrs.selectatr);  // beside the highlighted line too
  // F8 printed the comparison of Mrs Okafor and Ms Berg.
  EXPECT_NE(prn.captured().find("Saved quotes compared\n\n                      Mrs Okafor    Ms Berg\n"),
            std::string::npos);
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
