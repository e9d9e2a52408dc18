// The option selection screen under the price summary panel.
#pragma once

#include "quote/session.h"

// Option selection for style stxr (already chosen): its rules, the summary, the key loop
// until Esc or Backspace. 0.
int procoptions(Quote& q, int stxr);
