// The in-memory screen: frames, fills, scrolling, saved rectangles, text output, cursor counter.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture.h"

using Rows = std::vector<std::string>;

namespace {

// A screen with a known pattern: row r holds the letter 'A' + r in every cell, attribute 0x07.
Screen lettered() {
  // Screen has value semantics here: it is built locally, returned by value, and copied in several
  // tests as the "before" picture to compare with.
  Screen s;
  for (int r = 0; r < Screen::rows; ++r) {
    s.disp_move(r, 0);
    // The loop stops one short of the right edge, so column 79 keeps the blank a new screen has
    // and no row ends on a pending wrap.
    for (int c = 0; c < Screen::cols - 1; ++c) s.disp_putc('A' + r);
  }
  // Tests that write without moving first rely on starting at the top left.
  s.disp_move(0, 0);
  return s;
}

// One character at a time, with the console's meanings of the control characters.
void putchars(Screen& s, const std::string& text) {
  // Going through unsigned char keeps bytes from 0x80 up positive; with a signed char, 0xC9 would
  // reach disp_putc as a negative number.
  for (unsigned char c : text) s.disp_putc(c);
}

}  // namespace

// One border style and the 6 by 8 cells expected at the top left of the screen: the box itself
// plus a ring of untouched dots around it.
struct BoxCase {
  int type;
  Rows picture;
};

class BoxStyle : public testing::TestWithParam<BoxCase> {};

TEST_P(BoxStyle, DrawsOnTheOuterCellsOnly) {
  Screen s;
  // The attribute sits in the high byte and the character in the low one: 0x07 << 8 | '.' is
  // 0x072E. The dots reach past the box on all sides, so a stray cell inside or outside the border
  // shows in the picture.
  s.disp_fillbox(0x07 << 8 | '.', 0, 0, 6, 9);
  // The corners are inclusive and given as top, left, bottom, right, so this box is 4 rows by 6
  // columns.
  s.disp_box(GetParam().type, 0x1F, 1, 1, 4, 6);
  EXPECT_EQ(picture(s, 0, 0, 6, 8), GetParam().picture);
  EXPECT_EQ(s.attr(1, 1), 0x1Fu);
  EXPECT_EQ(s.attr(4, 6), 0x1Fu);
  EXPECT_EQ(s.attr(2, 2), 0x07u) << "interior must keep its attribute";
}

// Type 0 is double lines, 1 single lines, 2 solid blocks, 3 double horizontals with single
// verticals, and 4 the reverse.
INSTANTIATE_TEST_SUITE_P(Screen, BoxStyle,
                         testing::Values(BoxCase{0, {"........", ".╔════╗.", ".║....║.", ".║....║.", ".╚════╝.", "........"}},
                                         BoxCase{1, {"........", ".┌────┐.", ".│....│.", ".│....│.", ".└────┘.", "........"}},
                                         BoxCase{2, {"........", ".██████.", ".█....█.", ".█....█.", ".██████.", "........"}},
                                         BoxCase{3, {"........", ".╒════╕.", ".│....│.", ".│....│.", ".╘════╛.", "........"}},
                                         BoxCase{4, {"........", ".╓────╖.", ".║....║.", ".║....║.", ".╙────╜.", "........"}}));

TEST(Screen, BoxAtTheScreenEdgesAndBeyondIsClipped) {
  Screen s;
  s.disp_box(0, 0x07, 0, 0, 24, 79);
  EXPECT_EQ(picture(s, 0, 0, 2), "╔═");
  EXPECT_EQ(picture(s, 24, 78, 2), "═╝");
  // Only rows 20-24 and columns 70-79 lie on the screen. The box is cut, not shrunk to fit: the
  // top row is a corner and nine horizontals with no right corner, and row 24 still shows the left
  // side, not a bottom corner.
  s.disp_box(1, 0x07, 20, 70, 30, 90);  // mostly off the screen
  EXPECT_EQ(picture(s, 20, 70, 10), "┌─────────");
  EXPECT_EQ(picture(s, 24, 70, 1), "│");
}

