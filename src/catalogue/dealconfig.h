// The deal screen's defaults from the configuration's "X" lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "deal/deal.h"

// "X;setting;value...;": one default of the deal screen. A value that does not read leaves the
// setting as it was; it is never taken as 0. add hears what the line drops or cuts.
void applydeal(DealSetup& d, std::string_view line, const std::function<void(const std::string&)>& add);
