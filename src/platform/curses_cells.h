// A code page 437 cell with its PC attribute as the terminal is to show it.
#pragma once

#include "platform/curses_caps.h"
#include "platform/screen.h"
#include "platform/termwriter.h"

TermCell termcell(const Cell& cell, const TermLook& look);