// A bottom above the top, or a right edge left of the left edge, means an empty rectangle. The
// corners are not swapped into order.
TEST(Screen, InvertedRectanglesDrawNothing) {
  Screen s = lettered();
  Screen before = s;
  s.disp_box(0, 0x70, 5, 10, 3, 20);
  s.disp_box(0, 0x70, 3, 20, 5, 10);
  s.disp_fillbox(0x70 << 8 | ' ', 5, 10, 3, 20);
  s.disp_scroll(1, 5, 10, 3, 20, 0x70);
  for (int r = 0; r < Screen::rows; ++r) EXPECT_EQ(s.rowtext(r), before.rowtext(r)) << "row " << r;
}

// Top and bottom are the same row here. The test pins down only the neighbours: the rows above and
// below, and the cells on either side of columns 2-6.
TEST(Screen, OneRowBoxStaysOnItsRow) {
  Screen s = lettered();
  s.disp_box(1, 0x07, 3, 2, 3, 6);
  EXPECT_EQ(s.text(2, 0, 8), "CCCCCCCC");
  EXPECT_EQ(s.text(4, 0, 8), "EEEEEEEE");
  EXPECT_EQ(s.text(3, 0, 2), "DD");
  EXPECT_EQ(s.text(3, 7, 2), "DD");
}

TEST(Screen, FillboxTakesAttributeHighAndCharacterLow) {
  Screen s;
  s.disp_fillbox(0x4A << 8 | '#', 2, 3, 3, 5);
  EXPECT_EQ(s.text(2, 2, 5), " ### ");
  EXPECT_EQ(s.text(3, 3, 3), "###");
  EXPECT_EQ(s.text(4, 3, 3), "   ");
  EXPECT_EQ(s.attr(3, 5), 0x4Au);
  EXPECT_EQ(s.attr(3, 6), 0x07u);
  // Negative corners and corners past the edge are cut to the screen, so a caller need not clip
  // first.
  s.disp_fillbox(0x70 << 8 | 'x', -5, -5, 100, 100);  // clipped, whole screen
  EXPECT_EQ(s.text(24, 75, 5), "xxxxx");
}

// A positive count moves the rows up, a negative one down. The rectangle is four rows high, so a
// count of 4 or more either way leaves only blanks.
struct ScrollCase {
  int lines;
  Rows after;  // rows 1-4 of the rectangle (columns 2-4); '.' cells were freed
};

class Scroll : public testing::TestWithParam<ScrollCase> {};

TEST_P(Scroll, MovesRectangleAndBlanksFreedRows) {
  Screen s = lettered();
  // Before the call rows 1-4 hold B, C, D and E. The last argument is the attribute for freed
  // cells, chosen to differ from the 0x07 of the letters.
  s.disp_scroll(GetParam().lines, 1, 2, 4, 4, 0x4E);
  Rows got;
  for (int r = 1; r <= 4; ++r) {
    std::string row = s.text(r, 2, 3);
    for (int c = 2; c <= 4; ++c)
      if (s.cell(r, c).ch == ' ') {
        // A blank in columns 2-4 can only be a freed cell, since the pattern has letters there.
        EXPECT_EQ(s.attr(r, c), 0x4Eu);
        row[c - 2] = '.';
      }
    got.push_back(row);
  }
  EXPECT_EQ(got, GetParam().after);
  // Nothing outside the rectangle moves.
  EXPECT_EQ(s.text(0, 0, 6), "AAAAAA");
  // Row 2 lies inside the scrolled rows, so these two checks catch a scroll that moves cells left
  // or right of the rectangle.
  EXPECT_EQ(s.text(2, 0, 2), "CC");
  EXPECT_EQ(s.text(2, 5, 2), "CC");
  EXPECT_EQ(s.text(5, 0, 6), "FFFFFF");
}

