// The in-memory 25 x 80 text screen every display operation draws into. No terminal here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  static constexpr int rows = 25;
  static constexpr int cols = 80;

  Screen();

  // display operations
  void disp_move(int row, int col);
  // Moves the visible cursor to the output position; sends nothing (getkey shows the frame).
  void disp_flush();
  void disp_setattr(unsigned attr) { attr_ = static_cast<uint8_t>(attr); }
  unsigned disp_getattr() const { return attr_; }
  void disp_startstand() { attr_ = 0x70; }
  void disp_endstand() { attr_ = 0x07; }
  // One character, with the console's meanings of line end, tab, backspace and bell.
  void disp_putc(int c);
  // A text: every byte a glyph; line ends and DEL write nothing; bells ring once per text.
  void disp_puts(const char* s);
  void disp_puts(const std::string& s) { disp_puts(s.c_str()); }
  void disp_printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void disp_eeop();
  void disp_box(int type, unsigned attr, int top, int left, int bottom, int right);
  void disp_fillbox(unsigned attrch, int top, int left, int bottom, int right);
  std::vector<Cell> disp_peekbox(int top, int left, int bottom, int right) const;
  void disp_pokebox(const std::vector<Cell>& buf, int top, int left, int bottom, int right);
  unsigned disp_peekw(int row, int col) const;
  void disp_scroll(int lines, int top, int left, int bottom, int right, unsigned attr);
  void disp_hidecursor() { ++hidden_; }
  void disp_showcursor() {
    if (hidden_ > 0) --hidden_;
  }

  // state, for backends and tests
  const Cell& cell(int row, int col) const { return cells_[row * cols + col]; }
  int row() const { return row_; }
  int col() const { return col_; }
  int cursorrow() const { return crow_; }
  int cursorcol() const { return ccol_; }
  bool cursorvisible() const { return hidden_ == 0; }
  int hidecount() const { return hidden_; }
  int bells() const { return bells_; }

  // Text of `len` cells from (row, col) as CP437 bytes; attribute of one cell.
  std::string text(int row, int col, int len) const;
  std::string rowtext(int row) const { return text(row, 0, cols); }
  unsigned attr(int row, int col) const { return cell(row, col).attr; }

 private:
  Cell& at(int row, int col) { return cells_[row * cols + col]; }
  void newline();
  void advance();
  void putglyph(uint8_t c);

  std::vector<Cell> cells_;
  int row_ = 0, col_ = 0;    // output position
  bool wrap_ = false;        // the bottom-right cell was written; the next character scrolls
  int crow_ = 0, ccol_ = 0;  // visible cursor
  uint8_t attr_ = 0x07;
  int hidden_ = 0;
  int bells_ = 0;
};

// Highlighted form of an attribute: foreground and background swap, blink and intensity drop.
inline unsigned revatr(unsigned atr) { return ((atr << 4) | (atr >> 4)) & 0x77; }
