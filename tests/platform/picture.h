// Test helper: screen rows as UTF-8 text, so expected pictures read as they look.
#pragma once

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/screen.h"

inline std::string utf8(char32_t u) {
  std::string s;
  if (u < 0x80) {
    s += static_cast<char>(u);
  } else if (u < 0x800) {
    s += static_cast<char>(0xC0 | u >> 6);
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | u >> 12);
    s += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  }
  return s;
}

// `len` cells from (row, col), each as its code page 437 glyph.
inline std::string picture(const Screen& s, int row, int col, int len) {
  std::string out;
  for (int c = col; c < col + len; ++c) out += utf8(cp437unicode(s.cell(row, c).ch));
  return out;
}

// A glyph n times: a frame's run of line characters.
inline std::string repeat(const std::string& glyph, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += glyph;
  return out;
}

// `n` rows of `len` cells from (top, left).
inline std::vector<std::string> picture(const Screen& s, int top, int left, int n, int len) {
  std::vector<std::string> rows;
  for (int r = top; r < top + n; ++r) rows.push_back(picture(s, r, left, len));
  return rows;
}
