// The model's colour and trim lines, for the customer's copy's choice of colour and trim (Alt-T).
#pragma once

#include <string>
#include <vector>

#include "catalogue/pricesession.h"

// The model's colour lines, or its trim lines: its note lines ("c" lines) under a caption that
// names them ("Paint colours", "Exterior color"; "Interior trim", "Upholstery", in any case),
// trimmed, the empty ones left out. A note under another caption ("Solid paint colours at no
// extra charge" under "Appearance and protection") is none.
std::vector<std::string> notelines(const PriceSession& ps, const bigbuf& b, bool colour);
