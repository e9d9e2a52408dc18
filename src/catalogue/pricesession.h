// What a pricing session owns: universal texts, the text pool, the information table and
// the two price records (working `base`, as-loaded `base2`), and what the readers keep between
// the two passes over a model's price block.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/bigbuf.h"

inline constexpr int univsize = 4000;
inline constexpr int poolsize = 6000;
inline constexpr int maxinfo = 120;  // 119 lines and the end mark
inline constexpr int maxuniv = 253;  // universal texts 1 to 253
inline constexpr int poolstart = 256;
// A reference to pool offset 255, which never holds a text: an empty text that is not "none".
inline constexpr int16_t emptytext = 255;

struct PriceSession {
  char univdata[univsize] = {};
  int univpt[256] = {};      // offset + 1 of universal text n in univdata; 0 = not loaded
  int univused = 0;          // characters used in univdata
  bool univdataflg = false;  // the universal texts are loaded

  char stringpt[poolsize] = {};     // the model's texts: header at 1, the rest from poolstart
  int stringxr = poolstart;         // next free offset in stringpt
  int16_t infoxrtbl[maxinfo] = {};  // text references of the information lines; 0 ends them

  std::unique_ptr<bigbuf> base = std::make_unique<bigbuf>();   // the working record
  std::unique_ptr<bigbuf> base2 = std::make_unique<bigbuf>();  // the model as loaded

  // Kept by the first pass for the second.
  char costplus = 0;              // ">+" seen: odd invoice prices below list are rounded up
  long stylefpt = 0;              // where the last information line begins; the second pass starts there
  bool stylefptinfo = false;      // an information line stands at stylefpt (not an entry's)
  long entryfpt[maxopt] = {};     // where the line that made each entry begins
  std::vector<long> fullskipfpt;  // entry lines dropped because options was full
  long percentfpt = -1;           // where the last "%" line begins; -1: none
  // Where the second pass read each relation entry (an inherited one: its "u" line) and each
  // price-change entry, and the file of the block, so a window can name their lines.
  long iefpt[maxie] = {};
  long pcfpt[maxpc] = {};
  std::string srcfile;

  void swapbases() { std::swap(base, base2); }
  const char* univtext(int n) const {
    return n >= 0 && n < 256 && univpt[n] ? univdata + univpt[n] - 1 : nullptr;
  }
  // The pool text at offset xr, or nullptr when xr is outside the pool or its text does not
  // end inside it.
  const char* pooltext(int xr) const {
    if (xr < 0 || xr >= poolsize || !std::memchr(stringpt + xr, 0, static_cast<size_t>(poolsize - xr))) return nullptr;
    return stringpt + xr;
  }
};
