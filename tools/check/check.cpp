// The data checker: reads a catalogue the way the program does and lists what the readers met.
#include "check.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "pricing/diag.h"
#include "pricing/makelist.h"
#include "pricing/pricefile.h"
#include "pricing/session.h"
#include "pricing/textref.h"
#include "screen/textfile.h"
#include "shell/config.h"

namespace {

// Keeps the reports in order. A lookup miss is told twice, once by the lookup and once by the
// line that needed it; only the fuller second report is kept.
class CheckSink : public DiagSink {
 public:
  void report(const Diag& d) override {
    if (!diags.empty()) {
      Diag& last = diags.back();
      if (last.file == d.file && last.line == d.line && d.what.find(last.what) != std::string::npos) {
        last = d;
        return;
      }
    }
    diags.push_back(d);
  }
  void add(const std::string& file, int line, const std::string& what) { report(Diag{file, line, what, {}, {}}); }
  std::vector<Diag> diags;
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

bool fieldcount(const char* s, int n) {
  for (; *s && n > 0; ++s)
    if (*s == ';') --n;
  return n == 0;
}

// Replays one configuration file line by line on a scratch copy of the settings, so that the
// lines the program drops without a word can be named.
void scanconfig(Config& cfg, const std::string& name, CheckSink& sink) {
  TextFile f;
  if (!f.open(name)) return;
  char buf[90];
  int line = 1;
  bool midline = false;
  while (f.fgetl(buf, sizeof buf)) {
    size_t len = std::strlen(buf);
    bool ended = len > 0 && buf[len - 1] == '\n';
    if (midline) sink.add(name, line, "line longer than 89 characters: the rest is read as a line of its own");
    if (buf[0] != '*' && buf[0] != ' ' && buf[0] != '\n' && buf[0] != '\0') {
      const size_t makes = cfg.makelst.size(), menus = cfg.menu.size();
      const int next = cfg.nextmsgxr;
      procconf(cfg, buf);
      char k = buf[0];
      if (k == 'M' && cfg.makelst.size() == makes) {
        sink.add(name, line, makes >= Config::maxmakes ? "more than 5 make files: line ignored"
                                                       : "make-file line needs M;title;file;: ignored");
      } else if (k == 'M' && cfg.makelst.back().filename.empty()) {
        sink.add(name, line, "make-file line with an empty file name");
      } else if (k == 'D' && cfg.menu.size() == menus) {
        sink.add(name, line, menus >= Config::maxmenu ? "more than 8 menu entries: line ignored"
                                                      : "menu line needs D;text;kind; (and file; for kind f): ignored");
      } else if ((k == 'f' || k == 'h' || (k == 'm' && buf[1] != 's')) && fieldcount(buf, 1)) {
        long n = 0;
        const char* p = buf + 1;
        while (*p >= '0' && *p <= '9' && n < 1000) n = n * 10 + (*p++ - '0');
        if (n > (k == 'm' ? 9 : 25))
          sink.add(name, line, std::string("text number ") + std::to_string(n) + " has no slot: line ignored");
        else if (next == 0)
          sink.add(name, line, "text before the buffer line (ms): ignored");
        else if (cfg.nextmsgxr == next)
          sink.add(name, line, "text buffer too small for this text: line ignored");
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

// loadmodel, its reports put in line order: the two passes report in their own order.
int loadsorted(PriceSession& ps, MakeTables& mk, int x, const std::string& pfx, ReadCtx& ctx, CheckSink& sink) {
  const size_t first = sink.diags.size();
  int r = loadmodel(ps, mk, x, pfx, ctx);
  std::stable_sort(sink.diags.begin() + static_cast<long>(first), sink.diags.end(),
                   [](const Diag& a, const Diag& b) { return a.file == b.file && a.line < b.line; });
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
    scanconfig(scratch, cfg.conffile, sink);
    scanconfig(scratch, scratch.confiletxt, sink);
  }
  if (cfg.makelst.empty()) sink.add(cfg.conffile, 0, "no make file configured (no M line): nothing to price");

  auto ps = std::make_unique<PriceSession>();
  ReadCtx ctx;
  ctx.sink = &sink;
  loaduniv(*ps, univfilename(cfg.optionfile, cfg.autoyear), ctx);

  int makefiles = 0, models = 0;
  for (const MakeEntry& e : cfg.makelst) {
    auto mk = std::make_unique<MakeTables>();
    mk->makefile = makefilename(e.filename, cfg.autoyear);
    makeinit(*mk, ctx);
    if (!mk->makesfp.isopen()) continue;
    ++makefiles;
    const std::string bytes = readbytes(mk->makefile);
    if (mk->makecnt == 0) sink.add(mk->makefile, 0, "no make line: the make list is empty");
    for (int k = 0; k < mk->makecnt; ++k)
      if (mk->makelist[k].modcnt == 0)
        sink.add(mk->makefile, 0, std::string("make ") + mk->makelist[k].make + " has no models");
    for (int x = 0; x < mk->modelcnt; ++x) {
      ++models;
      checkposition(*mk, x, bytes, sink);
      ctx.file = mk->makefile;  // a price file that will not open is told at the model's line
      int r = loadsorted(*ps, *mk, x, cfg.stylefilepfx, ctx, sink);
      if (r != 0) continue;
      const bigbuf& b = *ps->base2;
      std::string who = std::string("model ") + mk->models[x].model;
      if (b.stylecnt == 0) sink.add(mk->makefile, mk->modelline[x], who + ": its price block has no styles");
      if (std::string f = tablefault(*ps, b); !f.empty())
        sink.add(mk->makefile, mk->modelline[x], who + ": tables inconsistent after loading (" + f + ")");
    }
  }

  int n = writediags(sink.diags, out);
  std::fprintf(out, "%s in %d make file%s and %d model%s\n",
               n == 0 ? "no problems" : (std::to_string(n) + (n == 1 ? " problem" : " problems")).c_str(), makefiles,
               makefiles == 1 ? "" : "s", models, models == 1 ? "" : "s");
  return n == 0 ? checkclean : checkproblems;
}

int dumpmodel(const std::string& makefile, const std::string& make, const std::string& model, FILE* out, FILE* err) {
  Config cfg;
  if (!readconfig(cfg, nullptr)) {
    std::fprintf(err, "vquote-check: %s: cannot open the configuration file\n", cfg.conffile.c_str());
    return checkunusable;
  }
  CheckSink sink;
  auto ps = std::make_unique<PriceSession>();
  ReadCtx ctx;
  ctx.sink = &sink;
  loaduniv(*ps, univfilename(cfg.optionfile, cfg.autoyear), ctx);

  auto mk = std::make_unique<MakeTables>();
  mk->makefile = makefile;
  makeinit(*mk, ctx);
  std::string fatal;
  if (!mk->makesfp.isopen()) {
    fatal = "cannot open the make file " + makefile;
  } else if (int mx = findmake(*mk, make); mx < 0) {
    fatal = mk->makefile + " has no make \"" + make + "\"";
  } else if (int x = findmodel(*mk, mx, model); x < 0) {
    fatal = "make \"" + make + "\" of " + mk->makefile + " has no model \"" + model + "\"";
  } else {
    ctx.file = mk->makefile;
    if (loadsorted(*ps, *mk, x, cfg.stylefilepfx, ctx, sink) != 0) {
      fatal = "NO INFORMATION FOR THIS MODEL";
    } else {
      std::string d = dumptables(*ps, *ps->base2, true, true);
      std::fwrite(d.data(), 1, d.size(), out);
    }
  }
  writediags(sink.diags, err);
  if (fatal.empty()) return checkclean;
  std::fprintf(err, "vquote-check: %s\n", fatal.c_str());
  return checkunusable;
}
