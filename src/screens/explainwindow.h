// "?" on the option and style screens: a window that says in words why the highlighted entry
// has its status and its price, what its key would change on the quote as it stands, and
// where the price file gives each of these (the text: rules/explain.h).
#pragma once

#include <string>
#include <vector>

#include "screens/session.h"

// The window over rows 10-23 until Esc or Backspace; the cells under it come back as they
// were. Works for an option and, for its prices, for a style. 0.
int explain(Quote& q, int entry);

// The window's text, one string of at most 74 characters per line.
std::vector<std::string> explaintext(Quote& q, int entry);

// The first line of the author's status part ("Status E: not available for this style"), for
// the search's word on why an entry was not listed.
std::string statusline(Quote& q, int entry);
