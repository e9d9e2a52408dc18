// Full-screen text file viewer with scrolling and printing.
#pragma once

#include "screen/textfile.h"
#include "shell/app.h"

// Shows fp (from its start) until Esc or Backspace; the screen is left as it was found.
int dispfile(App& app, TextFile& fp);
