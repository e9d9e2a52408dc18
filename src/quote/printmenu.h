// F8 on the option screen: the print menu and the printed quote.
#pragma once

#include "quote/session.h"
#include "screen/screen.h"

// Shows the menu, prints the chosen quote, gives the screen back. 0.
int printprice(Quote& q);
// Menu item `line` (1 to 4), highlighted when mode is 1. 0.
int priceline(Screen& s, int mode, int line);
