// The dealers of one make in one typed state.
#pragma once

#include "pricing/config.h"
#include "screen/console.h"

// Shows the dealer file's heading, asks for a state code and lists the make's dealers there;
// the screen is left as it was found. 0.
int listdlr(Console& con, const Config& cfg, const char* make);
