// Code page 437 characters and PC attribute bytes as a terminal shows them. No curses here.
#pragma once

#include <cstdint>

// Unicode of a code page 437 byte; 0x00-0x1F are the PC glyphs (smiley, arrows...), 0x7F is ⌂.
// 0x00 shows as a blank.
char32_t cp437unicode(uint8_t c);

// Code page 437 byte of a Unicode character, or -1 when the code page has none.
int unicodecp437(char32_t u);

// Nearest plain ASCII character, for terminals without Unicode.
char cp437ascii(uint8_t c);

// The VT100 line-drawing letter ('l' top-left corner, 'q' horizontal, ...) that draws a frame,
// block or symbol byte on terminals without Unicode; 0 when there is none.
char cp437acs(uint8_t c);

// A PC attribute in terminal colour numbers (red 1, green 2, blue 4).
struct TermAttr {
  int fg = 7;
  int bg = 0;
  bool bright = false;  // high-intensity foreground
  bool blink = false;
  bool operator==(const TermAttr&) const = default;
};
TermAttr termattr(unsigned pcattr);

// PC colour number (blue 1, green 2, red 4) to terminal colour number: red and blue swap.
int ansicolour(int pc);

// A PC attribute on a terminal without colours, as a monochrome adapter showed it.
struct MonoAttr {
  bool reverse = false;
  bool bold = false;
  bool underline = false;
  bool blink = false;
  bool operator==(const MonoAttr&) const = default;
};
MonoAttr monoattr(unsigned pcattr);
