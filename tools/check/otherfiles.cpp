#include "otherfiles.h"

#include <sys/stat.h>

#include <cstring>

#include "files.h"
#include "catalogue/desk.h"
#include "platform/printer.h"
#include "platform/textfile.h"

namespace {

// A file the program opens when the user asks for it: why it will not, and what the user sees.
bool canopen(const std::string& name, const std::string& what, const std::string& then, CheckSink& sink,
             std::set<std::string>& files) {
  if (TextFile f; f.open(name)) {
    checkfile(name, sink, files);
    return true;
  }
  const std::string why = whynot(name);
  sink.add(name, 0, "cannot open the " + what + (why.empty() ? "" : " (" + why + ")") + ": " + then);
  return false;
}

// Heading lines start with a blank; the first line that does not is dropped; every later line
// is a record of eight fields, each ended by ';'.
void checkdealers(const std::string& name, CheckSink& sink) {
  TextFile f;
  if (!f.open(name)) return;
  char buf[200];
  int line = 0;
  bool heading = true, dropped = false, midline = false;
  while (f.fgetl(buf, sizeof buf)) {
    const size_t len = std::strlen(buf);
    const bool ended = len > 0 && buf[len - 1] == '\n';
    if (!midline) ++line;
    const bool first = !midline;
    midline = !ended;
    if (!first) continue;
    if (heading && buf[0] == ' ') continue;
    heading = false;
    if (!dropped) {
      dropped = true;
      continue;
    }
    int semis = 0;
    for (const char* p = buf; *p; ++p) semis += *p == ';';
    if (semis < 8)
      sink.add(name, line,
               "dealer record with " + std::to_string(semis) +
                   " of its 8 ';': the dealer listing says \"Invalid Dealer file information.\" (end each of make, "
                   "state, name, street, city, state, ZIP and telephone with ';')");
  }
}

}  // namespace

void checkother(const Config& cfg, CheckSink& sink, std::set<std::string>& files) {
  // Without a logo or a help file the program just says so when it wants them; one named on
  // purpose that does not open is a mistake.
  const Config plain;
  auto there = [](const std::string& n) { return TextFile().open(n) || !whynot(n).empty(); };
  if (cfg.logofile != plain.logofile || there(cfg.logofile))
    canopen(cfg.logofile, "logo file", "the program starts with \"Error with LOGO file.\"", sink, files);
  if (!cfg.makelst.empty() && (cfg.helpfile != plain.helpfile || there(cfg.helpfile)))
    canopen(cfg.helpfile, "help file", "F1 on the option screen says \"No file or error opening file.\"", sink, files);
  if (cfg.p900)
    canopen(cfg.p900save, "saved text of the '9' line", "F10 on the option screen says \"No file or error opening file.\"",
            sink, files);
  bool dealers = false;
  for (const MainMenu& m : cfg.menu) dealers = dealers || m.proc == 'd';
  if (TextFile f; f.open(cfg.dlrfile)) {
    f.close();
    checkfile(cfg.dlrfile, sink, files);
    checkdealers(cfg.dlrfile, sink);
  } else if (dealers) {
    canopen(cfg.dlrfile, "dealer file", "the menu's dealer entry and F7 say \"IO error or no dealer info file.\"", sink,
            files);
  }

  // The program never prints onto a file it reads, and opens a FIFO only while it is read.
  const std::string& p = cfg.printfile;
  if (p.empty() || p[0] == '|') return;
  const std::string dev = opened(p);
  struct stat st;
  if (files.count(dev))
    sink.add(cfg.conffile, 0, "the printer " + dev + " is one of the catalogue's own files: the program refuses to print on it");
  else if (const std::string why = printerclash(dev, {files.begin(), files.end()}, cfg.quotesdir); !why.empty())
    sink.add(cfg.conffile, 0, "the printer " + dev + " is refused: " + why);
  else if (::stat(dev.c_str(), &st) == 0 && S_ISFIFO(st.st_mode))
    sink.add(cfg.conffile, 0, "the printer " + dev + " is a FIFO (named pipe): printing fails unless a program is reading it");
  else if (::stat(dev.c_str(), &st) == 0 && isscreen(st))
    sink.add(cfg.conffile, 0, "the printer " + dev + " is a terminal: the program refuses to print on a screen");
}
