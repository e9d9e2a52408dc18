// The customer's copy from the option screen: colour and trim (Alt-T), and the copy itself
// (F8, "Customer's Copy"): saved, printed, made a PDF beside the saved quote and handed to the
// PDF command.
#pragma once

#include <string>

#include "screens/session.h"

// Alt-T: the colour, then the trim, each from the model's note lines in a small list, typed, or
// none; Esc keeps what was chosen before.
void choosecolour(Quote& q);

// The copy of the quote on the chosen style. The quote is saved first when it is not saved as
// it stands (asking for the reference the first time).
void printcopy(Quote& q);
