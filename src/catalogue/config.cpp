// The two configuration files: line kinds, the text buffer and its slots. Never writes a file.
#include "catalogue/config.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "catalogue/codes.h"
#include "catalogue/dealconfig.h"
#include "catalogue/diag.h"
#include "catalogue/lines.h"
#include "platform/celltext.h"
#include "platform/console.h"
#include "platform/textfile.h"

namespace {

// Every store writes this many bytes: the text, cut to it, then zeros.
constexpr int storelen = Config::textlen;
// A DOS allocation never exceeded 64K; larger sizes are taken as this.
constexpr long maxbuf = 65535;

using vqread::cut;
using vqread::noeol;

// Texts that come before the buffer, or no longer fit in it, are dropped.
void storetext(Config& cfg, int& slot, std::string_view text) {
  if (cfg.nextmsgxr == 0) return;
  const long size = static_cast<long>(cfg.msgbufpt.size());
  const long off = cfg.nextmsgxr;
  const long keep = std::min<long>(static_cast<long>(text.size()), storelen);
  if (off + keep + 1 > size) return;
  char* p = cfg.msgbufpt.data() + off;
  std::memcpy(p, text.data(), static_cast<size_t>(keep));
  std::memset(p + keep, 0, static_cast<size_t>(std::min<long>(off + storelen, size) - off - keep));
  slot = static_cast<int>(off);
  cfg.nextmsgxr = static_cast<int>(std::min<long>(off + static_cast<long>(text.size()) + 2, size + 2));
}

// The year as "%2d" would print it, digits beyond what the suffix holds cut off.
std::string yearsuffix(std::string_view f) {
  size_t n = 0;
  while (n < f.size() && f[n] >= '0' && f[n] <= '9') ++n;
  std::string_view d = f.substr(0, n);
  while (!d.empty() && d[0] == '0') d.remove_prefix(1);
  std::string y = d.empty() ? "90" : std::string(d);
  if (y.size() == 1) y = " " + y;
  return cut("." + y, 5);
}

}  // namespace

namespace {

bool field(std::string_view line, int n, std::string_view& out) {
  size_t pos = 0;
  for (int i = 0; i < n; ++i) {
    size_t p = line.find(';', pos);
    if (p == std::string_view::npos) return false;
    pos = p + 1;
  }
  size_t end = line.find(';', pos);
  out = end == std::string_view::npos ? noeol(line.substr(pos)) : line.substr(pos, end - pos);
  return true;
}

long leadnum(std::string_view s, long big) {
  if (s.empty() || s[0] < '0' || s[0] > '9') return -1;
  long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
    if (v > big) return big;
  }
  return v;
}

int slotnum(std::string_view line, int maxslot) {
  long n = leadnum(line.substr(1), maxslot + 1L);
  if (n < 0) return 0;
  return n > maxslot ? -1 : static_cast<int>(n);
}

}  // namespace

std::string Config::text(int offset) const {
  if (offset <= 1 || offset >= static_cast<int>(msgbufpt.size())) return "";
  const char* p = msgbufpt.data() + offset;
  size_t n = 0;
  while (offset + n < msgbufpt.size() && p[n]) ++n;
  return std::string(p, n);
}

namespace {

// A character for a report: quoted when printable, else its byte value.
std::string shownchar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u > ' ' && u < 0x7F) return std::string("'") + c + "'";
  char b[16];
  std::snprintf(b, sizeof b, "byte 0x%02X", u);
  return b;
}

// A number with more than digits in its field: the digits before the first other character
// are read (none: 0), the rest is not; "" when the field is all digits.
std::string partnumber(const char* what, std::string_view f, long v) {
  while (!f.empty() && (f.back() == ' ' || f.back() == '\r' || f.back() == '\n')) f.remove_suffix(1);
  if (f.empty() || f.find_first_not_of("0123456789") == std::string_view::npos) return "";
  return std::string(what) + " \"" + std::string(f) + "\" is read as " + std::to_string(std::max(v, 0L));
}

