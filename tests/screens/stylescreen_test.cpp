// The style screen: its rows, the highlight, typed style prices, long and empty style lists.
#include <gtest/gtest.h>

#include "../platform/picture.h"
#include "quote_rig.h"

namespace {

// One make with two models, each with a price file of its own holding the given styles.
struct StyleScreen : ::testing::Test, QuoteRig {
  StyleScreen() {
    file("option.94", "#1;Air conditioning\n");
    file("autos.94", makeline("Aldara") + modelline("Sorrel", "SORREL4", 13) + modelline("Petrel", "PETREL4", 12));
    conf("M;Automobiles;autos;");
    styles("SORREL4S",
           "SR4DL;O;11280;12960;Sorrel DL 4-door sedan\n"
           "SR4GL-X;O;1500;10000;Sorrel GL (own ratio 15.0 %)\n"
           "?Q;O;1000;1200;Question style\n"
           "ABCDEFG;O;0;10000;Seven-character code\n");
    styles("PETREL4S", "PT2;O;14000;16000;Petrel coupe\nPT3;O;15000;17000;Petrel GT\n");
  }
  void styles(const char* name, const std::string& lines) {
    file(name, std::string(">HAldara 1994 sedans\n%875\n>s395;\n>S\n") + lines + ">O\nA;O;100;120;Option A\n");
  }
  // Into the first model's style list, then the keys and the typed text.
  void run(std::initializer_list<int> keys, const std::string& typed = "", std::initializer_list<int> then = {}) {
    con.keys({Key::Enter, Key::Enter}).keys(keys).type(typed).keys(then);
    session();
  }
};

TEST_F(StyleScreen, RowsAsDrawn) {
  run({});
  const Screen& s = shown();
  const Attrs& a = con.attrs;
  EXPECT_EQ(picture(s, 0, 0, 31), "╔═════════════════════════════S");
  EXPECT_EQ(s.text(0, 30, 18), "SELECT MODEL STYLE");
  EXPECT_EQ(s.text(24, 12, 50), " Up/Dn=move  Enter=choice  Esc/BkSp=exit  F2=info ");
  EXPECT_EQ(s.attr(0, 30), a.selectboxatr);
  EXPECT_EQ(s.text(1, 2, 20), "Aldara 1994 sedans  ");
  EXPECT_EQ(s.text(3, 3, 73), "CODE     DESCRIPTION                                       INVOICE   LIST");
  EXPECT_EQ(s.text(4, 3, 72), "SR4DL   Sorrel DL 4-door sedan                             11280   12960");
  EXPECT_EQ(s.text(5, 3, 72), "SR4GL   Sorrel GL (own ratio 15.0 %)                        1500   10000");
  EXPECT_EQ(s.text(6, 3, 72), "        Question style                                      1000    1200");
  // Invoice 0 is estimated from the record's 87.5 % and marked.
  EXPECT_EQ(s.text(7, 3, 72), "ABCDEF  Seven-character code                                8750*  10000");
  EXPECT_EQ(s.attr(4, 3), revatr(a.selectatr));
  EXPECT_EQ(s.attr(4, 74), revatr(a.selectatr));
  EXPECT_EQ(s.attr(5, 3), a.selectatr);
  EXPECT_EQ(s.attr(12, 40), a.selectatr);
}

TEST_F(StyleScreen, DebugShowsSevenCharacterCodes) {
  sw.debug = 1;
  // The universal texts' size and the model's table usage come as messages.
  con.keys({' ', Key::Enter, Key::Enter, ' '});
  session();
  EXPECT_EQ(shown().text(7, 3, 9), "ABCDEFG  ");
}

TEST_F(StyleScreen, HighlightStopsAtTheEnds) {
  run({Key::Up, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down});
  EXPECT_EQ(shown().attr(7, 3), revatr(con.attrs.selectatr));
  EXPECT_EQ(shown().attr(4, 3), con.attrs.selectatr);
}

TEST_F(StyleScreen, TypedListPriceUsesTheStylesOwnRatio) {
  run({Key::Down, Key::AltP});
  EXPECT_EQ(shown().text(13, 22, 23), "Enter new List Price:  ");
  EXPECT_EQ(picture(shown(), 12, 20, 41), "╔═══════════════════════════════════════╗");
  EXPECT_EQ(shown().attr(13, 30), 0x70u);

  run({Key::Down, Key::AltP}, "20000\r\r");
  EXPECT_EQ(shown().text(5, 61, 14), "  3000*  20000");
  EXPECT_EQ(shown().attr(5, 3), revatr(con.attrs.selectatr));
  EXPECT_EQ(shown().text(13, 22, 10), "          ");  // the box is gone
}

TEST_F(StyleScreen, EveryChoiceStartsFromThePricesAsLoaded) {
  // A typed price, a style chosen and its option selection left: the list shows the file's
  // prices again, with the highlight on the style used last.
  run({Key::Down, Key::AltP}, "20000\r\r", {Key::Enter, Key::Esc});
  EXPECT_EQ(shown().text(5, 61, 14), "  1500   10000");
  EXPECT_EQ(shown().attr(5, 3), revatr(con.attrs.selectatr));
}

TEST_F(StyleScreen, AnotherModelStartsOnItsFirstStyle) {
  run({Key::Down, Key::Down, Key::Esc, Key::Down, Key::Enter, Key::Down, Key::Esc, Key::Up, Key::Enter});
  EXPECT_EQ(shown().text(4, 3, 5), "SR4DL");
  EXPECT_EQ(shown().attr(4, 3), revatr(con.attrs.selectatr));
  EXPECT_EQ(shown().attr(6, 3), con.attrs.selectatr);
}

TEST_F(StyleScreen, LongListScrollsUnderTheHighlight) {
  std::string lines;
  for (int i = 1; i <= 25; ++i) lines += "S" + std::to_string(i) + ";O;900;1000;Style number " + std::to_string(i) + "\n";
  styles("SORREL4S", lines);
  std::initializer_list<int> downs = {Key::Down, Key::Down, Key::Down, Key::Down, Key::Down,
                                      Key::Down, Key::Down, Key::Down, Key::Down, Key::Down,
                                      Key::Down, Key::Down, Key::Down, Key::Down, Key::Down,
                                      Key::Down, Key::Down, Key::Down, Key::Down, Key::Down};
  run(downs);
  const Screen& s = shown();
  EXPECT_EQ(s.text(23, 3, 3), "S21");
  EXPECT_EQ(s.attr(23, 3), revatr(con.attrs.selectatr));
  EXPECT_EQ(s.text(4, 3, 3), "S2 ");
  EXPECT_EQ(picture(s, 0, 75, 1), "↑");
  EXPECT_EQ(picture(s, 24, 75, 1), "↓");

  // Back from the option screen, the rows stand as they were.
  con.keys({Key::Enter, Key::Enter});
  for (int i = 0; i < 20; ++i) con.keys({Key::Down});
  con.keys({Key::Enter, Key::Esc});
  session();
  EXPECT_EQ(shown().text(23, 3, 3), "S21");
  EXPECT_EQ(shown().attr(23, 3), revatr(con.attrs.selectatr));
}

TEST_F(StyleScreen, ModelWithoutStyles) {
  file("SORREL4S", ">HAldara 1994 sedans\n>O\nA;O;100;120;Option A\n");
  run({Key::Down, Key::Enter, Key::AltP, Key::Up});
  EXPECT_EQ(shown().text(4, 3, 25), "No styles for this model.");
  EXPECT_EQ(shown().text(13, 22, 10), "          ");
  con.keys({Key::Enter, Key::Enter, Key::Backspace});
  session();
  EXPECT_EQ(shown().text(24, 10, 14), "UP/Down=Select");  // back on the models, frame redrawn
}

TEST_F(StyleScreen, LongDescriptionsAndPricesStayInsideTheFrame) {
  styles("SORREL4S", "W;O;123456789;987654321;" + std::string(200, 'D') + "\n");
  run({});
  // Figures wider than their columns take the end of the description: every digit shows.
  EXPECT_EQ(shown().text(4, 11, 68), std::string(42, 'D') + std::string(6, ' ') + "123456789  987654321");
  EXPECT_EQ(picture(shown(), 4, 79, 1), "║");
}

}  // namespace

