// The desk settings file: "name = value" lines, '#' comments.
#include "catalogue/desk.h"

#include <cstdlib>

#include "platform/celltext.h"
#include "platform/printer.h"
#include "platform/privatefile.h"

namespace {

constexpr size_t desklimit = 1 << 16;

// Blanks and tabs go from both ends, '\r' only from the back, so a line from a CRLF file, "printer
// = PRN\r", yields the value "PRN".
std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

}  // namespace

std::string deskfile() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/vquote/desk.cfg";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) return "";
  return std::string(home) + "/.config/vquote/desk.cfg";
}

// Lines apply in file order, so the later of two with the same name wins. A line not taken leaves
// what cfg already held, and reading goes on with the next.
std::vector<std::string> readdesk(Config& cfg, const std::string& path) {
  std::vector<std::string> bad;
  if (path.empty()) return bad;
  std::string text;
  if (std::string why = readsmallfile(path, desklimit, text); !why.empty()) {
    // A missing file is told from other failures by the words of the message, so this test depends
    // on how readsmallfile phrases it.
    if (why.find("No such file") == std::string::npos) bad.push_back(why);
    return bad;
  }
  size_t at = 0;
  for (int lineno = 1; at < text.size(); ++lineno) {
    size_t end = text.find('\n', at);
    // The last line may lack its newline; at then passes the end of the text and stops the loop.
    if (end == std::string::npos) end = text.size();
    const std::string line = trimmed(text.substr(at, end - at));
    at = end + 1;
    if (line.empty() || line[0] == '#') continue;
    const std::string where = path + ":" + std::to_string(lineno) + ": ";
    // The first '=' divides, so a value may contain more: "pdf command = send --to=desk" gives
    // "send --to=desk".
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      bad.push_back(where + "not a setting (name = value): \"" + line.substr(0, 40) + "\"");
      continue;
    }
    const std::string name = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
    // A value cut would be another value (an address, a folder): never used but whole.
    auto limited = [&](std::string& to, size_t max) {
      if (value.size() > max) {
        bad.push_back(where + name + " longer than " + std::to_string(max) + " characters: not taken");
        return false;
      }
      to = value;
      return true;
    };
    if (name == "salesperson") {
      // Printed on the customer's copy: no byte a printer acts on.
      if (limited(cfg.salesperson, Config::dealerlen) && plaincells(value) != value) {
        bad.push_back(where + "salesperson holds control characters: each printed as a blank");
        // limited has already stored the value as written; this replaces it with the printable
        // form.
        cfg.salesperson = plaincells(value);
      }
    } else if (name == "printer") {
      // The first character decides the limit: 80 for a "|command", 19 for a file or device.
      limited(cfg.printfile, !value.empty() && value[0] == '|' ? Config::printcmdlen : Config::printerlen);
    } else if (name == "pdf command") {
      limited(cfg.pdfcommand, Config::dealerlen);
    } else if (name == "quotes") {
      if (value.empty()) {
        bad.push_back(where + "quotes needs a folder");
        continue;
      }
      std::string dir = value;
      const char* home = std::getenv("HOME");
      // Only a leading "~/" is expanded; substr(1) keeps the slash, so with HOME at /home/desk
      // "~/quotes" becomes "/home/desk/quotes".
      if (dir.compare(0, 2, "~/") == 0 && home && home[0]) dir = home + dir.substr(1);
      // limited stores the value unexpanded, so dir has to be assigned after it.
      if (limited(cfg.quotesdir, Config::quotesdirlen)) cfg.quotesdir = dir;
    } else {
      bad.push_back(where + "unknown setting \"" + name.substr(0, 40) + "\"");
    }
  }
  return bad;
}

std::string printerclash(const std::string& printer, const std::vector<std::string>& files,
                         const std::string& quotesdir) {
  // A command names no file to compare, and an empty name has nothing to clash with.
  if (printer.empty() || printer[0] == '|') return "";
  for (const std::string& f : files)
    if (!f.empty() && samefile(printer, f)) return f + " is a file the program reads";
  const std::string desk = deskfile();
  if (!desk.empty() && samefile(printer, desk)) return desk + " is a file the program reads";
  if (!quotesdir.empty() && infolder(printer, quotesdir)) return printer + " is in the quotes folder";
  return "";
}
