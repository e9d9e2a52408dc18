#include "platform/curses_cells.h"

#include <cstring>

#include "platform/cp437.h"

namespace {

// Unicode form of a VT100 line-drawing letter.
char32_t acsunicode(char acs) {
  static const char letters[] = "lkmjxqtuwvna0`fgyz{}~-.+,";
  static const char32_t unicode[] = {
      U'\u250C', U'\u2510', U'\u2514', U'\u2518', U'\u2502', U'\u2500', U'\u251C',
      U'\u2524', U'\u252C', U'\u2534', U'\u253C', U'\u2592', U'\u25AE', U'\u25C6',
      U'\u00B0', U'\u00B1', U'\u2264', U'\u2265', U'\u03C0', U'\u00A3', U'\u00B7',
      U'\u2191', U'\u2193', U'\u2192', U'\u2190'};
  // strchr would find the closing NUL for a letter of 0 and give an index past the end of unicode,
  // hence the test. Both arrays must keep the same order.
  const char* p = acs ? std::strchr(letters, acs) : nullptr;
  return p ? unicode[p - letters] : 0;
}

}  // namespace

TermCell termcell(const Cell& cell, const TermLook& look) {
  TermCell t;
  if (look.compat) {
    const char letter = cp437acs(cell.ch);
    const char drawn = letter ? look.acs[static_cast<unsigned char>(letter)] : 0;
    const char32_t u = letter ? acsunicode(letter) : 0;
    if (drawn) {
      t.ch = static_cast<unsigned char>(drawn);
      t.flags |= TermAcs;
    } else if (u && look.utf8) {
      t.ch = u;  // as curses does where the set lacks the symbol or the locale spoils it
    } else {
      t.ch = static_cast<unsigned char>(cp437ascii(cell.ch));
    }
  } else {
    t.ch = cp437unicode(cell.ch);
  }
  if (look.colour) {
    const TermAttr a = termattr(cell.attr);
    t.fg = static_cast<uint8_t>(a.fg);
    t.bg = static_cast<uint8_t>(a.bg);
    // Bold as well where the bright colours exist: in the usual palettes bright white
    // (#FFFFFF) cannot be told from white (#E5E5E5), and the marks would vanish.
    if (a.bright) {
      if (look.bright16) t.fg = static_cast<uint8_t>(t.fg + 8);
      t.flags |= TermBold;
    }
    if (a.blink) t.flags |= TermBlink;
  } else {
    const MonoAttr m = monoattr(cell.attr);
    if (m.reverse) t.flags |= TermReverse;
    if (m.bold) t.flags |= TermBold;
    if (m.underline) t.flags |= TermUnderline;
    if (m.blink) t.flags |= TermBlink;
  }
  return t;
}
