// The consistency of a loaded model's tables, for tests, fuzzing and the checker.
#pragma once

#include <string>

#include "catalogue/pricesession.h"

// Every table index, count and text reference of the loaded model lies within its table.
// Empty when so, else what is wrong.
std::string tablefault(const PriceSession& ps, const bigbuf& b);
