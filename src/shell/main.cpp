// Entry point: switches, the catalogue folder, the curses display, start-up, main loop, shut-down.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/curses_terminal.h"
#include "shell/app.h"
#include "shell/pdfmodule.h"
#include "shell/places.h"
#include "shell/startup.h"

namespace {

// The folder the program was started in, then into the catalogue folder, where every data file
// name is relative. False, with a message, when the catalogue cannot be reached.
bool entercatalogue(const Place& where, std::string& startdir) {
  std::string dir = where.dir;
  if (where.demo) {
    dir = demodir();
    if (dir.empty()) {
      std::fputs("vquote: the demo catalogue is not installed beside the program\n", stderr);
      return false;
    }
  }
  char buf[4096];
  if (::getcwd(buf, sizeof buf)) {
    startdir = buf;
  } else if (!dir.empty()) {
    // Output would then land in the catalogue folder, which may be read-only or shared.
    std::fprintf(stderr, "vquote: cannot tell the current folder: %s\n", std::strerror(errno));
    return false;
  }
  if (!dir.empty() && ::chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "vquote: cannot enter folder %s: %s\n", dir.c_str(), std::strerror(errno));
    return false;
  }
  // When the catalogue is the start folder, output names stay as written, and messages name
  // them as the user knows them.
  if (::getcwd(buf, sizeof buf) && startdir == buf) startdir.clear();
  return true;
}

}  // namespace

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
  const Place where = catalogueplace(argc, argv);
  if (!where.error.empty()) {
    std::fprintf(stderr, "vquote: %s\n", where.error.c_str());
    std::fputs(usage(), stderr);
    return 2;
  }
  std::string startdir;
  if (!entercatalogue(where, startdir)) return 2;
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
    app.startdir = startdir;
    PdfModule pdf;
    app.quote.copy = {[&pdf](const CustomerCopy& c, bool a4, std::string& out) { return pdf.make(c, a4, out); },
                      startdir};
    startup(app, sw.fscreen == 0 || sw.mono ? 7 : term.videomode());
    mainloop(app);
    shutdown(app);
  }  // the terminal is given back here, after the last frame
  return 0;
}
