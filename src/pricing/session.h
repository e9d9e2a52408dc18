// What a pricing session owns: universal texts, the text pool, the information table and
// the two price records (working `base`, as-loaded `base2`).
#pragma once

#include <memory>
#include <utility>

#include "pricing/bigbuf.h"

inline constexpr int univsize = 4000;
inline constexpr int poolsize = 6000;
inline constexpr int maxinfo = 120;

struct PriceSession {
  char univdata[univsize] = {};
  int univpt[256] = {};  // offset + 1 of universal text n in univdata; 0 = not loaded
  int univused = 0;      // characters used in univdata
  bool univdataflg = false;

  char stringpt[poolsize] = {};
  int stringxr = 256;
  int16_t infoxrtbl[maxinfo] = {};

  std::unique_ptr<bigbuf> base = std::make_unique<bigbuf>();
  std::unique_ptr<bigbuf> base2 = std::make_unique<bigbuf>();

  void swapbases() { std::swap(base, base2); }
  const char* univtext(int n) const {
    return n >= 0 && n < 256 && univpt[n] ? univdata + univpt[n] - 1 : nullptr;
  }
};
