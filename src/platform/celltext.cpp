// Text from files on the screen.
#include "platform/celltext.h"

void putfield(Screen& s, int row, int col, const char* text, int width, int tabfrom, int maxchars) {
  const int end = col + width;  // first cell past the field
  s.disp_move(row, col);
  for (int i = 0; i < maxchars && text[i] && text[i] != '\n' && s.col() < end; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\t') {
      // With tabfrom 2, a tab at column 5 goes to 2 + (3 / 8 + 1) * 8 = 10, and one already at 10
      // goes on to 18; the loop below stops early at the field's end.
      const int next = tabfrom + ((s.col() - tabfrom) / 8 + 1) * 8;
      while (s.col() < next && s.col() < end) s.disp_putc(' ');
    } else if (c != '\r' && c != '\b' && c != '\a' && c != '\v' && c != '\f' && c != 127) {
      s.disp_putc(c);
    }
  }
}
