// Loading one model for quoting: its price block, from its own file or from the make file.
#pragma once

#include <string>

#include "catalogue/diag.h"
#include "catalogue/makelist.h"
#include "catalogue/pricesession.h"
#include "platform/textfile.h"

// Both passes into *ps.base (no exchange).
void loadblock(PriceSession& ps, TextFile& fp, long pricefp, char aprox, ReadCtx& ctx);

// Loads model modelxr as the program does: its own file stylefilepfx + lstname + "S", or the
// make file at pricefp; both passes into base, then base and base2 exchange, so base2 holds the
// model as loaded. -1 when no file could be opened or modelxr is out of range: nothing changed
// (the caller shows "NO INFORMATION FOR THIS MODEL").
int loadmodel(PriceSession& ps, MakeTables& mk, int modelxr, const std::string& stylefilepfx,
              ReadCtx& ctx);
// The name of a model's own price file.
std::string stylefilename(const std::string& stylefilepfx, const char* lstname);
