// The command-line switches, read once at start-up and handed to what needs them.
#pragma once

// Each is set by its letter, in either case (parseswitches in src/shell/startup.cpp).
struct Switches {
  int debug = 0;    // d: extra messages while loading prices, the Ctrl-F8/F9 table dumps
  int fscreen = 1;  // 0 with b: monochrome attributes, the terminal's own line-drawing set
  int mono = 0;     // m: monochrome attributes on a colour terminal
  int meminfo = 0;  // s: record size, free stack and table usage shown
  char Quit = 1;    // 0 with q: the menu's quit entry shows the logo again; Ctrl-F10 still ends
};
