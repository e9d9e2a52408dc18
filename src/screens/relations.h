// The option relation windows over the option list: what includes an option (F5), what
// selecting it would change (F4), what it requires (F6 and a failed requirement).
#pragma once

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

// One line of F4: the status the trial (rules/trial.h) set on option x.
std::string trialline(Quote& q, const bigbuf& trial, int x);