TEST_F(StyleScreen, QuestionMarkExplainsTheStylesPriceFromItsFile) {
  // The model as the program loads it names its file and lines; the window closes on Esc.
  run({Key::Down, Key::AltP}, "20000\r\r", {'?'});
  const Screen& s = shown();
  EXPECT_EQ(s.text(10, 31, 19), "EXPLAIN STYLE PRICE");
  EXPECT_EQ(s.text(11, 4, 40), "Style   #  2  SR4GL-X Sorrel GL (own rat");
  EXPECT_EQ(s.text(12, 3, 65), "Price 3000 / 20 000 (invoice / list); the invoice is an estimate.");
  EXPECT_EQ(s.text(13, 3, 28), "For the catalogue's author: ");
  EXPECT_EQ(s.text(14, 3, 60), "Prices (invoice/list) in the price file: 1500/10000, line 6 ");
  EXPECT_EQ(s.text(15, 3, 74), "Typed list price (Alt-P): 3000*/20000, for the next option session only   ");
  EXPECT_EQ(s.text(16, 3, 44), "  invoice = list x 15.0%, the style's ratio ");
  EXPECT_EQ(s.text(18, 3, 35), "Where it comes from: SORREL4S      ");

  run({Key::Down, '?', Key::Esc});
  EXPECT_EQ(shown().text(10, 3, 20), std::string(20, ' '));
  EXPECT_EQ(shown().attr(5, 3), revatr(con.attrs.selectatr));
}
