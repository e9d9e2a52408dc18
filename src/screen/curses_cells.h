// A code page 437 cell with its PC attribute as the terminal is to show it.
#pragma once

#include "screen/curses_caps.h"
#include "screen/screen.h"
#include "screen/termwriter.h"

TermCell termcell(const Cell& cell, const TermLook& look);
