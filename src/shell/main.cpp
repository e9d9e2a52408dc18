// Entry point: switches, the curses display, start-up, main loop, shut-down.
#include "screen/console.h"
#include "screen/curses_terminal.h"
#include "shell/app.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  Switches sw;
  parseswitches(sw, argc, argv);
  {
    CursesTerminal term(sw.fscreen == 0);
    Console con(term);
    App app{con, sw, {}, {}, 0};
    startup(app, sw.fscreen == 0 || sw.mono ? 7 : term.videomode());
    mainloop(app);
    shutdown(app);
  }  // the terminal is given back here, after the last frame
  return 0;
}