// With 3 lines only the E of row 4 survives, on row 1. The last case is the smallest int, written
// as a subtraction because 2147483648 does not fit an int; negating that value overflows, so the
// size of the count cannot be found with a plain minus.
INSTANTIATE_TEST_SUITE_P(Screen, Scroll,
                         testing::Values(ScrollCase{0, {"BBB", "CCC", "DDD", "EEE"}},
                                         ScrollCase{1, {"CCC", "DDD", "EEE", "..."}},
                                         ScrollCase{3, {"EEE", "...", "...", "..."}},
                                         ScrollCase{4, {"...", "...", "...", "..."}},
                                         ScrollCase{-1, {"...", "BBB", "CCC", "DDD"}},
                                         ScrollCase{-3, {"...", "...", "...", "BBB"}},
                                         ScrollCase{-99, {"...", "...", "...", "..."}},
                                         ScrollCase{-2147483647 - 1, {"...", "...", "...", "..."}}));

TEST(Screen, PeekboxAndPokeboxRestoreExactlyWhatLayUnder) {
  Screen s = lettered();
  // One cell with its own character and attribute inside the saved area shows that both are kept.
  s.disp_fillbox(0x1F << 8 | 'z', 3, 3, 3, 3);
  Screen before = s;
  // Both corners are included: rows 2-5 by columns 1-10 make 40 cells.
  auto saved = s.disp_peekbox(2, 1, 5, 10);
  ASSERT_EQ(saved.size(), 4u * 10u);
  s.disp_fillbox(0x70 << 8 | ' ', 0, 0, 24, 79);
  s.disp_box(0, 0x70, 2, 1, 5, 10);
  s.disp_pokebox(saved, 2, 1, 5, 10);
  for (int r = 2; r <= 5; ++r)
    for (int c = 1; c <= 10; ++c) ASSERT_EQ(s.cell(r, c), before.cell(r, c)) << r << "," << c;
  EXPECT_EQ(s.cell(1, 1).attr, 0x70u) << "outside the rectangle stays as drawn";
}

// The buffer carries no position, so it can go to any rectangle of the same shape. Row 10 holds K
// and row 11 holds L, and those letters must remain on both sides of the pasted columns 70-72.
TEST(Screen, PokeboxElsewhereMovesTheCells) {
  Screen s = lettered();
  auto saved = s.disp_peekbox(0, 0, 1, 2);
  s.disp_pokebox(saved, 10, 70, 11, 72);
  EXPECT_EQ(s.text(10, 69, 5), "KAAAK");
  EXPECT_EQ(s.text(11, 69, 5), "LBBBL");
}

// Cells are taken row by row from the left. Two cells for a 4 by 4 rectangle fill (0,0) and (0,1),
// and the rest of the screen keeps its letters.
TEST(Screen, ShortPokeBufferStopsWithoutOverrun) {
  Screen s = lettered();
  std::vector<Cell> two(2, Cell{'#', 0x70});
  s.disp_pokebox(two, 0, 0, 3, 3);
  EXPECT_EQ(s.text(0, 0, 4), "##AA");
  EXPECT_EQ(s.text(1, 0, 1), "B");
}

TEST(Screen, PeekwGivesAttributeHighCharacterLow) {
  Screen s;
  s.disp_setattr(0x4A);
  s.disp_move(7, 9);
  s.disp_putc('Q');
  // 0x4A << 8 | 'Q' is 0x4A51.
  EXPECT_EQ(s.disp_peekw(7, 9), 0x4Au << 8 | 'Q');
  EXPECT_EQ(s.disp_peekw(0, 0), 0x07u << 8 | ' ');
  // Off the screen the result is 0, which differs from an ordinary blank cell, 0x0720.
  EXPECT_EQ(s.disp_peekw(25, 0), 0u);
  EXPECT_EQ(s.disp_peekw(0, -1), 0u);
}

struct PutcCase {
  const char* name;
  int col;           // start column on row 5
  std::string text;  // written with disp_putc
  std::string row5;  // first cells of row 5 afterwards (the rest blank up to 20)
  // The output position after the text, where the next character would go.
  int endrow, endcol;
  int bells;
};

class ControlChars : public testing::TestWithParam<PutcCase> {};

