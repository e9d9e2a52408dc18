// Text references to text, information lines, the engine's messages and the diagnostic dump.
#pragma once

#include <string>

#include "pricing/session.h"

class Console;

// The text a reference names: pool text for 255 and above, universal text for 1 to 254.
// Never null: "" when it names no text. With debug on, bad references show on con.
const char* datapt(const PriceSession& ps, int xr, Console* con = nullptr, int debug = 0);
// One line of the model's information text at the cursor, in the current attribute.
void dispinfoline(Console& con, const PriceSession& ps, int xr, int debug = 0);
// Message 2 or 3 in the message strip. In a namespace because POSIX declares a global
// variable opterr (getopt), which <memory> pulls in.
namespace vq {
void opterr(Console& con, int msgid);
}
// The entries in the dump's line formats, each followed by its relation lines and/or its
// price-change lines.
std::string dumptables(const PriceSession& ps, const bigbuf& b, bool relations, bool pchanges,
                       Console* con = nullptr, int debug = 0);
// With switch d, Ctrl-F8 and Ctrl-F9 print the model's tables: relations for Ctrl-F8, price
// changes otherwise.
void dbugprint(Console& con, const PriceSession& ps, int key);