std::string asopened(const std::string& name) {
  std::string n = dosname(name);
  return n.empty() ? name : n;
}

// Where a reader that reports is, and what it says of the line in hand.
struct Teller {
  ReadCtx& ctx;
  bool first = true;   // reading the first configuration file
  bool quiet = false;  // a line already told as scrambled by a byte-order mark
  int fcline = 0;      // the first file's FC line; 0: none
  void add(const std::string& what) {
    if (!quiet) ctx.problem(what);
  }
};

// One line in hand: its kind, its first field, and where what it drops or cuts is told (t is
// null when nothing is told).
struct Line {
  Config& cfg;
  Teller* t;
  std::string_view line;
  char k;
  std::string_view f1;
  bool has1;

  void add(const std::string& what) const {
    if (t) t->add(what);
  }
  std::string keep(const char* what, std::string_view s, size_t max) const {
    if (t) vqread::cutlen(t->ctx, s.data(), s.size(), max, what);
    return cut(s, max);
  }
  void noval(const char* of) const { add("'" + std::string(1, k) + "' line without ';' before its " + of + ": ignored"); }
};

// "9": the text F10 shows on the option screen.
void savefileline(const Line& l) {
  if (!l.has1) return l.noval("value");
  l.cfg.p900 = 1;
  l.cfg.p900save = l.keep("file name", l.f1, Config::savefilelen);
}

// "L": put before a model's own price file name.
void prefixline(const Line& l) {
  if (!l.has1) return l.noval("value");
  l.cfg.stylefilepfx = l.keep("price file prefix", l.f1, Config::prefixlen);
}

// "Y": the model year.
void yearline(const Line& l) {
  if (!l.has1) return l.noval("value");
  const std::string_view f1 = l.f1;
  l.cfg.autoyear = yearsuffix(f1);
  if (l.t) l.cfg.yearfile = l.t->ctx.file, l.cfg.yearline = l.t->ctx.line;
  if (leadnum(f1, 99999) <= 0)
    l.add("year \"" + std::string(f1) + "\" is not a year number: the year is 90");
  else if (std::string w = partnumber("year", f1, leadnum(f1, 99999)); !w.empty())
    l.add(w);
}

// "M": a make file a pricing session offers.
void makeline(const Line& l) {
  Config& cfg = l.cfg;
  std::string_view f2;
  if (!field(l.line, 2, f2) || cfg.makefilecnt() >= Config::maxmakes) {
    l.add(cfg.makefilecnt() >= Config::maxmakes ? "more than 5 make files: line ignored"
                                                : "make-file line needs M;title;file;: ignored");
    return;
  }
  cfg.makelst.push_back({l.keep("make-file title", l.f1, Config::maketitlelen),
                         l.keep("make file name", f2, Config::makefilelen)});
  if (cfg.makelst.back().filename.empty()) l.add("make-file line with an empty file name");
}

// "D": a main-menu entry.
void menuline(const Line& l) {
  Config& cfg = l.cfg;
  std::string_view f2, f3;
  if (!field(l.line, 2, f2) || cfg.menucnt() >= Config::maxmenu ||
      (!f2.empty() && f2[0] == menukind::file && !field(l.line, 3, f3))) {
    l.add(cfg.menucnt() >= Config::maxmenu ? "more than 8 menu entries: line ignored"
                                           : "menu line needs D;text;kind; (and file; for kind f): ignored");
    return;
  }
  MainMenu m{f2.empty() ? '\0' : f2[0], l.keep("menu text", l.f1, Config::menutextlen), ""};
  if (m.proc == menukind::file) {
    m.filename = l.keep("menu file name", f3, Config::menufilelen);
    if (l.t) {
      TextFile shown;
      if (!shown.open(m.filename)) l.add("menu entry '" + m.msg + "': cannot open its file " + asopened(m.filename));
    }
  } else if (!m.proc || !std::strchr(menukind::others, m.proc)) {
    l.add("menu entry '" + m.msg + "': kind " + shownchar(m.proc) +
          " is not one of f, p, d, l, q: choosing it shows a configuration error");
  }
  cfg.menu.push_back(m);
}

