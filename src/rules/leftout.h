// What a switch of style leaves out: the choices that put an entry on the vehicle which the new
// style cannot have, and what they brought with them, named for the message rows.
#pragma once

#include <string>
#include <vector>

#include "catalogue/pricesession.h"
#include "rules/enginescript.h"

// What the choices (acts) put on the vehicle on the style left (was) that the new one (now) has
// not: the choices, then what they brought with them (not what that style had as standard
// anyway, played on ps.base2, the model as loaded). Named whole where the two message rows hold
// it, else by code; "" when nothing was lost.
std::string leftout(const PriceSession& ps, const bigbuf& was, const bigbuf& now, const std::vector<Action>& acts);
