// Saved quotes on screen: Alt-W on the option screen keeps the quote in a file of its own;
// Alt-O on the make and model columns lists the saved quotes and reopens one, its choices
// played through the engine as if typed.
#pragma once

#include <string>

#include "pricing/savedquote.h"
#include "quote/session.h"

// Alt-W: asks for a reference and writes the quote being built on style stxr; true when it
// was written. A quote opened or saved before is offered its reference: kept, the quote is
// saved as its next version.
bool savequote(Quote& q, int stxr);

// Alt-O: the saved quotes, newest first; Enter reopens one. True when the make screen under
// the list was left (it needs drawing again).
bool openquotes(Quote& q);

// The quote's style chosen and its choices played on the freshly restored record, then its
// option screen until the user leaves it. False, with a message, when its style is no longer
// offered (the style screen follows).
bool reopenstyle(Quote& q, const SavedQuote& sq, const std::string& file);

// The quote as it stands on style stxr, in the saved form (date is the caller's).
SavedQuote currentquote(const Quote& q, int stxr);
