// What the program keeps for the whole run: switches, configuration, display and printer.
#pragma once

#include "screen/console.h"
#include "screen/printer.h"
#include "shell/config.h"

struct Switches {
  int debug = 0;
  int fscreen = 1;
  int mono = 0;
  int meminfo = 0;
  char Quit = 1;
  char ListDealer = 0;
};

// Handed by reference to every screen that needs more than the console.
struct App {
  Console& con;
  Switches sw;
  Config cfg;
  Printer prn;
  int opt = 0;  // highlighted main-menu entry; kept for the whole run
};
