// In-memory screen: cells, output position, attribute, cursor-hide counter.
#include "platform/screen.h"

#include <algorithm>
#include <cstdarg>

#include "platform/strprintf.h"

namespace {

// top-left, top-right, bottom-left, bottom-right, vertical, horizontal
const uint8_t boxchars[5][6] = {
    {0xC9, 0xBB, 0xC8, 0xBC, 0xBA, 0xCD},
    {0xDA, 0xBF, 0xC0, 0xD9, 0xB3, 0xC4},
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xB3, 0xCD},
    {0xD6, 0xB7, 0xD3, 0xBD, 0xBA, 0xC4},
};

// Clip a rectangle to the screen; false when nothing of it is on the screen.
bool clip(int& top, int& left, int& bottom, int& right) {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, Screen::rows - 1);
  right = std::min(right, Screen::cols - 1);
  return top <= bottom && left <= right;
}

}  // namespace

Screen::Screen() : cells_(rows * cols) {}

void Screen::disp_move(int row, int col) {
  row_ = std::clamp(row, 0, rows - 1);
  col_ = std::clamp(col, 0, cols - 1);
  wrap_ = false;
}

void Screen::disp_flush() {
  crow_ = row_;
  ccol_ = col_;
}

void Screen::newline() {
  col_ = 0;
  wrap_ = false;
  if (row_ == rows - 1)
    disp_scroll(1, 0, 0, rows - 1, cols - 1, attr_);
  else
    ++row_;
}

// Past the right edge. On the last row the scroll waits for the next character, so a text
// that ends in the bottom-right cell (a full message line) does not move the whole screen.
void Screen::advance() {
  if (row_ < rows - 1) {
    newline();
  } else {
    col_ = cols - 1;
    wrap_ = true;
  }
}

void Screen::disp_putc(int c) {
  c &= 0xFF;
  switch (c) {
    case '\n':
    case '\v':
    case '\f':
      newline();
      return;
    case '\r':
      col_ = 0;
      wrap_ = false;
      return;
    case '\t':
      if (wrap_) newline();
      col_ = (col_ / 8 + 1) * 8;
      if (col_ >= cols) advance();
      return;
    case '\b':
      if (wrap_) wrap_ = false;
      else if (col_ > 0) --col_;
      return;
    case '\a':
      ++bells_;
      return;
    case 127:
      return;
    default:
      break;
  }
  putglyph(static_cast<uint8_t>(c));
}

void Screen::putglyph(uint8_t c) {
  if (wrap_) newline();
  at(row_, col_) = Cell{c, attr_};
  if (++col_ >= cols) advance();
}

// Texts come from the data files as often as from the program, whose own texts hold no control
// character: a text shows every byte as its glyph and acts on none, so a menu entry of form
// feeds cannot scroll the frame away. The line end that every line read carries is dropped;
// bells ring once per text.
void Screen::disp_puts(const char* s) {
  if (!s) return;
  bool rang = false;
  for (; *s; ++s) {
    const auto c = static_cast<uint8_t>(*s);
    if (c == '\a') {
      if (!rang) ++bells_;
      rang = true;
    } else if (c != '\n' && c != 127) {
      putglyph(c);
    }
  }
}

void Screen::disp_printf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const std::string s = vstrprintf(fmt, ap);
  va_end(ap);
  disp_puts(s);
}

void Screen::disp_eeop() {
  for (int i = row_ * cols + col_; i < rows * cols; ++i) cells_[i] = Cell{' ', attr_};
}

void Screen::disp_box(int type, unsigned attr, int top, int left, int bottom, int right) {
  if (top > bottom || left > right) return;
  if (type < 0 || type > 4) type = 0;
  const uint8_t* bc = boxchars[type];
  uint8_t a = static_cast<uint8_t>(attr);
  auto put = [&](int r, int c, uint8_t ch) {
    if (r >= 0 && r < rows && c >= 0 && c < cols) at(r, c) = Cell{ch, a};
  };
  for (int c = left + 1; c < right; ++c) {
    put(top, c, bc[5]);
    put(bottom, c, bc[5]);
  }
  for (int r = top + 1; r < bottom; ++r) {
    put(r, left, bc[4]);
    put(r, right, bc[4]);
  }
  put(top, left, bc[0]);
  put(top, right, bc[1]);
  put(bottom, left, bc[2]);
  put(bottom, right, bc[3]);
}

void Screen::disp_fillbox(unsigned attrch, int top, int left, int bottom, int right) {
  if (!clip(top, left, bottom, right)) return;
  Cell v{static_cast<uint8_t>(attrch & 0xFF), static_cast<uint8_t>((attrch >> 8) & 0xFF)};
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) at(r, c) = v;
}

std::vector<Cell> Screen::disp_peekbox(int top, int left, int bottom, int right) const {
  std::vector<Cell> buf;
  if (top > bottom || left > right) return buf;
  buf.reserve(static_cast<size_t>((bottom - top + 1) * (right - left + 1)));
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c)
      buf.push_back(r >= 0 && r < rows && c >= 0 && c < cols ? cell(r, c) : Cell{});
  return buf;
}

void Screen::disp_pokebox(const std::vector<Cell>& buf, int top, int left, int bottom, int right) {
  size_t i = 0;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c, ++i) {
      if (i >= buf.size()) return;
      if (r >= 0 && r < rows && c >= 0 && c < cols) at(r, c) = buf[i];
    }
}

unsigned Screen::disp_peekw(int row, int col) const {
  if (row < 0 || row >= rows || col < 0 || col >= cols) return 0;
  const Cell& c = cell(row, col);
  return static_cast<unsigned>(c.attr) << 8 | c.ch;
}

void Screen::disp_scroll(int lines, int top, int left, int bottom, int right, unsigned attr) {
  if (!clip(top, left, bottom, right) || lines == 0) return;
  int height = bottom - top + 1;
  Cell blank{' ', static_cast<uint8_t>(attr)};
  if (lines >= height || lines <= -height) {
    disp_fillbox((attr & 0xFF) << 8 | ' ', top, left, bottom, right);
    return;
  }
  if (lines > 0) {
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c) at(r, c) = r + lines <= bottom ? at(r + lines, c) : blank;
  } else {
    int d = -lines;
    for (int r = bottom; r >= top; --r)
      for (int c = left; c <= right; ++c) at(r, c) = r - d >= top ? at(r - d, c) : blank;
  }
}

std::string Screen::text(int row, int col, int len) const {
  std::string s;
  for (int c = col; c < col + len && c < cols; ++c)
    if (row >= 0 && row < rows && c >= 0) s += static_cast<char>(cell(row, c).ch);
  return s;
}
