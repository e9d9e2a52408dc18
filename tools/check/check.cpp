// The catalogue walk: reads a catalogue the way the program does and lists what the readers met.
#include "check.h"

#include <dirent.h>
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include "catalogue/config.h"
#include "catalogue/diag.h"
#include "catalogue/lines.h"
#include "catalogue/idtext.h"
#include "rules/rules.h"
#include "catalogue/sourceline.h"
#include "catalogue/loadmodel.h"
#include "catalogue/makelist.h"
#include "catalogue/pricesession.h"
#include "catalogue/tablecheck.h"
#include "catalogue/textref.h"
#include "catalogue/univfile.h"
#include "platform/textfile.h"
#include "files.h"
#include "otherfiles.h"
#include "positions.h"
#include "rulecheck.h"
#include "shown.h"
#include "sink.h"

namespace {

// Why a file named with the year is missing: the "Y" line that gave the year, and the files of
// the same name at another year (last year's, not yet renamed).
std::string yearhint(const Config& cfg, const std::string& name) {
  // The year carries its leading dot, so "autos.95" with year ".95" leaves the base "autos" and
  // the message shows substr(1), "95". Padding blanks go first, or the suffix comparison below
  // would fail.
  std::string year = cfg.autoyear;
  while (!year.empty() && year.back() == ' ') year.pop_back();
  std::string base = name;
  // A trailing 'b' may follow the year ("autos.95b") and is dropped so that the name can end in
  // the year.
  if (!base.empty() && base.back() == 'b') base.pop_back();
  // The length test also keeps the subtraction from wrapping below zero; a name that does not end
  // in the year gets no hint.
  if (year.empty() || base.size() <= year.size() || base.compare(base.size() - year.size(), year.size(), year) != 0) return "";
  base.resize(base.size() - year.size());
  std::vector<std::string> others;
  if (DIR* d = ::opendir(".")) {
    while (dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      // The base and its dot are matched without regard to case, and at least one character must
      // follow the dot.
      if (n.size() <= base.size() + 1 || ::strncasecmp(n.c_str(), (base + ".").c_str(), base.size() + 1) != 0) continue;
      const std::string y = n.substr(base.size() + 1);
      // Only an all-digit suffix counts: for the year ".95", "autos.94" is kept, while "autos.95"
      // and "autos.94b" are passed over.
      if (y.find_first_not_of("0123456789") == std::string::npos && "." + y != year) others.push_back(n);
    }
    ::closedir(d);
  }
  // readdir promises no order, so sorting keeps the message the same from run to run.
  std::sort(others.begin(), others.end());
  std::string w;
  // The 'Y' line is worth naming when it moved the year away from the configuration file's own.
  const size_t dot = cfg.conffile.rfind('.');
  // A configuration file whose name has no dot counts as moved, since it gives no year to agree
  // with.
  const bool moved = dot == std::string::npos || cfg.conffile.substr(dot) != year;
  if (cfg.yearline > 0 && (moved || !others.empty())) w = "the year " + year.substr(1) + " is the 'Y' line's, " + opened(cfg.yearfile) + ":" + std::to_string(cfg.yearline);
  for (const std::string& o : others)
    w += (w.empty() ? "" : "; ") + o + " is there: rename it for the year " + year.substr(1);
  return w.empty() ? "" : " (" + w + ")";
}

// Reads a make file as the program does; the names it puts in its reports as opened.
void readmakefile(MakeTables& mk, const std::string& name, ReadCtx& ctx, CheckSink& sink) {
  // Marks where this file's reports begin, so that the renaming leaves earlier ones alone.
  const size_t first = sink.diags.size();
  mk.makefile = name;
  makeinit(mk, ctx);
  // Both names are replaced because mk.makefile, read again after makeinit, can differ from the
  // name asked for.
  sink.renamein(first, name);
  sink.renamein(first, mk.makefile);
}

// loadmodel, the names in its reports as opened and the reports in line order (the two passes
// report in their own order).
int loadsorted(PriceSession& ps, MakeTables& mk, int x, const std::string& pfx, ReadCtx& ctx, CheckSink& sink) {
  const size_t first = sink.diags.size();
  int r = loadmodel(ps, mk, x, pfx, ctx);
  const std::string own = stylefilename(pfx, mk.models[x].lstname);
  // A pricefp of 0 means the prices are in the model's own file, not in a block of the make file.
  if (mk.models[x].pricefp == 0) sink.renamein(first, own);
  // The reason is added to the last report, so this must run before the sort and only if loading
  // reported something.
  if (r != 0 && mk.models[x].pricefp == 0 && sink.diags.size() > first) {
    if (std::string why = whynot(own); !why.empty()) sink.diags.back().what += ": " + why;
  }
  sortreports(sink, first, opened(mk.makefile));
  return r;
}

// A model named twice under one make: both are listed, and a name finds the first.
void twicelisted(const MakeTables& mk, CheckSink& sink) {
  for (int k = 0; k < mk.makecnt; ++k) {
    const makeinfo& mi = mk.makelist[k];
    // The second bound keeps a make's range inside the model table even if modxr + modcnt runs
    // past it.
    for (int x = mi.modxr; x < mi.modxr + mi.modcnt && x < mk.modelcnt; ++x)
      for (int y = mi.modxr; y < x; ++y)
        if (std::strcmp(mk.models[x].model, mk.models[y].model) == 0) {
          // The later line is the one reported. With A, B, A, A, the third and fourth are each
          // told once against the first, because the break stops at the earliest match.
          sink.add(mk.makefile, mk.modelline[x],
                   std::string("model ") + mk.models[x].model + " is listed twice under make " + mi.make + " (first at line " +
                       std::to_string(mk.modelline[y]) +
                       "): the make screen shows both, and a saved quote or a regression line reaches the first (remove one line)");
          break;
        }
  }
}

// One model's invoice percentage, in tenths, with its line and an entry it prices.
struct Percent {
  std::string file;
  int line = 0;
  int tenths = 0;
  // The number as the file gives it, kept for the message; comparisons use tenths.
  int written = 0;
  std::string example;  // "the invoice of 'LX' is estimated at 1423 against a list of 17790"
};

// Must run before the next load, because the session's source file and percentage position are
// those of the model loaded last.
Percent percentof(const PriceSession& ps, const bigbuf& b) {
  Percent p;
  p.file = ps.srcfile;
  const std::vector<int> at = linesat(ps.srcfile, {ps.percentfpt});
  p.line = at.empty() ? 0 : at[0];
  p.written = b.percent;
  // A value above 200 is taken to be in tenths already: 875 stays 875 (87.5 percent), while 87
  // becomes 870.
  p.tenths = b.percent > 200 ? b.percent : b.percent * 10;
  // Takes the first entry with an estimated cost and a list price above zero; without one the
  // example stays empty and the message leaves it out.
  for (int x = 0; x < entrycount(b) && p.example.empty(); ++x) {
    const option& o = b.options[x];
    if (o.aprox == '*' && o.list > 0)
      p.example = "the invoice of '" + shown(o.id) + "' is estimated at " + std::to_string(o.cost) + " against a list of " +
                  std::to_string(o.list);
  }
  return p;
}

// A percentage far from every other of the catalogue is a slip of the keyboard (%8 for %87).
void farpercent(const std::vector<Percent>& pcts, CheckSink& sink) {
  constexpr int far = 200;  // tenths: 20 points
  // With only two percentages each would be far from the other, and nothing would tell which one
  // is odd.
  if (pcts.size() < 3) return;
  for (const Percent& p : pcts) {
    int lo = 10000, hi = -10000;
    bool alone = true;
    for (const Percent& q : pcts) {
      // Compared by address, not value, so another model with the same percentage still counts as
      // a neighbour.
      if (&q == &p) continue;
      // One neighbour within 200 tenths clears a model, and a gap of exactly 200 is still near.
      // With 870, 880 and 80, only 80 is told, against a range of 87 to 88.
      alone = alone && std::abs(q.tenths - p.tenths) > far;
      lo = std::min(lo, q.tenths), hi = std::max(hi, q.tenths);
    }
    if (!alone) continue;
    // Prints tenths without a needless decimal: 870 gives "87" and 875 gives "87.5".
    auto pc = [](int t) { return std::to_string(t / 10) + (t % 10 ? "." + std::to_string(t % 10) : ""); };
    sink.add(p.file, p.line,
             "percentage " + std::to_string(p.written) + " is far from every other model's (" + pc(lo) + " to " + pc(hi) +
                 " percent of list)" + (p.example.empty() ? "" : ": " + p.example) +
                 " (write the invoice's percentage of list, e.g. %87)");
  }
}

}  // namespace