// "ms": the text buffer every later text is stored in.
void bufferline(const Line& l) {
  Config& cfg = l.cfg;
  long size = leadnum(l.f1, maxbuf);
  // A second buffer would orphan the texts.
  if (cfg.nextmsgxr != 0) return l.add("second buffer line (ms): ignored");
  if (size < 0) return l.add("buffer line (ms) without a size: ignored");
  cfg.msgbufpt.assign(static_cast<size_t>(size), '\0');
  cfg.nextmsgxr = 2;
  if (std::string w = partnumber("buffer size", l.f1, size); !w.empty()) l.add(w);
}

// "m", "f", "h": a message, footer or header text into its slot.
void textline(const Line& l) {
  if (!l.has1) return l.noval("text");
  const std::string_view line = l.line, f1 = l.f1;
  const char k = l.k;
  if (k == 'm' && line.size() > 1 && line[1] == 's') return bufferline(l);
  Config& cfg = l.cfg;
  if (l.t) {
    const std::string_view num = line.substr(1, line.find(';') - 1);
    if (std::string w = partnumber("text number", num, leadnum(num, 999999999)); !w.empty()) l.add(w);
  }
  const int n = slotnum(line, k == 'm' ? 9 : 25);
  if (n < 0)
    return l.add("text number " + std::to_string(leadnum(line.substr(1), 999999999)) + " has no slot: line ignored");
  if (cfg.nextmsgxr == 0) return l.add("text before the buffer line (ms): ignored");
  const int before = cfg.nextmsgxr;
  storetext(cfg, k == 'm' ? cfg.msgxr[n] : k == 'f' ? cfg.footxr[n]
                                                    : cfg.hdrxr[n],
            f1);
  if (cfg.nextmsgxr == before) return l.add("text buffer too small for this text: line ignored");
  if (l.t) vqread::cutlen(l.t->ctx, f1.data(), f1.size(), Config::textlen, "text");
  if (l.t && k == 'f') {
    // "@e" ends the footers on purpose; any other "@" takes the character after it.
    const std::string_view kept = f1.substr(0, std::min(f1.size(), Config::textlen));
    for (size_t at = kept.find('@'); at != std::string_view::npos; at = kept.find('@', at + 2)) {
      if (at + 1 < kept.size() && kept[at + 1] == 'e') break;
      l.add("footer text \"" + std::string(kept) + "\": '@' is a print code, so \"" + std::string(kept.substr(at, 2)) +
            "\" does not print as written (only \"@e\", which ends the footers, is meant; write the footer without '@')");
      break;
    }
  }
}

// "FH", "FO", "FL", "FC", "FQ": the program's own files and the saved quotes' folder.
void fileline(const Line& l) {
  if (!l.has1 || l.line.size() < 2) return l.noval("file name");
  Config& cfg = l.cfg;
  switch (l.line[1]) {
    case 'H':
    case 'O': cfg.helpfile = l.keep("file name", l.f1, Config::helpfilelen); break;
    case 'L': cfg.logofile = l.keep("file name", l.f1, Config::logofilelen); break;
    case 'C':
      cfg.confiletxt = l.keep("file name", l.f1, Config::conffilelen);
      if (!l.t) break;
      if (!l.t->first)
        l.add("FC line in the second configuration file: it changes nothing that is read");
      else if (asopened(cfg.confiletxt) == asopened(l.t->ctx.file))
        l.add("FC line names the file it stands in: the file is read a second time as the second configuration file");
      else
        l.t->fcline = l.t->ctx.line;
      break;
    case 'Q': {
      std::string dir = l.keep("saved-quote folder", l.f1, Config::quotesdirlen);
      while (!dir.empty() && dir.back() == ' ') dir.pop_back();
      if (!dir.empty()) cfg.quotesdir = dir;
      break;
    }
    default:
      l.add("'F' line of unknown kind " + shownchar(l.line[1]) + " (only FH, FO, FL, FC, FQ): ignored");
      break;
  }
}

