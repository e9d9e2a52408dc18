/*
 * Finds configuration lines that are ignored, cut or only partly read, by replaying both files
 * through procconf on scratch settings and comparing these before and after each line. checkconfig
 * replays the first file before the second, because the first one's FC line can name the second
 * and because limits and the text buffer carry over between them. The line number of that FC line
 * is kept in ConfScan, so that a second file that does not open can be reported where it was
 * named. Everything found goes into the caller's CheckSink.
 */
#include "confcheck.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "files.h"
#include "pricing/lines.h"
#include "screen/textfile.h"

namespace {

// A character for a report: quoted when printable, else its byte value.
std::string shownchar(char c) {
  // Without the cast a byte such as 0xE9 could be negative and print as 0xFFFFFFE9. A blank is not
  // quoted either: it gives "byte 0x20".
  const unsigned char u = static_cast<unsigned char>(c);
  if (u > ' ' && u < 0x7F) return std::string("'") + c + "'";
  char b[16];
  std::snprintf(b, sizeof b, "byte 0x%02X", u);
  return b;
}

// A configuration number with more than digits in its field: the digits before the first other
// character are read (none: 0), the rest is not.
std::string partnumber(const char* what, std::string_view field, long v) {
  while (!field.empty() && (field.back() == ' ' || field.back() == '\r' || field.back() == '\n')) field.remove_suffix(1);
  // An empty result means there is nothing to tell. The year field "94x" with v = 94 gives: year
  // "94x" is read as 94. A negative v is shown as 0.
  if (field.empty() || field.find_first_not_of("0123456789") == std::string_view::npos) return "";
  return std::string(what) + " \"" + std::string(field) + "\" is read as " + std::to_string(std::max(v, 0L));
}

// What the configuration scan keeps for the checks after both files are read.
struct ConfScan {
  int fcline = 0;  // line of the first file's FC line that named the second file; 0: none
};

// Replays one configuration file line by line on a scratch copy of the settings, so that the
// lines the program drops or cuts without a word can be named.
void scanconfig(Config& cfg, const std::string& name, bool first, ConfScan& scan, CheckSink& sink) {
  TextFile f;
  if (!f.open(name)) return;
  char buf[90];
  int line = 1;
  bool midline = false;
  // The mark turns the first line into scrambled bytes: that one cause is all it is told.
  bool bom = false;
  // A separate handle reads the raw bytes, so the line reader f stays at the start. A file under
  // three bytes has no mark.
  if (FILE* raw = dosopen(name, "rb")) {
    unsigned char head[3] = {};
    bom = std::fread(head, 1, 3, raw) == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF;
    std::fclose(raw);
  }
  if (bom)
    sink.add(name, 1, "the file begins with a UTF-8 byte-order mark: its first line is read as a scrambled line (save the file without one)");
  auto add = [&](const std::string& what) {
    if (!(bom && line == 1)) sink.add(name, line, what);
  };
  // A cut told as the data readers tell theirs.
  ReadCtx at;
  at.sink = &sink;
  at.file = name;
  auto cut = [&](const char* what, std::string_view text, size_t max) {
    at.line = line;
    vqread::cutlen(at, text.data(), text.size(), max, what);
  };
  while (f.fgetl(buf, sizeof buf)) {
    size_t len = std::strlen(buf);
    bool ended = len > 0 && buf[len - 1] == '\n';
    // A line of 100 characters arrives as 89 and then the rest with its newline; both pieces are
    // replayed, and both carry the same line number.
    if (midline) add("line longer than 89 characters: the rest is read as a line of its own");
    const char k = buf[0];
    if (k != '*' && k != ' ' && k != '\n' && k != '\r' && k != '\0') {
      // These are noted before procconf runs; if the one a line should change is the same
      // afterwards, the line was dropped.
      const size_t makes = cfg.makelst.size(), menus = cfg.menu.size();
      const int next = cfg.nextmsgxr;
      std::string_view f1, f2, f3;
      const bool has1 = conf::field(buf, 1, f1);
      procconf(cfg, buf);
      switch (k) {
        case '9':
        case 'L':
        case 'Y':
          if (!has1) {
            add("'" + std::string(1, k) + "' line without ';' before its value: ignored");
          } else if (k == '9') {
            cut("file name", f1, 23);
          } else if (k == 'L') {
            cut("price file prefix", f1, 16);
          } else if (conf::leadnum(f1, 99999) <= 0) {
            add("year \"" + std::string(f1) + "\" is not a year number: the year is 90");
          } else if (std::string w = partnumber("year", f1, conf::leadnum(f1, 99999)); !w.empty()) {
            add(w);
          }
          break;
        case 'M':
          if (cfg.makelst.size() == makes) {
            add(makes >= Config::maxmakes ? "more than 5 make files: line ignored"
                                          : "make-file line needs M;title;file;: ignored");
          } else {
            conf::field(buf, 2, f2);
            cut("make-file title", f1, 25);
            cut("make file name", f2, 29);
            if (cfg.makelst.back().filename.empty()) add("make-file line with an empty file name");
          }
          break;
        case 'D':
          if (cfg.menu.size() == menus) {
            add(menus >= Config::maxmenu ? "more than 8 menu entries: line ignored"
                                         : "menu line needs D;text;kind; (and file; for kind f): ignored");
          } else {
            const MainMenu& m = cfg.menu.back();
            cut("menu text", f1, 24);
            if (m.proc == 'f') {
              conf::field(buf, 3, f3);
              cut("menu file name", f3, 23);
              TextFile t;
              if (!t.open(m.filename))
                add("menu entry '" + m.msg + "': cannot open its file " + opened(m.filename));
            } else if (!m.proc || !std::strchr("pdlq", m.proc)) {
              // Kind 0 is tested for before strchr, which would match the terminator of "pdlq" and
              // take it for a known kind.
              add("menu entry '" + m.msg + "': kind " + shownchar(m.proc) +
                  " is not one of f, p, d, l, q: choosing it shows a configuration error");
            }
          }
          break;
        case 'm':
        case 'f':
        case 'h':
          if (!has1) {
            add("'" + std::string(1, k) + "' line without ';' before its text: ignored");
          } else if (k == 'm' && buf[1] == 's') {
            // nextmsgxr is 0 until a buffer exists, so a non-zero value before the call means a
            // second ms line, and 0 after it means no usable size.
            if (next != 0)
              add("second buffer line (ms): ignored");
            else if (cfg.nextmsgxr == 0)
              add("buffer line (ms) without a size: ignored");
            else if (std::string w = partnumber("buffer size", f1, conf::leadnum(f1, 65535)); !w.empty())
              add(w);
          } else {
            // has1 guarantees the ';' that strchr looks for. "m12;text" gives the slot "12".
            const std::string_view slot(buf + 1, static_cast<size_t>(std::strchr(buf, ';') - buf - 1));
            if (std::string w = partnumber("text number", slot, conf::leadnum(slot, 999999999)); !w.empty()) add(w);
            // The order matters: a bad slot, then no buffer, and only then does an unchanged
            // offset mean that the text did not fit. A text that was stored is checked for
            // cutting.
            if (conf::slotnum(buf, k == 'm' ? 9 : 25) < 0)
              add(std::string("text number ") + std::to_string(conf::leadnum(buf + 1, 999999999)) +
                  " has no slot: line ignored");
            else if (next == 0)
              add("text before the buffer line (ms): ignored");
            else if (cfg.nextmsgxr == next)
              add("text buffer too small for this text: line ignored");
            else
              cut("text", f1, 80);
          }
          break;
        case 'F':
          if (!has1) {
            add("'F' line without ';' before its file name: ignored");
          } else if (!std::strchr("HOLC", buf[1])) {
            add("'F' line of unknown kind " + shownchar(buf[1]) + " (only FH, FO, FL, FC): ignored");
          } else if (buf[1] == 'C') {
            cut("file name", f1, 12);
            // The line is remembered only when it names another file, so that checkconfig can
            // point at it if that file does not open.
            if (first && opened(cfg.confiletxt) == opened(name))
              add("FC line names the file it stands in: the file is read a second time as the second configuration file");
            else if (first)
              scan.fcline = line;
            else
              add("FC line in the second configuration file: it changes nothing that is read");
          } else {
            cut("file name", f1, buf[1] == 'L' ? 12 : 11);
          }
          break;
        case 'P':
          if (len < 4 || buf[3] == '\n' || buf[3] == ';') {
            add("printer line needs the device from its fourth character (P?;device;): ignored");
          } else {
            std::string dev(buf + 3);
            // The device ends at the next ';' or line end, whichever comes first: "PP;lpt1;" gives
            // "lpt1". With neither, npos keeps the whole rest.
            dev = dev.substr(0, std::min(dev.find(';'), dev.find_first_of("\r\n")));
            cut("printer device", dev, 19);
            // In "P;lpt1;" the fourth character is p, so the device read is "pt1".
            if (buf[2] != ';')
              add("printer line: the device is read from the fourth character, so it is \"" + dev.substr(0, 19) +
                  "\" (write P?;device;)");
          }
          break;
        default:
          add("line of unknown kind " + shownchar(k) + ": ignored");
          break;
      }
    }
    // A piece without a newline keeps the line number, so its rest is counted with the line it
    // belongs to.
    midline = !ended;
    if (ended) ++line;
  }
}

}  // namespace

void checkconfig(const Config& cfg, CheckSink& sink, std::set<std::string>& files) {
  checkfile(cfg.conffile, sink, files);
  // The replay takes only the file name from cfg. Starting from cfg itself would count its make
  // files and menu entries again and reach the limits too early.
  Config scratch;
  scratch.conffile = cfg.conffile;
  ConfScan scan;
  scanconfig(scratch, cfg.conffile, true, scan, sink);
  TextFile second;
  if (opened(scratch.confiletxt) == opened(cfg.conffile)) {
    // Told at its FC line; its own lines were all told once already.
  } else if (second.open(scratch.confiletxt)) {
    // It was opened only to see whether it can be; scanconfig opens it again by name.
    second.close();
    checkfile(scratch.confiletxt, sink, files);
    scanconfig(scratch, scratch.confiletxt, false, scan, sink);
  } else if (scan.fcline > 0) {
    // Without an FC line a missing second file is normal; one named on purpose is not.
    sink.add(cfg.conffile, scan.fcline,
             "cannot open the second configuration file " + opened(scratch.confiletxt) + ": it is not read");
  }
}
