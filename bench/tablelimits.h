// Records at the table limits, shared by the benchmarks.
#pragma once

#include <string>

#include "catalogue/bigbuf.h"
#include "catalogue/pricesession.h"

// A price block with every table at its limit: 200 entries, 1000 relation entries, 130 price
// changes and a full text pool (bench_load.cpp).
std::string limitblock();
// A loaded record at the limits: 4 styles and 196 options, every other one selected, each with
// ten relations on its neighbours, 130 price changes (bench_rules.cpp).
void limitrules(bigbuf& b);
// limitrules in the working record of a session, with a description for every entry
// (bench_optscreen.cpp).
void limitsession(PriceSession& ps);
