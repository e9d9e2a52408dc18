// The typed list price of an option or a style, in a small box over the screen.
#pragma once

#include "quote/session.h"

// Alt-P: asks for a new list price and stores it in entry: type 'O' an option's display prices,
// 'S' a style's base prices. The screen under the box comes back. 0.
int chgprice(Quote& q, int type, int entry);
