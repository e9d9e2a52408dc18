// Saved quotes on screen: Alt-W on the option screen keeps the quote in a file of its own;
// Alt-O on the make and model columns lists the saved quotes and reopens one, its choices
// played through the engine as if typed.
#pragma once

#include <string>

#include "store/savedquote.h"
#include "screens/session.h"

// A line typed in the message rows under prompt, starting from offer; "" and cancelled on Esc.
// The rows come back afterwards.
std::string askline(Console& con, const std::string& prompt, int maxlen, bool& cancelled,
                    const std::string& offer = "");

// Alt-W: asks for a reference, the customer's phone and e-mail, and writes the quote being
// built on style stxr; true when it was written. A quote opened or saved before is offered its
// reference, phone and e-mail: the reference kept, the quote is saved as its next version.
bool savequote(Quote& q, int stxr);
// Writes the quote on style stxr as a new saved quote with the next number of the quotes
// folder, asking for the reference, phone and e-mail when ask is set (else keeping those of the
// quote opened, as its next version), and makes it the quote opened. "" when saved; "-" when
// the user cancelled; else why it was not.
std::string storequote(Quote& q, int stxr, bool ask);

// Alt-O: the saved quotes, newest first; Enter reopens one. True when the make screen under
// the list was left (it needs drawing again).
bool openquotes(Quote& q);

// The quote's style chosen and its choices played on the freshly restored record, then its
// option screen until the user leaves it. False, with a message, when its style is no longer
// offered (the style screen follows).
bool reopenstyle(Quote& q, const SavedQuote& sq, const std::string& file);

// The quote as it stands on style stxr, in the saved form (date, reference, phone, e-mail and
// number are the caller's).
SavedQuote currentquote(const Quote& q, int stxr);
