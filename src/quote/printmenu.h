// F8 on the option screen: the print menu and the printed quote.
#pragma once

#include "quote/session.h"
#include "screen/screen.h"

// F8: the print menu; prints the chosen quote, gives the screen back. 0.
int printprice(Quote& q);
// One line of the print menu: item `line` (1 to 4), highlighted when mode is 1. 0.
int priceline(Screen& s, int mode, int line);
