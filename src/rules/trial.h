// The trial behind F4 on the option screen: what selecting one entry alone would change, worked
// out by the engine on a copy of the record. The window that lists it is the screens'.
#pragma once

#include <memory>

#include "rules/rules.h"

// A copy of the record with every option back at its base status and the entry alone selected,
// derived by the engine. The record itself is left as it is. unmet gets the requirement of the
// entry that the trial found not met, if any.
std::unique_ptr<bigbuf> trialselect(const bigbuf& b, int entry, Unmet* unmet = nullptr);
// Whether the trial set option x's status (one line of F4).
bool trialchanged(const bigbuf& trial, int entry, int x);
