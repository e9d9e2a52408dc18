// What the terminal can do, read from its terminfo description: the control strings the
// writer speaks, colours, the line-drawing set, and the bytes that take and give back the
// terminal. The only file that includes curses.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/termwriter.h"

// Loads the description of $TERM for standard output, sizes ignored (they are read from the
// kernel). Touches nothing on the terminal. False when there is none.
bool loadterminfo();
void unloadterminfo();
// Why the loaded terminal cannot be used (it cannot address the cursor), or "".
std::string terminfolacks(const std::string& name);

struct TermLook {
  bool compat = false;     // frames from the terminal's own line-drawing set, for no Unicode
  bool colour = false;     // ANSI colours: at least 8 and the strings to set them
  bool bright16 = false;   // ... and 16, so high intensity need not be bold
  bool utf8 = false;       // the locale's character type is UTF-8
  bool acsbroken = false;  // the line-drawing set fails in this locale
  // Line-drawing letter ('l', 'q', ...) to the byte that draws it in the terminal's set, 0
  // where the terminal lacks it (or has no set at all).
  char acs[128] = {};
};

struct TermInfo {
  TermLook look;
  TermCaps caps;        // for the writer
  bool canhide = true;  // the terminal can hide its cursor
  std::string clear, civis, cnorm, bellstr;
  TermCaps::Str2 cup, csr;  // the writer's own copies go with it
  // Sent once the modes are set: the alternate screen, and the modes curses would reset
  // (insert off, auto margins on, default colours), then `keysin`.
  std::string start;
  // The keys as the description names them: the keypad in transmit mode, and where there is
  // a Meta key, Meta sent as Esc before the key (its setting of before kept, for `keysout`).
  std::string keysin, keysout;
  std::string smcup;  // takes the terminal again after a stop
  // The description's key sequences, each with the key it is.
  std::vector<std::pair<std::string, int>> keys;
};

// After loadterminfo(), in the locale that will be used.
TermInfo readterminfo(bool compat);

// Leaves plain attributes, the keys as they were, the cursor shown and the shell's screen;
// a terminal without a screen of its own for the program is cleared.
std::string restorebytes(const TermInfo& ti);