int checkcatalogue(FILE* out, FILE* err) {
  Config cfg;
  CheckSink sink;
  ReadCtx ctx;
  // Set before the first read, so that the configuration's own problems are collected too.
  ctx.sink = &sink;
  if (!readconfig(cfg, nullptr, &ctx)) {
    const std::string why = whynot(cfg.conffile);
    putline(err, "vquote-check: " + cfg.conffile + ": cannot open the configuration file" + (why.empty() ? "" : ": " + why));
    return checkunusable;
  }
  std::set<std::string> files;
  checkfile(cfg.conffile, sink, files);
  // The second configuration file is checked only if it opens under a different name; opening it
  // here is just a probe, and its absence is no problem.
  if (TextFile second; opened(cfg.confiletxt) != opened(cfg.conffile) && second.open(cfg.confiletxt))
    checkfile(cfg.confiletxt, sink, files);
  sortreports(sink, 0, opened(cfg.conffile));
  if (cfg.makelst.empty()) sink.add(cfg.conffile, 0, "no make file configured (no M line): nothing to price");

  // One session serves every model, so whatever is needed from a model must be taken before the
  // next one loads.
  auto ps = std::make_unique<PriceSession>();
  const std::string univname = univfilename(cfg.optionfile, cfg.autoyear);
  // Start of the reports from the universal file onward; the edits, the sort and the final
  // tellemptyrefs below all count from here.
  const size_t univat = sink.diags.size();
  sink.univmissing = loaduniv(*ps, univname, ctx) != 0;
  if (const std::string why = whynot(univname); sink.univmissing && !why.empty() && univat < sink.diags.size()) {
    std::string& w = sink.diags[univat].what;
    // The reason goes before the first ": " of the message, or at its end when there is none,
    // since find then gives npos and min picks the size.
    w.insert(std::min(w.find(": "), w.size()), " (" + why + ")");
  }
  if (sink.univmissing && univat < sink.diags.size()) sink.diags[univat].what += yearhint(cfg, univname);
  if (!sink.univmissing) {
    checkfile(univname, sink, files, false, true);
    sortreports(sink, univat, opened(univname));
  }

  int makefiles = 0, models = 0;
  std::vector<Percent> pcts;
  for (const MakeEntry& e : cfg.makelst) {
    auto mk = std::make_unique<MakeTables>();
    const size_t first = sink.diags.size();
    readmakefile(*mk, makefilename(e.filename, cfg.autoyear), ctx, sink);
    // A make file that did not open is not counted. Its reason and year hint go on the last
    // report, and the size tests keep back() from touching a report made before this file.
    if (!mk->makesfp.isopen()) {
      const std::string why = whynot(makefilename(e.filename, cfg.autoyear));
      if (!why.empty() && sink.diags.size() > first) sink.diags.back().what += ": " + why;
      if (sink.diags.size() > first) sink.diags.back().what += yearhint(cfg, makefilename(e.filename, cfg.autoyear));
      continue;
    }
    ++makefiles;
    checkfile(mk->makefile, sink, files, true);
    // Worked out once per make file, then used for the position check of each of its models.
    const MakeBytes bytes = makebytes(mk->makefile, sink);
    if (mk->makecnt == 0) sink.add(mk->makefile, 0, "no make line: the make list is empty");
    for (int k = 0; k < mk->makecnt; ++k)
      if (mk->makelist[k].modcnt == 0)
        sink.add(mk->makefile, mk->makeline[k], std::string("make ") + mk->makelist[k].make + " has no models");
    twicelisted(*mk, sink);
    for (int x = 0; x < mk->modelcnt; ++x) {
      // Counted before any check, so the summary includes models that could not be loaded.
      ++models;
      const size_t placed = sink.diags.size();
      // False means the position cannot be used and nothing is loaded. True may still come with a
      // report, which is what misplaced records.
      if (!checkposition(*mk, x, bytes, sink)) continue;
      const bool misplaced = sink.diags.size() > placed;
      if (mk->models[x].pricefp == 0) {
        const std::string own = stylefilename(cfg.stylefilepfx, mk->models[x].lstname);
        if (TextFile t; t.open(own)) checkfile(own, sink, files, false, true);
      }
      // Taken after the position reports, so the cut below drops what loading said and keeps the
      // complaint about the position.
      const size_t loaded = sink.diags.size();
      int r = loadsorted(*ps, *mk, x, cfg.stylefilepfx, ctx, sink);
      // Read from the wrong place, a block's lines say nothing about the block.
      if (misplaced) sink.diags.resize(loaded);
      if (r != 0) continue;
      const bigbuf& b = *ps->base2;
      std::string who = std::string("model ") + mk->models[x].model;
      if (b.stylecnt == 0 && !misplaced) sink.add(mk->makefile, mk->modelline[x], who + ": its price block has no styles");
      // The rules are checked only on tables found consistent; otherwise the fault itself is the
      // report.
      if (std::string f = tablefault(*ps, b); !f.empty())
        sink.add(mk->makefile, mk->modelline[x], who + ": tables inconsistent after loading (" + f + ")");
      else
        checkrules(*ps, b, sink);
      // A misplaced block's percentage is left out, because it would distort the comparison
      // between models.
      if (ps->percentfpt >= 0 && !misplaced) pcts.push_back(percentof(*ps, b));
    }
    // The make file's own lines first, blocks inside it included, then the models' own files.
    sortreports(sink, first, opened(mk->makefile));
  }

  // Waits until every make file is read, since each percentage is judged against all the others.
  farpercent(pcts, sink);
  const size_t others = sink.diags.size();
  checkother(cfg, sink, files);
  sortreports(sink, others, opened(cfg.logofile));
  tellemptyrefs(sink, univat);
  int n = writediags(sink.diags, out);
  std::fprintf(out, "%s in %d make file%s and %d model%s\n",
               n == 0 ? "no problems" : (std::to_string(n) + (n == 1 ? " problem" : " problems")).c_str(), makefiles,
               makefiles == 1 ? "" : "s", models, models == 1 ? "" : "s");
  // The status follows the count writediags returned, the same number the summary line shows.
  return n == 0 ? checkclean : checkproblems;
}

