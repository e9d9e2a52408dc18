// The model's texts on the screen and the printer: information lines, the engine's messages,
// the diagnostic dump.
#pragma once

#include "catalogue/pricesession.h"

class Console;

// One line of the model's information text at the cursor, in the current attribute.
void dispinfoline(Console& con, const PriceSession& ps, int xr, int debug = 0);
// Message 2 or 3 in the message strip. In a namespace because POSIX declares a global
// variable opterr (getopt), which <memory> pulls in.
namespace vq {
void opterr(Console& con, int msgid);
}
// With switch d, Ctrl-F8 and Ctrl-F9 print the model's tables: relations for Ctrl-F8, price
// changes otherwise.
void dbugprint(Console& con, const PriceSession& ps, int key);
