// Text references to text, the engine's message texts and the diagnostic dump's text.
#pragma once

#include <string>

#include "catalogue/pricesession.h"

class Console;

// The text a reference names: pool text for 255 and above, universal text for 1 to 254.
// Never null: "" when it names no text. With debug on, bad references show on con.
const char* datapt(const PriceSession& ps, int xr, Console* con = nullptr, int debug = 0);
// The text of message 2 or 3 of the engine and the price reader (opterr); null for others.
const char* opterrtext(int msgid);
// The entries in the dump's line formats, each followed by its relation lines and/or its
// price-change lines.
std::string dumptables(const PriceSession& ps, const bigbuf& b, bool relations, bool pchanges,
                       Console* con = nullptr, int debug = 0);
