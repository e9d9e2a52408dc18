// The reader of a model's price block, in its two passes.
// Everything they skip, cut or cannot resolve goes to ReadCtx::sink.
#pragma once

#include <string>

#include "pricing/diag.h"
#include "pricing/makelist.h"
#include "pricing/session.h"
#include "screen/textfile.h"

// Invoice-to-list ratio: tenths of a percent (high 0) or a whole percent (high 1).
int16_t percent(const bigbuf& b, int high, long long cost, long long list);

// First pass: information lines, header, settings, styles, options and captions into *ps.base.
// fp holds the block from byte pricefp; aprox is the model's estimate mark.
int pass1(PriceSession& ps, TextFile& fp, long pricefp, char aprox, ReadCtx& ctx);
// Second pass: relation and price-change lines, from ps.stylefpt.
int pass2(PriceSession& ps, TextFile& fp, ReadCtx& ctx);
// Both passes into *ps.base (no exchange).
int loadblock(PriceSession& ps, TextFile& fp, long pricefp, char aprox, ReadCtx& ctx);

// Loads model modelxr as the program does: its own file stylefilepfx + lstname + "S", or the
// make file at pricefp; both passes into base, then base and base2 exchange, so base2 holds the
// model as loaded. -1 when no file could be opened or modelxr is out of range: nothing changed
// (the caller shows "NO INFORMATION FOR THIS MODEL").
int loadmodel(PriceSession& ps, MakeTables& mk, int modelxr, const std::string& stylefilepfx,
              ReadCtx& ctx);
// The name of a model's own price file.
std::string stylefilename(const std::string& stylefilepfx, const char* lstname);

// One style line (changed in place) into the next style entry: 0 added, 1 ignored.
int bldsentry(PriceSession& ps, char* inbuf, char aprox, ReadCtx& ctx);
// One option line (changed in place; room for 100 characters): the new optcnt, 0 when ignored.
int bldoentry(PriceSession& ps, char* inbuf, ReadCtx& ctx);
// Universal-option shorthand "#n;status;[cost;[list;]]" rewritten in place (room for room
// characters): 0 rewritten, 1, 2 or 3 ignored.
int bldoptline(char* line, size_t room = 100);
// in normalised to an id padded with blanks to 7 in out[0..6]; out[7] = NUL.
int bldid(const char* in, char* out);
// Index of the entry whose id matches id, or -1. With expected 0 a miss is reported to ctx.
int findopt(const bigbuf& b, const char* id, int expected, ReadCtx* ctx = nullptr);

// Every table index, count and text reference of the loaded model lies within its table.
// Empty when so, else what is wrong (tests and fuzzing).
std::string tablefault(const PriceSession& ps, const bigbuf& b);
