// The frame differ: what it sends must rebuild every frame exactly on an ANSI terminal, whatever
// the terminal lacks, and stay short for the changes screens make.
#include "platform/termwriter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int rows = 25, cols = 80;
const std::string esc = "\x1b";

std::string num(int n) { return std::to_string(n); }

// An ANSI terminal with every capability the writer can use.
TermCaps ansi() {
  TermCaps c;
  c.cup = [](int r, int col) { return esc + "[" + num(r + 1) + ";" + num(col + 1) + "H"; };
  c.csr = [](int t, int b) { return esc + "[" + num(t + 1) + ";" + num(b + 1) + "r"; };
  c.hpa = [](int col) { return esc + "[" + num(col + 1) + "G"; };
  c.vpa = [](int r) { return esc + "[" + num(r + 1) + "d"; };
  c.cuf = [](int n) { return esc + "[" + num(n) + "C"; };
  c.cub = [](int n) { return esc + "[" + num(n) + "D"; };
  c.cud = [](int n) { return esc + "[" + num(n) + "B"; };
  c.cuu = [](int n) { return esc + "[" + num(n) + "A"; };
  c.ech = [](int n) { return esc + "[" + num(n) + "X"; };
  c.el = esc + "[K";
  c.bce = true;
  c.setaf = [](int n) { return esc + "[" + num(n < 8 ? 30 + n : 82 + n) + "m"; };
  c.setab = [](int n) { return esc + "[" + num(n < 8 ? 40 + n : 92 + n) + "m"; };
  c.cr = "\r";
  c.cud1 = "\n";
  c.cuu1 = esc + "[A";
  c.cuf1 = esc + "[C";
  c.cub1 = "\b";
  c.ind = "\n";
  c.ri = esc + "M";
  c.sgr0 = esc + "(B" + esc + "[m";
  c.bold = esc + "[1m";
  c.blink = esc + "[5m";
  c.rev = esc + "[7m";
  c.smul = esc + "[4m";
  c.smacs = esc + "(0";
  c.rmacs = esc + "(B";
  c.colour = true;
  return c;
}

// Only what a terminal cannot do without: addressing and an attribute reset.
TermCaps bare() {
  TermCaps c;
  TermCaps a = ansi();
  c.cup = a.cup;
  c.sgr0 = esc + "[m";
  c.bold = a.bold;
  c.rev = a.rev;
  return c;
}

// The terminal side: understands exactly the strings above, and fails a test on anything else.
struct Model {
  explicit Model(int r = rows, int c = cols) : R(r), C(c), bottom(r - 1) {}
  int R, C;
  std::vector<TermCell> cells = std::vector<TermCell>(static_cast<size_t>(R * C), TermCell{U'?', 0, 0, 0});
  int row = 0, col = 0, top = 0, bottom;
  bool wrapnext = false;
  TermCell pen;
  bool acs = false;
  int scrolled = 0;  // times the whole screen or a region scrolled

