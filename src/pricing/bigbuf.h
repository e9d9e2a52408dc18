// The price tables of one model: entries, relation entries, price-change entries.
// Money is kept at 32 bits throughout, so no price read from a file ever wraps.
#pragma once

#include <cstdint>

inline constexpr int maxopt = 200;   // styles, options and captions together
inline constexpr int maxie = 1000;   // relation entries
inline constexpr int maxpc = 130;    // price-change entries
inline constexpr uint8_t noentry = 254;

struct option {
  int16_t ref = 0;        // entry number (index + 1)
  char id[8] = {};        // padded with blanks to 7, NUL-ended
  int16_t descriptxr = 0; // text reference
  int32_t cost = 0;
  int32_t list = 0;
  int32_t discost = 0;
  int32_t dislist = 0;
  char stat = 0;
  char orgstat = 0;
  int16_t refline = 0;
  int16_t costper = 0;
  int16_t iexr = 0;
  int16_t iecnt = 0;
  int16_t prxr = 0;
  int16_t prcnt = 0;
  char aprox = ' ';
  // A style's costper is its own invoice-to-list ratio, always in tenths of a percent (not the
  // record's percent). Fits the record's padding, so the record keeps its size.
  char ownratio = 0;
};

struct iedata {
  char type = 0;
  uint8_t ref = noentry;
};

struct pchange {
  char type = 0;
  uint8_t ref = noentry;
  int32_t ocost = 0;
  int32_t olist = 0;
  uint8_t ref1 = noentry;
  uint8_t ref2 = noentry;
};

struct bigbuf {
  int16_t stylecnt = 0;
  int16_t optcnt = 0;
  int16_t linecnt = 0;
  int16_t percent = 0;
  int32_t orgshcost = 0, orgshlist = 0;
  int32_t shcost = 0, shlist = 0;
  int16_t headerxr = 0;
  int16_t iecnt = 0;
  int16_t pccnt = 0;
  option options[maxopt];
  iedata ie[maxie];
  pchange pchg[maxpc];
  int16_t selstyxr = 0;
  int16_t seloptxr = 0;
  int32_t optcost = 0;
  int32_t optlist = 0;
};