bool configuredmake(const Config& cfg, const std::string& name) {
  for (const MakeEntry& e : cfg.makelst) {
    const std::string now = makefilename(e.filename, cfg.autoyear);
    // The name at the configured year is accepted as it is or with a 'b' after it.
    if (name == now || name == now + "b") return true;
    const std::string& base = e.filename;
    // An empty base would match any name that starts with a dot, so it is skipped.
    if (base.empty() || name.compare(0, base.size() + 1, base + ".") != 0) continue;
    // For the base "autos", "autos.94b" gives "94" and is accepted; "autos.bak" keeps its letters
    // and "autos." leaves nothing, so both are refused.
    std::string year = name.substr(base.size() + 1);
    if (!year.empty() && year.back() == 'b') year.pop_back();
    if (!year.empty() && year.find_first_not_of("0123456789") == std::string::npos) return true;
  }
  return false;
}

std::string loadonemodel(OneModel& m, const std::string& makefile, const std::string& make, const std::string& model,
                         bool configured) {
  if (!readconfig(m.cfg, nullptr)) return m.cfg.conffile + ": cannot open the configuration file";
  // Tested before anything is opened, so a name outside the configuration never reaches the file
  // system as a make file.
  if (configured && !configuredmake(m.cfg, makefile))
    return "make file " + makefile + " is not one of the configuration's";
  CheckSink sink;
  ReadCtx ctx;
  ctx.sink = &sink;
  sink.univmissing = loaduniv(*m.ps, univfilename(m.cfg.optionfile, m.cfg.autoyear), ctx) != 0;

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
    // Separates the reports on this model from those on the universal and make files, so that the
    // fatal line quotes only the former.
    const size_t before = sink.diags.size();
    const std::string who = opened(mk.makefile) + ":" + std::to_string(mk.modelline[x]) + ": model " + model;
    const bool placed = checkposition(mk, x, makebytes(mk.makefile, sink), sink);
    if (!placed) {
      fatal = who + ": negative price block position " + std::to_string(mk.models[x].pricefp);
    } else if (loadsorted(*m.ps, mk, x, m.cfg.stylefilepfx, ctx, sink) != 0) {
      // Quotes the last report after sorting, or just names the model when loading reported
      // nothing.
      fatal = sink.diags.size() > before ? place(sink.diags.back()) + " (" : std::string("model ") + model + " (";
      fatal += "the program says \"NO INFORMATION FOR THIS MODEL\")";
    } else if (m.ps->base2->optcnt <= 0) {
      // Nothing to show or try; the first thing loading met is the likeliest reason.
      fatal = who + ": its price block yields no entry";
      if (sink.diags.size() > before) fatal += " (" + place(sink.diags[before]) + ")";
    }
  }
  tellemptyrefs(sink, 0);
  // Handed over on failure as well, so a caller can show the problems beside the fatal line.
  m.diags = std::move(sink.diags);
  return fatal;
}

int dumpmodel(const std::string& makefile, const std::string& make, const std::string& model, FILE* out, FILE* err) {
  // A model that cannot be dumped is told in one line, without the problems met on the way.
  OneModel m;
  if (std::string fatal = loadonemodel(m, makefile, make, model); !fatal.empty()) {
    putline(err, "vquote-check: " + fatal);
    return checkunusable;
  }
  const std::string d = shown(dumptables(*m.ps, *m.ps->base2, true, true), true);
  std::fwrite(d.data(), 1, d.size(), out);
  // Problems go to err so that out holds only the tables; they do not change the status, because
  // the model did load.
  writediags(m.diags, err);
  return checkclean;
}