TEST_P(ControlChars, MoveTheOutputPosition) {
  const PutcCase& p = GetParam();
  Screen s;
  s.disp_move(5, p.col);
  for (unsigned char c : p.text) s.disp_putc(c);
  std::string want = p.row5;
  // Padding with blanks makes the comparison cover cells that should have stayed empty too.
  want.resize(20, ' ');
  EXPECT_EQ(s.text(5, 0, 20), want);
  EXPECT_EQ(s.row(), p.endrow);
  EXPECT_EQ(s.col(), p.endcol);
  EXPECT_EQ(s.bells(), p.bells);
}

// A tab moves to the next multiple of 8, even from a multiple: from 5 to 8, but from 8 to 16.
// Backspace moves without erasing, so "ab\b\bc" leaves "cb". Newline, vertical tab and form feed
// all go to column 0 of the next row. The "\x7f" literal is split because the b after it would be
// read as another hex digit. The lambda gives each case its name in the test list.
INSTANTIATE_TEST_SUITE_P(
    Screen, ControlChars,
    testing::Values(PutcCase{"Plain", 0, "abc", "abc", 5, 3, 0},
                    PutcCase{"TabFromZero", 0, "\tx", "        x", 5, 9, 0},
                    PutcCase{"TabFromMiddle", 5, "\tx", "        x", 5, 9, 0},
                    PutcCase{"TabOnMultiple", 8, "\tx", "                x", 5, 17, 0},
                    PutcCase{"CarriageReturn", 4, "ab\rX", "X   ab", 5, 1, 0},
                    PutcCase{"Backspace", 0, "ab\b\bc", "cb", 5, 1, 0},
                    PutcCase{"BackspaceStopsAtZero", 0, "\b\bq", "q", 5, 1, 0},
                    PutcCase{"BellWritesNothing", 0, "a\ab", "ab", 5, 2, 1},
                    PutcCase{"DelWritesNothing", 0, "a\x7f"
                                                    "b",
                             "ab", 5, 2, 0},
                    PutcCase{"Newline", 3, "a\nb", "   a", 6, 1, 0},
                    PutcCase{"VerticalTab", 3, "a\vb", "   a", 6, 1, 0},
                    PutcCase{"FormFeed", 3, "a\fb", "   a", 6, 1, 0},
                    PutcCase{"GlyphBytes", 0, "\x01\xC9\xFE", "\x01\xC9\xFE", 5, 3, 0}),
    [](const testing::TestParamInfo<PutcCase>& i) { return i.param.name; });

