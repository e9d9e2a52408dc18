// Entry point: switches, the curses display, start-up, main loop, shut-down.
#include <cstdio>
#include <string>

#include "screen/console.h"
#include "screen/curses_terminal.h"
#include "shell/app.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  switch (request(argc, argv)) {
    case Request::help:
      std::fputs(usage(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 2;
    case Request::version:
      std::printf("vquote %s\n", verno);
      return std::fflush(stdout) == 0 ? 0 : 2;
    case Request::run:
      break;
  }
  if (const std::string why = CursesTerminal::unusable(); !why.empty()) {
    std::fprintf(stderr, "vquote: %s\n", why.c_str());
    return 2;
  }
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
