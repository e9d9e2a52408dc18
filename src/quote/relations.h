// The option relation windows over the option list: what includes an option (F5), what
// selecting it would change (F4), what it requires (F6 and a failed requirement).
#pragma once

#include "quote/session.h"

int dispincinfo(Quote& q, int entry);
int dispinclopt(Quote& q, int entry);
// Returns at once while q.ui.dispreqopt is 0.
int dispoptreq(Quote& q, int entry);
