// The typed list price of an option or a style, in a small box over the screen.
#pragma once

#include "quote/session.h"

// Alt-P: asks for a new list price and stores it in entry, an option's display prices or a
// style's base prices. The screen under the box comes back.
void chgprice(Quote& q, Typed type, int entry);