// "P": the printer, a file or device or a "|command".
void printerline(const Line& l) {
  const std::string_view line = l.line;
  Config& cfg = l.cfg;
  if (line.size() < 4 || line[3] == '\n' || line[3] == '\r' || line[3] == ';')
    l.add("printer line needs the device from its fourth character (P?;device;): ignored");
  if (line.size() < 4) return;
  std::string_view dev = line.substr(3);
  size_t end = dev.find(';');
  // A command needs room for its options; a file or device name keeps its old limit.
  const bool command = !dev.empty() && dev[0] == '|';
  dev = end == std::string_view::npos ? noeol(dev) : dev.substr(0, end);
  if (dev.empty()) {
    cfg.printfile.clear();
    return;
  }
  cfg.printfile = l.keep(command ? "printer command" : "printer device", dev, command ? Config::printcmdlen : Config::printerlen);
  if (line[2] != ';')
    l.add("printer line: the device is read from the fourth character, so it is \"" + cfg.printfile +
          "\" (write P?;device;)");
}

// "C": the customer's copy.
void copyline(const Line& l) {
  if (!l.has1 || l.line.size() < 2) return l.noval("value");
  Config& cfg = l.cfg;
  const std::string_view f1 = l.f1;
  const char kind = l.line[1];
  auto text = [&](const char* what) {
    std::string v = l.keep(what, f1, Config::dealerlen);
    while (!v.empty() && v.back() == ' ') v.pop_back();
    // A printer acts on an ESC or a BEL: none reaches the paper.
    if (kind != 'X' && plaincells(v) != v) {
      l.add(std::string(what) + " holds control characters: each printed as a blank");
      v = plaincells(v);
    }
    return v;
  };
  switch (kind) {
    case 'N': cfg.dealername = text("dealer name"); break;
    case 'A':
      if (cfg.dealeraddress.size() >= Config::maxaddress) return l.add("more than 3 dealer address lines (CA): line ignored");
      cfg.dealeraddress.push_back(text("dealer address"));
      break;
    case 'T': cfg.dealerphone = text("dealer phone"); break;
    case 'D':
      if (cfg.dealdisclaimer.size() >= Config::maxdisclaimer)
        return l.add("more than 3 deal disclaimer lines (CD): line ignored");
      cfg.dealdisclaimer.push_back(text("deal disclaimer"));
      break;
    case 'S': cfg.salesperson = text("salesperson"); break;
    case 'X': cfg.pdfcommand = text("PDF command"); break;
    case 'V': {
      const long days = leadnum(f1, 3650);
      if (days < 0) return l.add("days the prices hold (CV) \"" + std::string(f1) + "\" is not a number: ignored");
      if (days == 3650 && leadnum(f1, 999999999) > 3650)
        l.add("days the prices hold (CV) \"" + std::string(noeol(f1)) + "\" is above 3650: read as 3650");
      cfg.validdays = static_cast<int>(days);
      if (std::string w = partnumber("days", f1, days); !w.empty()) l.add(w);
      break;
    }
    case 'P': {
      std::string v = text("paper");
      for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (v == "A4" || v == "LETTER")
        cfg.a4 = v == "A4";
      else
        l.add("paper (CP) \"" + std::string(f1) + "\" is neither A4 nor Letter: ignored");
      break;
    }
    default:
      l.add("'C' line of unknown kind " + shownchar(kind) + " (only CN, CA, CT, CD, CV, CP, CS, CX): ignored");
      break;
  }
}

