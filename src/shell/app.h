// What the program keeps for the whole run: switches, configuration, display and printer.
#pragma once

#include <string>

#include "platform/console.h"
#include "platform/printer.h"
#include "catalogue/config.h"
#include "screens/switches.h"
#include "screens/session.h"

// Handed by reference to every screen that needs more than the console.
struct App {
  Console& con;
  Switches sw;
  Config cfg;
  Printer prn;
  int opt = 0;  // highlighted main-menu entry; kept for the whole run
  QuoteMemory quote = {};
  // Absolute folder the program was started in; output names resolve against it, not the
  // catalogue folder. Empty: names stay as written.
  std::string startdir = {};  // where output goes when the catalogue is elsewhere; "" when it is here
};
