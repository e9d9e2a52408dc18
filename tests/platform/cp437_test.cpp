// Code page 437 on the terminal: glyphs, the line-drawing fallback, colours and monochrome.
#include "platform/cp437.h"

#include <gtest/gtest.h>

TEST(Cp437, EveryByteHasAGlyphThatMapsBack) {
  for (int c = 1; c < 256; ++c) {
    const char32_t u = cp437unicode(static_cast<uint8_t>(c));
    ASSERT_NE(u, 0u) << c;
    EXPECT_EQ(unicodecp437(u), c) << c;
    EXPECT_GE(cp437ascii(static_cast<uint8_t>(c)), ' ') << c;
    EXPECT_LT(cp437ascii(static_cast<uint8_t>(c)), 0x7F) << c;
  }
  EXPECT_EQ(cp437unicode(0xC9), U'╔');
  EXPECT_EQ(cp437unicode(0xCD), U'═');
  EXPECT_EQ(cp437unicode(0x82), U'é');
  EXPECT_EQ(cp437unicode(0), U' ');
  EXPECT_EQ(unicodecp437(U'€'), -1);
}

TEST(Cp437, EveryFrameCharacterOfTheFiveBoxStylesHasALineDrawingLetter) {
  const uint8_t frames[] = {0xC9, 0xBB, 0xC8, 0xBC, 0xBA, 0xCD, 0xDA, 0xBF, 0xC0, 0xD9, 0xB3,
                            0xC4, 0xDB, 0xD5, 0xB8, 0xD4, 0xBE, 0xD6, 0xB7, 0xD3, 0xBD};
  // Zero means there is no line-drawing letter, so a zero here would leave a gap in a frame.
  // Double and mixed corners have to share the letters of the single ones.
  for (uint8_t c : frames) EXPECT_NE(cp437acs(c), 0) << int(c);
  EXPECT_EQ(cp437acs(0xC9), 'l');
  EXPECT_EQ(cp437acs(0xBC), 'j');
  EXPECT_EQ(cp437acs(0xCD), 'q');
  EXPECT_EQ(cp437acs(0xBA), 'x');
  EXPECT_EQ(cp437acs('A'), 0);
}

TEST(Cp437, PcColoursBecomeTerminalColours) {
  // PC blue 1 / red 4 are terminal blue 4 / red 1; green and the grey/white stay.
  EXPECT_EQ(termattr(0x1F), (TermAttr{7, 4, true, false}));
  // The high nibble 4 is a red background, terminal 1; the low nibble 0xA is green 2 plus
  // intensity, so bold.
  EXPECT_EQ(termattr(0x4A), (TermAttr{2, 1, true, false}));
  EXPECT_EQ(termattr(0x13), (TermAttr{6, 4, false, false}));
  EXPECT_EQ(termattr(0x70), (TermAttr{0, 7, false, false}));
  // Bit 7 is blink and not part of the background, which is therefore 0. The low nibble 0xE is
  // colour 6 plus intensity, and 6 becomes terminal 3.
  EXPECT_EQ(termattr(0x8E), (TermAttr{3, 0, true, true}));
}

TEST(Cp437, MonochromeShowsReverseBoldUnderline) {
  EXPECT_EQ(monoattr(0x07), (MonoAttr{false, false, false, false}));
  EXPECT_EQ(monoattr(0x70), (MonoAttr{true, false, false, false}));
  EXPECT_EQ(monoattr(0x0F), (MonoAttr{false, true, false, false}));
  // Foreground 1 shows as an underline when there is no colour to tell it apart.
  EXPECT_EQ(monoattr(0x01), (MonoAttr{false, false, true, false}));
  EXPECT_EQ(monoattr(0x87), (MonoAttr{false, false, false, true}));
}
