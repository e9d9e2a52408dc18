// The option relation windows over the option list: what includes an option (F5), what
// selecting it would change (F4), what it requires (F6 and a failed requirement).
#pragma once

#include <memory>
#include <string>

#include "screens/session.h"

// F5: the options that include or select the entry.
void dispincinfo(Quote& q, int entry);
// F4: what selecting the entry would change, tried on a copy of the record; when the trial
// cannot keep it, the requirement not met, in F6's words.
void dispinclopt(Quote& q, int entry);
// F6, and under a requirement error: what the entry requires, among the options available.
// Returns at once while q.ui.dispreqopt is 0.
void dispoptreq(Quote& q, int entry);

// The trial behind F4: a copy of the record with every option back at its base status and the
// entry alone selected, derived by the engine. The record itself is left as it is. unmet gets
// the requirement of the entry that the trial found not met, if any.
std::unique_ptr<bigbuf> trialselect(const bigbuf& b, int entry, Unmet* unmet = nullptr);
// Whether the trial set option x's status (one line of F4), and that line.
bool trialchanged(const bigbuf& trial, int entry, int x);
std::string trialline(Quote& q, const bigbuf& trial, int x);
