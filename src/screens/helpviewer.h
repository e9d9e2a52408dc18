// The ten-line help window over the option screen: the help file (F1) or, with p900, the
// saved text (F10); over the deal screen, its keys.
#pragma once

#include <string>
#include <vector>

#include "screens/session.h"

// F1: help on the options; F10 (keyid) the saved text instead.
void opthelp(Quote& q, int keyid);
// The same window over lines of the program's own, 55 characters each at most.
void texthelp(Console& con, const std::vector<std::string>& lines);
