// F8 on the option screen: the print menu and the printed quote.
#pragma once

#include "screens/session.h"
#include "platform/screen.h"

// F8: the print menu; prints the chosen quote, gives the screen back.
void printprice(Quote& q);
// One line of the print menu: item `line` (1 to 5), highlighted or plain.
void priceline(Screen& s, bool hl, int line);
