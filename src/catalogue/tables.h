// The price record's tables as far as they really hold: counts, ranges and the owner's lines
// of an entry, so that a malformed record never leads an index outside its table; and the
// money arithmetic the readers and the engine share.
#pragma once

#include <cstdint>
#include <span>

#include "catalogue/bigbuf.h"

// Counts and ranges as far as the tables really hold them: a malformed record never leads
// an index outside its table.
int entrycount(const bigbuf& b);  // optcnt within 0..maxopt
int stylecount(const bigbuf& b);  // stylecnt within 0..entrycount
bool isoption(const bigbuf& b, int x);
bool isstyle(const bigbuf& b, int x);
std::span<const iedata> relsof(const bigbuf& b, int x);
std::span<const pchange> pchsof(const bigbuf& b, int x);

// Money sums and products kept inside 32 bits: an absurd catalogue saturates, never wraps.
int32_t clampmoney(int64_t v);
// Invoice price derived from a typed list price with the entry's costper, read as tenths of a
// percent above tenthsabove: 200 for whole-percent ratios, 100 for a style's own ratio.
int32_t typedcost(int32_t list, int costper, int tenthsabove = 200);
