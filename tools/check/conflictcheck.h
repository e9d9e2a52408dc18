// Two options the user can have on the quote at once that act on one option in conflict: one
// includes or selects it where the other rules it out, or both give it a package price. The
// engine settles each the same way whatever the order of the lines; the author decides.
#pragma once

#include <vector>

#include "catalogue/pricesession.h"
#include "sink.h"

// One style as the checker finds it: what the user may have selected there (added, or selected
// from the file) and every entry's status as the style starts.
struct StyleReach {
  std::vector<char> selectable;
  std::vector<char> stat;
};

// Reports each conflicting pair once, on the first style where both can be selected, with both
// lines.
void checkconflicts(const PriceSession& ps, const bigbuf& b, const std::vector<StyleReach>& styles, CheckSink& sink);
