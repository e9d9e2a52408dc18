// The data checker: reads a catalogue the way the program does and lists what the readers met.
#include "check.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "pricing/diag.h"
#include "pricing/lines.h"
#include "pricing/makelist.h"
#include "pricing/pricefile.h"
#include "pricing/univfile.h"
#include "pricing/session.h"
#include "pricing/textref.h"
#include "screen/textfile.h"
#include "pricing/config.h"

namespace {

// The name a file is found by on this system (trailing blanks gone, backslashes as folder
// separators, the case of the file on disk), so a report names the file that was read.
std::string opened(const std::string& name) {
  std::string n = dosname(name);
  return n.empty() ? name : n;
}

// Keeps the reports in order, each naming its file as opened. A lookup miss is told twice,
// once by the lookup and once by the line that needed it; only the fuller second report is kept.
class CheckSink : public DiagSink {
 public:
  void report(const Diag& d) override {
    Diag n = d;
    n.file = shownname(d.file);
    if (!diags.empty()) {
      Diag& last = diags.back();
      if (last.file == n.file && last.line == n.line && n.what.find(last.what) != std::string::npos) {
        last = n;
        return;
      }
    }
    diags.push_back(n);
  }
  void add(const std::string& file, int line, const std::string& what) { report(Diag{file, line, what, {}, {}}); }

  // A file name that a reader wrote into the reports since report number `from`, as opened.
  void renamein(size_t from, const std::string& raw) {
    const std::string to = shownname(raw);
    if (raw.empty() || to == raw) return;
    auto namechar = [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
             c == '-' || c == '\\' || c == '/';
    };
    for (size_t k = from; k < diags.size(); ++k) {
      std::string& w = diags[k].what;
      for (size_t at = w.find(raw); at != std::string::npos; at = w.find(raw, at)) {
        const size_t end = at + raw.size();
        if ((at > 0 && namechar(w[at - 1])) || (end < w.size() && namechar(w[end]))) {
          at = end;
          continue;
        }
        w.replace(at, raw.size(), to);
        at += to.size();
      }
    }
  }

  std::vector<Diag> diags;

 private:
  const std::string& shownname(const std::string& raw) {
    auto it = names_.find(raw);
    if (it == names_.end()) it = names_.emplace(raw, opened(raw)).first;
    return it->second;
  }
  std::map<std::string, std::string> names_;
};

std::string place(const Diag& d) {
  return d.line > 0 ? d.file + ":" + std::to_string(d.line) + ": " + d.what : d.file + ": " + d.what;
}

// Writes each problem once (a block shared by two models is read twice); returns how many.
int writediags(const std::vector<Diag>& diags, FILE* out) {
  std::set<std::string> seen;
  int n = 0;
  for (const Diag& d : diags) {
    std::string s = place(d);
    if (!seen.insert(s).second) continue;
    std::fprintf(out, "%s\n", s.c_str());
    ++n;
  }
  return n;
}

// A character for a report: quoted when printable, else its byte value.
std::string shownchar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u > ' ' && u < 0x7F) return std::string("'") + c + "'";
  char b[16];
  std::snprintf(b, sizeof b, "byte 0x%02X", u);
  return b;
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
  auto add = [&](const std::string& what) { sink.add(name, line, what); };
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
    if (midline) add("line longer than 89 characters: the rest is read as a line of its own");
    const char k = buf[0];
    if (k != '*' && k != ' ' && k != '\n' && k != '\r' && k != '\0') {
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
            if (next != 0)
              add("second buffer line (ms): ignored");
            else if (cfg.nextmsgxr == 0)
              add("buffer line (ms) without a size: ignored");
          } else {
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
            if (first)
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
            dev = dev.substr(0, std::min(dev.find(';'), dev.find_first_of("\r\n")));
            cut("printer device", dev, 19);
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
    midline = !ended;
    if (ended) ++line;
  }
}

// Whole file as bytes, for checking where the price blocks inside a make file begin.
std::string readbytes(const std::string& name) {
  std::string s;
  FILE* fp = dosopen(name, "rb");
  if (!fp) return s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) s.append(buf, n);
  std::fclose(fp);
  return s;
}