  void scrollup(int t, int b) {
    ++scrolled;
    for (int r = t; r < b; ++r)
      std::copy(cells.begin() + (r + 1) * C, cells.begin() + (r + 2) * C, cells.begin() + r * C);
    std::fill(cells.begin() + b * C, cells.begin() + (b + 1) * C, TermCell{U' ', 9, 9, 0});
  }
  void scrolldown(int t, int b) {
    ++scrolled;
    for (int r = b; r > t; --r)
      std::copy(cells.begin() + (r - 1) * C, cells.begin() + r * C, cells.begin() + r * C);
    std::fill(cells.begin() + t * C, cells.begin() + (t + 1) * C, TermCell{U' ', 9, 9, 0});
  }
  void lf() {
    wrapnext = false;
    if (row == bottom) scrollup(top, bottom);
    else if (row < R - 1) ++row;
  }
  void print(char32_t ch) {
    if (wrapnext) {
      col = 0;
      lf();
    }
    TermCell c = pen;
    c.ch = ch;
    if (acs) c.flags |= TermAcs;
    cells[static_cast<size_t>(row * C + col)] = c;
    if (col == C - 1) wrapnext = true;
    else ++col;
  }
  // Erased cells take the colours in effect, nothing else.
  void erase(int end) {
    for (int x = col; x < end; ++x) cells[static_cast<size_t>(row * C + x)] = TermCell{U' ', pen.fg, pen.bg, 0};
  }
  void sgr(int n) {
    if (n == 0) pen = TermCell{U' ', 0, 0, 0};  // colours "default": a writer must set them
    else if (n == 1) pen.flags |= TermBold;
    else if (n == 4) pen.flags |= TermUnderline;
    else if (n == 5) pen.flags |= TermBlink;
    else if (n == 7) pen.flags |= TermReverse;
    else if (n >= 30 && n <= 37) pen.fg = static_cast<uint8_t>(n - 30);
    else if (n >= 40 && n <= 47) pen.bg = static_cast<uint8_t>(n - 40);
    else if (n >= 90 && n <= 97) pen.fg = static_cast<uint8_t>(n - 82);
    else if (n >= 100 && n <= 107) pen.bg = static_cast<uint8_t>(n - 92);
    else ADD_FAILURE() << "SGR " << n;
  }
  void feed(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
      const unsigned char b = static_cast<unsigned char>(s[i]);
      if (b == 0x1B) {
        ASSERT_LT(i + 1, s.size());
        const char k = s[++i];
        if (k == 'M') {
          wrapnext = false;
          if (row == top) scrolldown(top, bottom);
          else if (row > 0) --row;
        } else if (k == '(') {
          acs = s.at(++i) == '0';
        } else if (k == '[') {
          std::vector<int> p;
          std::string n;
          while (++i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';'))
            if (s[i] == ';') p.push_back(n.empty() ? 0 : std::stoi(n)), n.clear();
            else n += s[i];
          p.push_back(n.empty() ? 0 : std::stoi(n));
          ASSERT_LT(i, s.size());
          const char f = s[i];
          const int a = p[0] ? p[0] : 1;
          if (f != 'm') wrapnext = false;
          switch (f) {
            case 'H': row = a - 1, col = (p.size() > 1 && p[1] ? p[1] : 1) - 1; break;
            case 'G': col = a - 1; break;
            case 'd': row = a - 1; break;
            case 'C': col += a; break;
            case 'D': col -= a; break;
            case 'B': row += a; break;
            case 'A': row -= a; break;
            case 'r': top = a - 1, bottom = p.at(1) - 1, row = col = 0; break;
            case 'X': erase(std::min(col + a, C)); break;
            case 'K': erase(C); break;
            case 'm':
              for (int x : p) sgr(x);
              break;
            default: ADD_FAILURE() << "CSI " << f;
          }
          ASSERT_TRUE(row >= 0 && row < R && col >= 0 && col < C) << row << "," << col;
        } else {
          ADD_FAILURE() << "ESC " << k;
        }
      } else if (b == '\r') {
        col = 0, wrapnext = false;
      } else if (b == '\n') {
        lf();
      } else if (b == '\b') {
        wrapnext = false;
        ASSERT_GT(col, 0);
        --col;
      } else if (b < 0x20) {
        ADD_FAILURE() << "control " << int(b);
      } else if (b < 0x80) {
        print(b);
      } else {
        int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3
                                            : 2;
        char32_t c = b & (0x7F >> len);
        for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s.at(++i)) & 0x3F);
        print(c);
      }
    }
  }
};

std::vector<TermCell> blankframe() { return std::vector<TermCell>(rows * cols, TermCell{}); }

TermCell& at(std::vector<TermCell>& f, int r, int c) { return f[static_cast<size_t>(r * cols + c)]; }

// The cells as a terminal without colour shows them: colours are not the writer's business.
std::vector<TermCell> mono(std::vector<TermCell> f) {
  for (auto& c : f) c.fg = c.bg = 0;
  return f;
}

