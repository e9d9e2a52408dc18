// The dealers of one make in one typed state.
#pragma once

#include "catalogue/config.h"
#include "platform/console.h"

// Shows the dealer file's heading, asks for a state code and lists the make's dealers there,
// eleven to a screen (Esc at a page's key ends the listing); bad record lines are told once,
// with their number. The screen is left as it was found. 0.
int listdlr(Console& con, const Config& cfg, const char* make);

// Ends the field starting at `field` at its ';' and returns the start of the next one (past
// one blank after the ';'). Without a ';': "Invalid Dealer file information." and nullptr.
char* getdlrfld(Console& con, char* field);
