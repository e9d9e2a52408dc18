// The price tables of a loaded model as text, in the line formats of the diagnostic dump.
#pragma once

#include <string>

#include "pricing/session.h"

// Every entry, styles included, with base prices; after each entry its relation lines (when
// relations) and then its price-change lines (when pchanges). No closing form feed.
std::string dumpentries(const PriceSession& ps, const bigbuf& b, bool relations, bool pchanges);
