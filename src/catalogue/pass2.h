// The second pass over a model's price block: the relation and price-change lines under each
// entry the first pass made, into the record's tables. Its reports go to ReadCtx::sink.
#pragma once

#include "catalogue/diag.h"
#include "catalogue/pricesession.h"
#include "platform/textfile.h"

// Reads the block again from ps.stylefpt: every entry's relations (with "u" resolved and
// repeats voided) and price changes into *ps.base.
void pass2(PriceSession& ps, TextFile& fp, ReadCtx& ctx);
