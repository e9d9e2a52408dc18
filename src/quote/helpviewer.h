// The ten-line help window over the option screen: the help file (F1) or, with p900, the
// saved text (F10).
#pragma once

#include "quote/session.h"

// keyid F10 selects the saved text, anything else the help file. 0.
int opthelp(Quote& q, int keyid);
