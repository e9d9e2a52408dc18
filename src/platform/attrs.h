// The thirteen colour attribute roles, chosen once at start-up.
#pragma once

struct Attrs {
  unsigned logoatr = 0x70;
  unsigned fileatr = 0x07;
  unsigned backatr = 0x07;
  unsigned selectboxatr = 0x70;
  unsigned selectatr = 0x70;
  unsigned msgatr = 0x70;
  unsigned sumfixatr = 0x70;
  unsigned sumvaratr = 0x07;
  unsigned optfixatr = 0x70;
  unsigned optselatr = 0x07;
  unsigned optincatr = 0x0F;
  unsigned optspecatr = 0x07;
  unsigned dataatr = 0x07;
};

// The built-in colour scheme, in the order of the fields above.
inline constexpr const char* colscr = "71 70 07 17 47 4A 50 4F 30 17 1F 01 13";

// Monochrome defaults, replaced by the colour scheme in video modes 3, 4, 13, 14 and 16.
Attrs chooseattrs(int videomode);