// A text acts on none of its bytes: each control character shows as its glyph where it
// stands (line ends and DEL write nothing, bells ring once per text), so a text from a data
// file cannot move the output off its row or scroll the screen.
TEST(Screen, TextsShowControlCharactersAsGlyphs) {
  struct Case {
    const char* name;
    std::string text;
    std::string row5;  // from column 3
    // The start column 3 plus one for each byte shown: "a\tb" ends at 6, and the five bytes of
    // "ab\b\bc" at 8.
    int endcol;
    int bells;
  } cases[] = {
      {"tab", "a\tb", "a\tb", 6, 0},
      {"carriage return", "ab\rX", "ab\rX", 7, 0},
      {"backspaces", "ab\b\bc", "ab\b\bc", 8, 0},
      {"vertical tab and form feed", "a\v\fb", "a\v\fb", 7, 0},
      {"escape sequence", "\x1b[2J", "\x1b[2J", 7, 0},
      {"line end and DEL dropped", "ab\x7f"
                                   "c\n",
       "abc", 6, 0},
      {"bells ring once", "a\a\a\ab", "ab", 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // disp_puts and disp_printf must treat the same text alike, so each case runs through both.
    for (bool viaprintf : {false, true}) {
      // A fresh screen for each run keeps the bell count and the scroll check independent of
      // earlier runs.
      Screen s = lettered();
      s.disp_move(5, 3);
      if (viaprintf)
        s.disp_printf("%s", c.text.c_str());
      else
        s.disp_puts(c.text);
      // Row 5 is all F, so the three cells before the text and those after it must still show that
      // letter.
      std::string want = "FFF" + c.row5;
      want.resize(20, 'F');
      EXPECT_EQ(s.text(5, 0, 20), want);
      EXPECT_EQ(s.row(), 5);
      EXPECT_EQ(s.col(), c.endcol);
      EXPECT_EQ(s.bells(), c.bells);
      EXPECT_EQ(s.text(0, 0, 1), "A") << "scrolled";
      EXPECT_EQ(s.text(6, 0, 3), "GGG");
    }
  }

  Screen s = lettered();  // form feeds on the last row: no scroll
  s.disp_move(24, 0);
  s.disp_puts(std::string(30, '\f'));
  EXPECT_EQ(s.text(0, 0, 1), "A");
  EXPECT_EQ(s.text(24, 0, 31), std::string(30, '\f') + "Y");
}

// The b fills column 79, and the c then goes to column 0 of row 4.
TEST(Screen, OutputWrapsAtTheRightEdge) {
  Screen s;
  s.disp_move(3, 78);
  s.disp_puts("abc");
  EXPECT_EQ(s.text(3, 78, 2), "ab");
  EXPECT_EQ(s.text(4, 0, 2), "c ");
  EXPECT_EQ(s.row(), 4);
  EXPECT_EQ(s.col(), 1);
}

// From column 75 the next multiple of 8 is 80, one past the last column.
TEST(Screen, TabPastTheRightEdgeGoesToTheNextRow) {
  Screen s;
  s.disp_move(3, 75);
  putchars(s, "\tx");
  EXPECT_EQ(s.text(4, 0, 1), "x");
}

TEST(Screen, NewlineOnTheLastRowScrollsTheWholeScreen) {
  Screen s = lettered();
  s.disp_setattr(0x1E);
  s.disp_move(24, 0);
  // The text covers three of the Ys on row 24; the newline then moves that row up to 23, and the z
  // lands on the freed row.
  putchars(s, "end\nz");
  EXPECT_EQ(s.text(0, 0, 3), "BBB");
  EXPECT_EQ(s.text(23, 0, 4), "endY");
  EXPECT_EQ(s.text(24, 0, 3), "z  ");
  EXPECT_EQ(s.attr(24, 5), 0x1Eu) << "the freed row takes the current attribute";
  EXPECT_EQ(s.row(), 24);
}

// Regression: a text ending in the bottom-right cell (a 77-character message at column 3)
// scrolled the whole screen up one row.
TEST(Screen, FillingTheLastCellScrollsOnlyWhenMoreFollows) {
  Screen s = lettered();
  // Columns 3 to 79 are exactly 77 cells. Filling the last one leaves the wrap pending, and the
  // next character carries it out.
  s.disp_move(24, 3);
  s.disp_puts(std::string(77, 'm'));
  EXPECT_EQ(s.text(0, 0, 1), "A");
  EXPECT_EQ(s.text(24, 78, 2), "mm");
  s.disp_putc('n');
  EXPECT_EQ(s.text(0, 0, 1), "B");
  EXPECT_EQ(s.text(23, 78, 2), "mm");
  EXPECT_EQ(s.text(24, 0, 2), "n ");
}

// The pending wrap and the newline must count as one line end. After a single scroll the row of m
// is on 23 and the X row on 22; a second scroll would put the m on 22.
TEST(Screen, NewlineAfterTheLastCellScrollsOnce) {
  Screen s = lettered();
  s.disp_move(24, 0);
  putchars(s, std::string(80, 'm') + "\nq");
  EXPECT_EQ(s.text(22, 0, 1), "X");
  EXPECT_EQ(s.text(23, 0, 1), "m");
  EXPECT_EQ(s.text(24, 0, 1), "q");
}

TEST(Screen, MoveAfterTheLastCellCancelsTheScroll) {
  Screen s = lettered();
  s.disp_move(24, 79);
  s.disp_putc('m');
  // Moving drops the pending wrap. If it stayed, the x would scroll the screen first and row 0
  // would show B.
  s.disp_move(0, 0);
  s.disp_putc('x');
  EXPECT_EQ(s.text(0, 0, 2), "xA");
  EXPECT_EQ(s.text(24, 79, 1), "m");
}

// Each coordinate is brought to the nearest edge on its own: (30, 100) becomes (24, 79) and (-3,
// -3) becomes (0, 0).
TEST(Screen, MoveOutsideTheScreenStaysOnIt) {
  Screen s;
  s.disp_move(30, 100);
  s.disp_putc('x');
  EXPECT_EQ(s.text(24, 79, 1), "x");
  s.disp_move(-3, -3);
  s.disp_putc('y');
  EXPECT_EQ(s.text(0, 0, 1), "y");
}

TEST(Screen, PrintfKeepsLongTextWhole) {
  Screen s;
  std::string text(700, 'p');
  text += "END";
  s.disp_move(0, 0);
  s.disp_printf("%s", text.c_str());
  // 700 characters fill eight rows of 80 and 60 cells of the next, so END starts at row 8, column
  // 60.
  EXPECT_EQ(s.text(8, 60, 3), "END");
}

// The cell at the position is blanked too, and the blanks take the current attribute. Column 39,
// just before it, keeps its letter and 0x07.
TEST(Screen, EeopBlanksFromThePositionToTheEnd) {
  Screen s = lettered();
  s.disp_setattr(0x30);
  s.disp_move(22, 40);
  s.disp_eeop();
  EXPECT_EQ(s.text(22, 38, 3), "WW ");
  EXPECT_EQ(s.text(24, 0, 80), std::string(80, ' '));
  EXPECT_EQ(s.attr(24, 79), 0x30u);
  EXPECT_EQ(s.attr(22, 39), 0x07u);
}

TEST(Screen, StandoutAttributesAreTheTwoFixedOnes) {
  Screen s;
  s.disp_startstand();
  EXPECT_EQ(s.disp_getattr(), 0x70u);
  s.disp_endstand();
  EXPECT_EQ(s.disp_getattr(), 0x07u);
}

// Hides nest: two need two shows. Shows beyond that leave the count at 0, so the next single hide
// still takes effect.
TEST(Screen, CursorHideCounterNeverGoesBelowZero) {
  Screen s;
  EXPECT_TRUE(s.cursorvisible());
  s.disp_hidecursor();
  s.disp_hidecursor();
  s.disp_showcursor();
  EXPECT_FALSE(s.cursorvisible());
  s.disp_showcursor();
  EXPECT_TRUE(s.cursorvisible());
  s.disp_showcursor();
  s.disp_showcursor();
  EXPECT_EQ(s.hidecount(), 0);
  s.disp_hidecursor();
  EXPECT_FALSE(s.cursorvisible()) << "extra show requests must not bank up";
}

// Moving changes only the output position; the cursor the user sees follows at the flush.
TEST(Screen, FlushPutsTheVisibleCursorAtTheOutputPosition) {
  Screen s;
  s.disp_move(7, 12);
  EXPECT_EQ(s.cursorrow(), 0);
  s.disp_flush();
  EXPECT_EQ(s.cursorrow(), 7);
  EXPECT_EQ(s.cursorcol(), 12);
}

struct RevCase {
  unsigned atr, reversed;
};

// The low three bits of each half trade places, and the bits 0x08 and 0x80 are lost. 0x1F has
// foreground 7 once intensity is dropped and background 1, giving 0x71; 0x8F loses both bits and
// gives 0x70. Applying it twice therefore does not always return the first value.
TEST(Revatr, SwapsForegroundAndBackgroundDroppingBlinkAndIntensity) {
  const RevCase cases[] = {{0x70, 0x07}, {0x47, 0x74}, {0x1F, 0x71}, {0x07, 0x70}, {0x4A, 0x24}, {0x13, 0x31}, {0x00, 0x00}, {0x8F, 0x70}};
  for (const RevCase& c : cases) EXPECT_EQ(revatr(c.atr), c.reversed) << std::hex << c.atr;
}
