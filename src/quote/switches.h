// The command-line switches, read once at start-up and handed to what needs them.
#pragma once

struct Switches {
  int debug = 0;
  int fscreen = 1;
  int mono = 0;
  int meminfo = 0;
  char Quit = 1;
};