// Where the make lists end: just past the line that begins "*eof"; the file size without one.
size_t listsend(const std::string& s) {
  for (size_t at = 0; at < s.size();) {
    size_t nl = s.find('\n', at);
    if (s.compare(at, 4, "*eof") == 0) return nl == std::string::npos ? s.size() : nl + 1;
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return s.size();
}

// Reads a make file as the program does; the names it puts in its reports as opened.
void readmakefile(MakeTables& mk, const std::string& name, ReadCtx& ctx, CheckSink& sink) {
  const size_t first = sink.diags.size();
  mk.makefile = name;
  makeinit(mk, ctx);
  sink.renamein(first, name);
  sink.renamein(first, mk.makefile);
}

void checkposition(const MakeTables& mk, int x, const std::string& bytes, CheckSink& sink) {
  const modellist& m = mk.models[x];
  if (m.pricefp <= 0) return;
  const size_t pos = static_cast<size_t>(m.pricefp);
  const int line = mk.modelline[x];
  std::string who = std::string("model ") + m.model + ": price block position " + std::to_string(m.pricefp);
  if (pos >= bytes.size())
    sink.add(mk.makefile, line, who + " is past the end of the file (" + std::to_string(bytes.size()) + " bytes)");
  else if (bytes[pos - 1] != '\n')
    sink.add(mk.makefile, line, who + " is not at the start of a line");
  else if (pos < listsend(bytes))
    sink.add(mk.makefile, line, who + " lies within the make lists, before the \"*eof\" line");
}

// The reports from number `first` on in line order within each file: the file `lead` first,
// the others in the order they were first reported.
void sortreports(CheckSink& sink, size_t first, const std::string& lead) {
  std::vector<std::string> files{lead};
  auto rank = [&](const std::string& f) {
    return static_cast<size_t>(std::find(files.begin(), files.end(), f) - files.begin());
  };
  for (size_t k = first; k < sink.diags.size(); ++k)
    if (rank(sink.diags[k].file) == files.size()) files.push_back(sink.diags[k].file);
  std::stable_sort(sink.diags.begin() + static_cast<long>(first), sink.diags.end(), [&](const Diag& a, const Diag& b) {
    const size_t ra = rank(a.file), rb = rank(b.file);
    return ra != rb ? ra < rb : a.line < b.line;
  });
}

// loadmodel, the names in its reports as opened and the reports in line order (the two passes
// report in their own order).
int loadsorted(PriceSession& ps, MakeTables& mk, int x, const std::string& pfx, ReadCtx& ctx, CheckSink& sink) {
  const size_t first = sink.diags.size();
  int r = loadmodel(ps, mk, x, pfx, ctx);
  if (mk.models[x].pricefp == 0) sink.renamein(first, stylefilename(pfx, mk.models[x].lstname));
  sortreports(sink, first, opened(mk.makefile));
  return r;
}

}  // namespace