// Applies one line; tells what it drops or cuts when t is given.
void applyline(Config& cfg, const char* text, Teller* t) {
  if (!text) return;
  const std::string_view line(text);
  if (line.empty()) return;
  std::string_view f1;
  const bool has1 = field(line, 1, f1);
  const Line l{cfg, t, line, line[0], f1, has1};
  switch (l.k) {
    case '9': return savefileline(l);
    case 'L': return prefixline(l);
    case 'Y': return yearline(l);
    case 'M': return makeline(l);
    case 'D': return menuline(l);
    case 'm':
    case 'f':
    case 'h': return textline(l);
    case 'F': return fileline(l);
    case 'P': return printerline(l);
    case 'C': return copyline(l);
    case 'X': return applydeal(cfg.deal, line, [&](const std::string& what) { l.add(what); });
    case '\n':
    case '\r': return;
    default: return l.add("line of unknown kind " + shownchar(l.k) + ": ignored");
  }
}

// Every line of an open configuration file but comments, each piece of at most 89 characters
// as a line of its own.
void readlines(Config& cfg, TextFile& fp, Teller* t) {
  char line[90];
  int lineno = 1;
  bool midline = false;
  while (fp.fgetl(line, sizeof line)) {
    const size_t len = std::strlen(line);
    const bool ended = len > 0 && line[len - 1] == '\n';
    if (t) {
      t->ctx.line = lineno;
      if (midline) t->add("line longer than 89 characters: the rest is read as a line of its own");
    }
    if (line[0] != '*' && line[0] != ' ') applyline(cfg, line, t);
    midline = !ended;
    if (ended) {
      ++lineno;
      if (t) t->quiet = false;
    }
  }
}

// Reads one configuration file, telling what it drops or cuts when ctx has a sink.
void readone(Config& cfg, TextFile& fp, const std::string& name, ReadCtx* ctx, bool first, int* fcline) {
  if (!ctx || !ctx->sink) return readlines(cfg, fp, nullptr);
  ctx->file = name;
  ctx->line = 1;
  Teller t{*ctx, first};
  if (FILE* raw = dosopen(name, "rb")) {
    unsigned char head[3] = {};
    // The mark turns the first line into scrambled bytes: that one cause is all it is told.
    if (std::fread(head, 1, 3, raw) == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
      ctx->problem("the file begins with a UTF-8 byte-order mark: its first line is read as a scrambled line (save the file without one)");
      t.quiet = true;
    }
    std::fclose(raw);
  }
  readlines(cfg, fp, &t);
  if (fcline) *fcline = t.fcline;
}

}  // namespace

void procconf(Config& cfg, const char* text) { applyline(cfg, text, nullptr); }

void readconffile(Config& cfg, TextFile& fp) { readlines(cfg, fp, nullptr); }

bool readconfig(Config& cfg, Console* con, ReadCtx* ctx) {
  cfg.makelst.clear();
  cfg.conffile = cfg.conffile.substr(0, cfg.conffile.find('.')) + cfg.autoyear.substr(0, 3);

  bool found = false;
  TextFile fp;
  int fcline = 0;
  if (fp.open(cfg.conffile)) {
    found = true;
    readone(cfg, fp, cfg.conffile, ctx, true, &fcline);
    fp.close();
  } else if (con) {
    std::string msg = "IO error " + cfg.conffile + " \n";
    con->dispmsg(msg.c_str());
  }
  const bool tell = ctx && ctx->sink && found;
  // A first file that names itself has had its lines told once, at their first reading.
  const bool again = tell && asopened(cfg.confiletxt) == asopened(cfg.conffile);
  if (fp.open(cfg.confiletxt)) {
    readone(cfg, fp, cfg.confiletxt, again ? nullptr : ctx, false, nullptr);
    fp.close();
  } else if (tell && fcline > 0) {
    // Without an FC line a missing second file is normal; one named on purpose is not.
    ctx->file = cfg.conffile;
    ctx->line = fcline;
    ctx->problem("cannot open the second configuration file " + asopened(cfg.confiletxt) + ": it is not read");
  }
  return found;
}
