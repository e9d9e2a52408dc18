// The first pass over a model's price block: information lines, header, settings, styles,
// options and captions. Everything it skips, cuts or cannot resolve goes to ReadCtx::sink.
#pragma once

#include "catalogue/diag.h"
#include "catalogue/pricesession.h"
#include "platform/textfile.h"

// Invoice-to-list ratio: tenths of a percent (high 0) or a whole percent (high 1).
int16_t percent(const bigbuf& b, int high, long long cost, long long list);

// Reads the block from byte pricefp of fp into *ps.base: the information table, the header
// and the model's entries, for the second pass to give them their relations. aprox is the
// model's estimate mark from the make file.
void pass1(PriceSession& ps, TextFile& fp, long pricefp, char aprox, ReadCtx& ctx);

// One style line (changed in place) into the next style entry: 0 added, 1 ignored.
int bldsentry(PriceSession& ps, char* inbuf, char aprox, ReadCtx& ctx);
// One option line (changed in place; room for 100 characters): the new optcnt, 0 when ignored.
int bldoentry(PriceSession& ps, char* inbuf, ReadCtx& ctx);
// Universal-option shorthand "#n;status;[cost;[list;]]" rewritten in place (room for room
// characters): 0 rewritten, 1, 2 or 3 ignored.
int bldoptline(char* line, size_t room = 100);

namespace vqread {
// cost / list in tenths of a percent, rounded up from a remainder of 3; list is not 0.
long long ratio(long long cost, long long list);
}  // namespace vqread
