// The ten-line help window over the option screen: the help file (F1) or, with p900, the
// saved text (F10).
#pragma once

#include "screens/session.h"

// F1: help on the options; F10 (keyid) the saved text instead.
void opthelp(Quote& q, int keyid);
