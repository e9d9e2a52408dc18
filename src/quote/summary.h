// The price summary panel over rows 0-7 of the option screen.
#pragma once

#include "quote/session.h"

// The figures over the option list after every change: recomputes the totals and shows them. act 'A' draws the whole panel;
// any other act rewrites only the figures. stxr is the chosen style. 1.
int procopthead(Quote& q, char act, int stxr);