int checkcatalogue(FILE* out, FILE* err) {
  Config cfg;
  if (!readconfig(cfg, nullptr)) {
    std::fprintf(err, "vquote-check: %s: cannot open the configuration file\n", cfg.conffile.c_str());
    return checkunusable;
  }
  CheckSink sink;
  {
    Config scratch;
    scratch.conffile = cfg.conffile;
    ConfScan scan;
    scanconfig(scratch, cfg.conffile, true, scan, sink);
    TextFile second;
    if (second.open(scratch.confiletxt)) {
      second.close();
      scanconfig(scratch, scratch.confiletxt, false, scan, sink);
    } else if (scan.fcline > 0) {
      // Without an FC line a missing second file is normal; one named on purpose is not.
      sink.add(cfg.conffile, scan.fcline,
               "cannot open the second configuration file " + opened(scratch.confiletxt) + ": it is not read");
    }
  }
  if (cfg.makelst.empty()) sink.add(cfg.conffile, 0, "no make file configured (no M line): nothing to price");

  auto ps = std::make_unique<PriceSession>();
  ReadCtx ctx;
  ctx.sink = &sink;
  loaduniv(*ps, univfilename(cfg.optionfile, cfg.autoyear), ctx);

  int makefiles = 0, models = 0;
  for (const MakeEntry& e : cfg.makelst) {
    auto mk = std::make_unique<MakeTables>();
    const size_t first = sink.diags.size();
    readmakefile(*mk, makefilename(e.filename, cfg.autoyear), ctx, sink);
    if (!mk->makesfp.isopen()) continue;
    ++makefiles;
    const std::string bytes = readbytes(mk->makefile);
    if (mk->makecnt == 0) sink.add(mk->makefile, 0, "no make line: the make list is empty");
    for (int k = 0; k < mk->makecnt; ++k)
      if (mk->makelist[k].modcnt == 0)
        sink.add(mk->makefile, mk->makeline[k], std::string("make ") + mk->makelist[k].make + " has no models");
    for (int x = 0; x < mk->modelcnt; ++x) {
      ++models;
      checkposition(*mk, x, bytes, sink);
      int r = loadsorted(*ps, *mk, x, cfg.stylefilepfx, ctx, sink);
      if (r != 0) continue;
      const bigbuf& b = *ps->base2;
      std::string who = std::string("model ") + mk->models[x].model;
      if (b.stylecnt == 0) sink.add(mk->makefile, mk->modelline[x], who + ": its price block has no styles");
      if (std::string f = tablefault(*ps, b); !f.empty())
        sink.add(mk->makefile, mk->modelline[x], who + ": tables inconsistent after loading (" + f + ")");
    }
    // The make file's own lines first, blocks inside it included, then the models' own files.
    sortreports(sink, first, opened(mk->makefile));
  }

  int n = writediags(sink.diags, out);
  std::fprintf(out, "%s in %d make file%s and %d model%s\n",
               n == 0 ? "no problems" : (std::to_string(n) + (n == 1 ? " problem" : " problems")).c_str(), makefiles,
               makefiles == 1 ? "" : "s", models, models == 1 ? "" : "s");
  return n == 0 ? checkclean : checkproblems;
}

std::string loadonemodel(OneModel& m, const std::string& makefile, const std::string& make, const std::string& model) {
  if (!readconfig(m.cfg, nullptr)) return m.cfg.conffile + ": cannot open the configuration file";
  CheckSink sink;
  ReadCtx ctx;
  ctx.sink = &sink;
  loaduniv(*m.ps, univfilename(m.cfg.optionfile, m.cfg.autoyear), ctx);

  MakeTables& mk = *m.mk;
  readmakefile(mk, makefile, ctx, sink);
  std::string fatal;
  if (!mk.makesfp.isopen()) {
    fatal = "cannot open the make file " + opened(makefile) + " (nor " + opened(mk.makefile) + ")";
  } else if (int mx = findmake(mk, make); mx < 0) {
    fatal = opened(mk.makefile) + " has no make \"" + make + "\"";
  } else if (int x = findmodel(mk, mx, model); x < 0) {
    fatal = "make \"" + make + "\" of " + opened(mk.makefile) + " has no model \"" + model + "\"";
  } else {
    const size_t before = sink.diags.size();
    if (loadsorted(*m.ps, mk, x, m.cfg.stylefilepfx, ctx, sink) != 0) {
      fatal = sink.diags.size() > before ? place(sink.diags.back()) + " (" : std::string("model ") + model + " (";
      fatal += "the program says \"NO INFORMATION FOR THIS MODEL\")";
    }
  }
  m.diags = std::move(sink.diags);
  return fatal;
}

int dumpmodel(const std::string& makefile, const std::string& make, const std::string& model, FILE* out, FILE* err) {
  // A model that cannot be dumped is told in one line, without the problems met on the way.
  OneModel m;
  if (std::string fatal = loadonemodel(m, makefile, make, model); !fatal.empty()) {
    std::fprintf(err, "vquote-check: %s\n", fatal.c_str());
    return checkunusable;
  }
  std::string d = dumptables(*m.ps, *m.ps->base2, true, true);
  std::fwrite(d.data(), 1, d.size(), out);
  writediags(m.diags, err);
  return checkclean;
}
