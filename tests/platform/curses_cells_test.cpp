// A PC cell as the terminal gets it: the character by what the terminal can draw, the
// attribute by its colours.
#include "platform/curses_cells.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace {

TermLook unicodelook() {
  TermLook l;
  l.utf8 = true;
  l.colour = true;
  l.bright16 = true;
  return l;
}

// A terminal with the VT100 set where every letter draws itself.
TermLook vt100look(bool utf8) {
  TermLook l;
  l.compat = true;
  l.utf8 = utf8;
  for (char c : std::string("lkmjxqtuwvn")) l.acs[static_cast<unsigned char>(c)] = c;
  return l;
}

TEST(TermCellChar, ByWhatTheTerminalCanDraw) {
  TermLook pcset = vt100look(false);  // a PC console: its set is the code page itself
  pcset.acs[static_cast<unsigned char>('l')] = '\xDA';
  TermLook none = vt100look(false);  // a set without the letter, or no set at all
  none.acs[static_cast<unsigned char>('l')] = 0;
  TermLook noneutf8 = none;
  noneutf8.utf8 = true;
  const struct {
    const char* name;
    TermLook look;
    uint8_t ch;
    char32_t want;
    bool acs;
  } cases[] = {
      {"unicode frame", unicodelook(), 0xC9, U'\u2554', false},
      {"unicode letter", unicodelook(), 0x82, U'\u00E9', false},
      {"double corner from the set", vt100look(false), 0xC9, U'l', true},
      {"the set's own byte", pcset, 0xDA, 0xDA, true},
      {"no such line: ASCII", none, 0xDA, U'+', false},
      {"no such line: Unicode in a UTF-8 locale", noneutf8, 0xDA, U'\u250C', false},
      {"block without a set: ASCII", vt100look(false), 0xDB, static_cast<unsigned char>(cp437ascii(0xDB)), false},
      {"a letter stays a letter", vt100look(true), 'q', U'q', false},
  };
  for (const auto& c : cases) {
    const TermCell t = termcell(Cell{c.ch, 0x07}, c.look);
    EXPECT_EQ(t.ch, c.want) << c.name;
    EXPECT_EQ((t.flags & TermAcs) != 0, c.acs) << c.name;
  }
}

TEST(TermCellAttr, ColoursOrMonochrome) {
  TermLook eight = unicodelook();
  eight.bright16 = false;
  TermLook mono = unicodelook();
  mono.colour = false;
  const struct {
    const char* name;
    TermLook look;
    uint8_t attr;
    uint8_t fg, bg, flags;
  } cases[] = {
      // PC blue is terminal blue 4, PC brown (6) terminal yellow 3
      {"yellow on blue, 16 colours: bold too", unicodelook(), 0x1E, 11, 4, TermBold},
      // the standard and included lines, white against the selectable ones' light grey
      {"bright white on blue, 16 colours: bold too", unicodelook(), 0x1F, 15, 4, TermBold},
      {"white on blue stays plain", unicodelook(), 0x17, 7, 4, 0},
      {"yellow on blue, 8 colours: bold", eight, 0x1E, 3, 4, TermBold},
      {"blinking", unicodelook(), 0x87, 7, 0, TermBlink},
      {"monochrome highlight", mono, 0x70, 7, 0, TermReverse},
      {"monochrome underline, bright", mono, 0x09, 7, 0, TermUnderline | TermBold},
  };
  for (const auto& c : cases) {
    const TermCell t = termcell(Cell{'A', c.attr}, c.look);
    EXPECT_EQ(t.fg, c.fg) << c.name;
    EXPECT_EQ(t.bg, c.bg) << c.name;
    EXPECT_EQ(t.flags, c.flags) << c.name;
  }
}

}  // namespace
