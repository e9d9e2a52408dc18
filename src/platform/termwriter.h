// The bytes that bring a terminal from the frame it shows to the next one: only the cells that
// changed, the cheapest cursor move to each run of them, attribute changes only where they
// differ, and a scroll where whole rows really moved. Knows no curses: the backend hands it the
// terminal's control strings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One cell as the terminal is to show it.
struct TermCell {
  char32_t ch = U' ';      // a Unicode character, or with TermAcs the byte of the line-drawing set
  uint8_t fg = 7, bg = 0;  // terminal colour numbers; unused without colour
  uint8_t flags = 0;
  bool operator==(const TermCell&) const = default;
};

enum : uint8_t { TermBold = 1,
                 TermBlink = 2,
                 TermReverse = 4,
                 TermUnderline = 8,
                 TermAcs = 16 };

// The terminal's control strings, parameters already filled in. An empty string or function is
// a capability the terminal does not have; cup is the one it must have.
struct TermCaps {
  using Str1 = std::function<std::string(int)>;
  using Str2 = std::function<std::string(int, int)>;
  Str2 cup, csr;
  Str1 hpa, vpa, cuf, cub, cud, cuu, setaf, setab, ech;
  std::string cr, cud1, cuu1, cuf1, cub1, ind, ri, el;
  std::string sgr0, bold, blink, rev, smul, smacs, rmacs;
  bool colour = false;
  bool bce = false;  // erased cells take the background colour in effect
  bool utf8 = true;
  bool lastcell = true;  // writing the bottom-right cell does not scroll the screen
};

class TermWriter {
 public:
  TermWriter(int rows, int cols, TermCaps caps);

  // The bytes for the next frame (rows x cols cells, row by row); a visible cursor ends at
  // (crow, ccol), a hidden one wherever the writing left it.
  std::string frame(const std::vector<TermCell>& cells, int crow, int ccol, bool cursorvisible);

  // The terminal was cleared or written by someone else: the next frame is drawn whole.
  void forget();

  // Where the frame stands on a terminal of termrows x termcols (at least the frame's size):
  // its top-left cell. Forgets what the terminal shows.
  void place(int top, int left, int termrows, int termcols);

  // Bytes that leave plain attributes (light grey on black with colour), as curses assumes
  // when it writes; afterwards nothing about the terminal is known.
  std::string normal();

 private:
  struct State {
    std::vector<TermCell> shown;  // what the terminal shows; `unknown` cells match nothing
    int row = -1, col = -1;       // cursor; -1: not known
    TermCell pen;                 // attributes in effect (ch unused)
    bool penknown = false;
    int acs = -1;  // line-drawing set in effect: 0 no, 1 yes, -1 not known
  };

  void draw(State& st, const std::vector<TermCell>& cells, std::string& out) const;
  int erasable(State& st, const std::vector<TermCell>& cells, int r, int c, std::string& out) const;
  void moveto(State& st, int r, int c, std::string& out) const;
  void setpen(State& st, const TermCell& want, std::string& out) const;
  void put(State& st, const TermCell& cell, std::string& out) const;
  bool shiftrows(State& st, const std::vector<TermCell>& cells, std::string& out) const;
  bool atcorner() const { return top_ + rows_ == termrows_ && left_ + cols_ == termcols_; }
  bool rowequal(const std::vector<TermCell>& a, int ra, const std::vector<TermCell>& b, int rb) const;

  int rows_, cols_;
  int top_ = 0, left_ = 0;
  int termrows_, termcols_;
  TermCaps caps_;
  State st_;
};
