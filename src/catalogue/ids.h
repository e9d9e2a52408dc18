// Entry ids: their normal form, the lookup by id, and the index that makes a thousand lookups
// cheap for the readers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "catalogue/bigbuf.h"
#include "catalogue/diag.h"

// in normalised to an id padded with blanks to 7 in out[0..6]; out[7] = NUL.
void bldid(const char* in, char* out);
// Index of the entry whose id matches id, or -1. With expected 0 a miss is reported to ctx.
int findopt(const bigbuf& b, const char* id, int expected, ReadCtx* ctx = nullptr);

namespace vqread {

inline constexpr uint64_t blankkey = 0x20202020202020ull;  // seven blanks

// The 7 characters of an id as one number, for comparing and hashing.
uint64_t idkey(const char* id);
// bldid, also giving the id's key.
uint64_t normid(const char* in, char* out);
// An id cut to 7 and padded with blanks to exactly 7; its key, made as normid makes one.
uint64_t setid(char* out, const char* s, size_t len, ReadCtx& ctx);

// The ids of the entries, so that a thousand relations need not each search the whole table:
// for an id of 7 characters the same answer as findopt, the first entry of an id winning.
class IdIndex {
 public:
  void clear() { std::fill(std::begin(at_), std::end(at_), int16_t{-1}); }
  // Entry i, added after every entry before it.
  void add(int i, const char* id) {
    // A shorter id never equals one of 7 characters; findopt never matches a blank one.
    for (int j = 0; j < 7; ++j)
      if (!id[j]) return;
    uint64_t k = idkey(id);
    if (k == blankkey) return;
    size_t h = slot(k);
    while (at_[h] >= 0 && key_[h] != k) h = (h + 1) % size;
    if (at_[h] < 0) {
      at_[h] = static_cast<int16_t>(i);
      key_[h] = k;
    }
  }
  void build(const bigbuf& b) {
    clear();
    int cnt = std::clamp<int>(b.optcnt, 0, maxopt);
    for (int i = 0; i < cnt; ++i) add(i, b.options[i].id);
  }
  int find(uint64_t k) const {
    if (k == blankkey) return -1;
    for (size_t h = slot(k); at_[h] >= 0; h = (h + 1) % size)
      if (key_[h] == k) return at_[h];
    return -1;
  }

 private:
  static constexpr size_t size = 512;  // more than twice maxopt: probes stay short
  static size_t slot(uint64_t k) { return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> 55); }
  int16_t at_[size];
  uint64_t key_[size];
};

}  // namespace vqread