struct Variant {
  const char* name;
  TermCaps (*caps)();
  bool colour;
  bool placed = false;  // in the middle of a larger terminal
};

class Rebuilds : public testing::TestWithParam<Variant> {};

// Random frames, from small edits to whole rows moving, each checked on the model terminal.
TEST_P(Rebuilds, EveryFrameExactly) {
  TermCaps caps = GetParam().caps();
  const bool colour = GetParam().colour;
  caps.colour = colour;
  if (!colour) caps.setaf = caps.setab = nullptr;
  TermWriter w(rows, cols, caps);
  const bool placed = GetParam().placed;
  const int top = placed ? 3 : 0, left = placed ? 10 : 0;
  Model term(rows + 2 * top + 1, cols + 2 * left + 1);
  if (placed) w.place(top, left, term.R, term.C);
  // The frame's part of the terminal; nothing but blanks may ever land outside it.
  auto shown = [&] {
    std::vector<TermCell> in;
    for (int r = 0; r < term.R; ++r)
      for (int c = 0; c < term.C; ++c) {
        const TermCell& cell = term.cells[static_cast<size_t>(r * term.C + c)];
        if (r >= top && r < top + rows && c >= left && c < left + cols) in.push_back(cell);
        else if (cell.ch != U'?' && cell.ch != U' ') ADD_FAILURE() << "outside at " << r << "," << c;
      }
    return in;
  };
  std::mt19937 rng(7);
  // the attributes this terminal can show at all
  const uint8_t shows = static_cast<uint8_t>(
      (caps.bold.empty() ? 0 : TermBold) | (caps.blink.empty() ? 0 : TermBlink) |
      (caps.rev.empty() ? 0 : TermReverse) | (caps.smul.empty() ? 0 : TermUnderline) |
      (caps.smacs.empty() ? 0 : TermAcs));
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char32_t glyphs[] = {U'a', U'Z', U' ', U'\u2550', U'\u2591', U'\u00e9', U'q', U'x'};
  auto randomcell = [&] {
    TermCell c;
    c.ch = glyphs[pick(8)];
    c.fg = static_cast<uint8_t>(pick(16));
    c.bg = static_cast<uint8_t>(pick(8));
    c.flags = static_cast<uint8_t>(pick(32)) & shows;
    if (c.flags & TermAcs) c.ch = U"lqkxjm"[pick(6)];
    return c;
  };
  std::vector<TermCell> f = blankframe();
  for (int step = 0; step < 300; ++step) {
    const int kind = pick(4);
    if (kind == 0) {
      for (int n = pick(20); n-- > 0;) at(f, pick(rows), pick(cols)) = randomcell();
    } else if (kind == 1) {  // a run in one attribute, as a highlight bar moves
      TermCell c = randomcell();
      const bool blank = pick(2);  // or a cleared stretch
      if (blank) c.ch = U' ', c.flags = 0;
      int r = pick(rows), c0 = pick(cols), len = 1 + pick(blank ? 80 : 30);
      for (int x = c0; x < std::min(cols, c0 + len); ++x) {
        if (!blank) c.ch = U'a' + char32_t(x % 26);
        at(f, r, x) = c;
      }
    } else if (kind == 2) {  // rows of a region move up or down, new ones come in
      int t = pick(rows - 2), b = t + 2 + pick(rows - t - 2), k = 1 + pick(3);
      std::vector<TermCell> g = f;
      bool up = pick(2);
      for (int r = t; r <= b; ++r) {
        const int from = up ? r + k : r - k;
        for (int x = 0; x < cols; ++x)
          at(g, r, x) = from >= t && from <= b ? at(f, from, x) : randomcell();
      }
      f = g;
    } else if (pick(10) == 0) {
      for (auto& c : f) c = randomcell();
    }
    const bool visible = pick(2);
    const int cr = pick(rows), cc = pick(cols);
    if (pick(15) == 0) {
      term.feed(w.normal());
      w.forget();
    }
    term.feed(w.frame(f, cr, cc, visible));
    ASSERT_EQ(colour ? shown() : mono(shown()), colour ? f : mono(f)) << "step " << step;
    if (visible) {
      ASSERT_EQ(std::make_pair(term.row, term.col), std::make_pair(cr + top, cc + left)) << "step " << step;
    }
    if (HasFatalFailure()) return;
  }
  if (caps.csr) {
    EXPECT_GT(term.scrolled, 10);  // the moved regions were scrolled, not rewritten
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, Rebuilds,
                         testing::Values(Variant{"ansi", ansi, true}, Variant{"mono", ansi, false},
                                         Variant{"bare", bare, false},
                                         Variant{"ansiplaced", ansi, true, true},
                                         Variant{"bareplaced", bare, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A frame already drawn, with a menu-like bar on row 7.
struct Drawn {
  TermWriter w{rows, cols, ansi()};
  Model term;
  std::vector<TermCell> f = blankframe();
  Drawn() {
    for (int x = 27; x < 42; ++x) at(f, 7, x) = TermCell{U'a', 7, 4, 0};
    term.feed(w.frame(f, 0, 0, false));
  }
  std::string next() {
    std::string out = w.frame(f, 0, 0, false);
    term.feed(out);
    EXPECT_EQ(term.cells, f);
    return out;
  }
};

TEST(TermWriter, SendsNothingForAnUnchangedFrame) {
  Drawn d;
  EXPECT_EQ(d.next(), "");
}

TEST(TermWriter, OneCellIsAMoveAndTheCharacter) {
  Drawn d;
  at(d.f, 7, 30).ch = U'b';
  EXPECT_EQ(d.next(), esc + "[8;31H" + esc + "[44mb");  // the pen was on the blank last cell
  at(d.f, 7, 33).ch = U'c';                             // two cells on: cheaper to write the two unchanged ones again
  EXPECT_EQ(d.next(), "aac");
  at(d.f, 8, 33).ch = U'd';  // the row below: one line feed
  at(d.f, 8, 33).bg = 4;
  EXPECT_EQ(d.next(), "\n\bd");
}

TEST(TermWriter, ChangesOnlyTheAttributesThatDiffer) {
  Drawn d;
  for (int x = 27; x < 42; ++x) at(d.f, 7, x).bg = 1;
  EXPECT_EQ(d.next(), esc + "[8;28H" + esc + "[41m" + std::string(15, 'a'));
  for (int x = 27; x < 42; ++x) at(d.f, 7, x).flags = TermBold;
  EXPECT_EQ(d.next(), esc + "[28G" + esc + "[1m" + std::string(15, 'a'));
  // bold cannot be turned off alone: a reset, then the colours again
  for (int x = 27; x < 42; ++x) at(d.f, 7, x).flags = 0;
  EXPECT_EQ(d.next(), esc + "[28G" + esc + "(B" + esc + "[0;37;41m" + std::string(15, 'a'));
  // renditions selected together go out as one sequence
  for (int x = 27; x < 42; ++x) at(d.f, 7, x).fg = 1, at(d.f, 7, x).bg = 7;
  EXPECT_EQ(d.next(), esc + "[28G" + esc + "[31;47m" + std::string(15, 'a'));
}

TEST(TermWriter, ErasesRunsOfBlanks) {
  Drawn d;
  at(d.f, 7, 50).ch = U'z';
  d.next();
  for (int x = 27; x < 42; ++x) at(d.f, 7, x) = TermCell{};
  EXPECT_EQ(d.next(), esc + "[28G" + esc + "[23X");  // on over the blanks up to the z
  // to the end of the row, the blanks that were there already included
  for (int x = 20; x < 60; ++x) at(d.f, 9, x) = TermCell{U' ', 7, 2, 0};
  for (int x = 60; x < cols; ++x) at(d.f, 9, x).bg = 2;
  EXPECT_EQ(d.next(), "\n\n" + esc + "[7D" + esc + "[42m" + esc + "[K");
  // a short run costs less written out
  at(d.f, 11, 5).bg = 2;
  at(d.f, 11, 6).bg = 2;
  at(d.f, 11, 7).ch = U'y';
  EXPECT_EQ(d.next(), "\n\n" + esc + "[6G  " + esc + "[40my");
}

TEST(TermWriter, ScrollsRowsThatMoved) {
  Drawn d;
  for (int r = 1; r < 24; ++r)
    for (int x = 1; x < 79; ++x) at(d.f, r, x).ch = U'A' + char32_t((r * 7 + x) % 26);
  d.next();
  std::vector<TermCell> g = d.f;
  for (int r = 1; r < 23; ++r)
    for (int x = 0; x < cols; ++x) at(g, r, x) = at(d.f, r + 1, x);
  for (int x = 1; x < 79; ++x) at(g, 23, x).ch = U'z';
  d.f = g;
  const int before = d.term.scrolled;
  const std::string out = d.next();
  EXPECT_EQ(d.term.scrolled, before + 1);
  EXPECT_LT(out.size(), 140u) << out;  // one new row of 78 letters and the scroll itself
  EXPECT_NE(out.find(esc + "[2;24r"), std::string::npos);
}

TEST(TermWriter, LeavesTheLastCellAloneWhereItWouldScroll) {
  TermCaps caps = ansi();
  caps.lastcell = false;
  TermWriter w(rows, cols, caps);
  Model term;
  std::vector<TermCell> f = blankframe();
  at(f, 24, 78).ch = U'y';
  at(f, 24, 79).ch = U'z';
  term.feed(w.frame(f, 0, 0, false));
  EXPECT_EQ(term.scrolled, 0);
  EXPECT_EQ(at(term.cells, 24, 78).ch, U'y');
  EXPECT_EQ(at(term.cells, 24, 79).ch, U'?');
}

TEST(TermWriter, NormalResetsAndForgetsTheAttributes) {
  Drawn d;
  EXPECT_EQ(d.w.normal(), esc + "(B" + esc + "[m" + esc + "[37m" + esc + "[40m");
  at(d.f, 7, 30).ch = U'b';
  // position and attributes are no longer known: addressed, reset and set again
  EXPECT_EQ(d.next(), esc + "[8;31H" + esc + "(B" + esc + "[0;37;44mb");
}

TEST(TermWriter, NeverSendsAControlCharacter) {
  TermWriter w(rows, cols, ansi());
  std::vector<TermCell> f = blankframe();
  const char32_t bad[] = {0, 7, 8, 10, 13, 27, 0x7F, 0x9B, 0xD800, 0x110000};
  for (int i = 0; i < 10; ++i) at(f, 3, i).ch = bad[i];
  Model term;
  term.feed(w.frame(f, 0, 0, false));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(at(term.cells, 3, i).ch, U' ');
}

// A line-drawing set is bytes of the terminal's own (a PC console's set is 8-bit): they go out
// as they stand, never folded to 7 bits nor encoded, and controls still never.
TEST(TermWriter, SendsLineDrawingBytesAsTheSetHasThem) {
  TermCaps caps = ansi();
  caps.utf8 = true;
  TermWriter w(rows, cols, caps);
  std::vector<TermCell> f = blankframe();
  const char32_t drawn[] = {U'l', 0xDA, 0xC4, 0x1B, 0x7F, 0x100};
  const std::string sent[] = {"l", "\xDA", "\xC4", " ", " ", " "};
  for (int i = 0; i < 6; ++i) at(f, 3, i) = TermCell{drawn[i], 7, 0, TermAcs};
  const std::string out = w.frame(f, 0, 0, false);
  std::string want = esc + "(0";
  for (const auto& s : sent) want += s;
  EXPECT_NE(out.find(want), std::string::npos) << out;
}

}  // namespace
