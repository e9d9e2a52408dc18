// Full-screen text file viewer with scrolling and printing.
#pragma once

#include "screen/textfile.h"
#include "screen/console.h"

// Shows fp (from its start) until Esc or Backspace; the screen is left as it was found.
// With meminfo (switch s) the free stack is shown first.
int dispfile(Console& con, TextFile& fp, int meminfo = 0);
// Free bytes between the caller's frame and the low end of the process stack.
long stackleft();
