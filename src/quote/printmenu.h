// F8 on the option screen: the print menu and the printed quote.
#pragma once

#include "quote/session.h"

// Shows the menu, prints the chosen quote, gives the screen back. 0.
int printprice(Quote& q);
