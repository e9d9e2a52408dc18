// Time from Enter on a model to its style screen in the screen buffer: open its price file,
// both passes, the loaded copy over the working one, and the style list drawn. For the
// largest model of the demo catalogue and for a model with every table at its limit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "tablelimits.h"
#include "catalogue/config.h"
#include "catalogue/loadmodel.h"
#include "screens/session.h"
#include "screens/stylescreen.h"
#include "platform/headless.h"

namespace {

struct Rig {
  Headless con;
  Config cfg;
  Switches sw;
  QuoteMemory mem;
  std::unique_ptr<Quote> q;
  Rig() { q = std::make_unique<Quote>(con, cfg, sw, mem); }
};

void load(Quote& q, int modelxr) {
  loadmodel(*q.ps, q.mk, modelxr, q.cfg.stylefilepfx, q.ctx);
  *q.ps->base = *q.ps->base2;
  displaystyle(q, 0);
}

void run(benchmark::State& state, Rig& r, int modelxr) {
  if (loadmodel(*r.q->ps, r.mem.mk, modelxr, r.cfg.stylefilepfx, r.q->ctx) != 0) {
    state.SkipWithError("model does not load");
    return;
  }
  for (auto _ : state) {
    load(*r.q, modelxr);
    benchmark::DoNotOptimize(r.con.screen().cell(4, 3));
  }
  state.counters["entries"] = r.q->ps->base->optcnt;
  state.counters["relations"] = r.q->ps->base->iecnt;
}

// The demo model with the most entries and relations, over every configured make file.
void BM_procmodel_largest_demo_model(benchmark::State& state) {
  char old[4096];
  if (!getcwd(old, sizeof old) || chdir(VQ_DEMO) != 0) {
    state.SkipWithError("no demo folder");
    return;
  }
  Rig r;
  readconfig(r.cfg, nullptr);
  std::string bestfile;
  int best = -1, bestsize = -1;
  for (const MakeEntry& m : r.cfg.makelst) {
    r.mem.mk.makefile = makefilename(m.filename, r.cfg.autoyear);
    makeinit(r.mem.mk, r.q->ctx);
    for (int i = 0; i < r.mem.mk.modelcnt; ++i) {
      if (loadmodel(*r.q->ps, r.mem.mk, i, r.cfg.stylefilepfx, r.q->ctx) != 0) continue;
      const int size = r.q->ps->base2->optcnt + r.q->ps->base2->iecnt;
      if (size > bestsize) bestsize = size, best = i, bestfile = r.mem.mk.makefile;
    }
  }
  if (best < 0) {
    state.SkipWithError("no demo model loads");
  } else {
    r.mem.mk.makefile = bestfile;
    makeinit(r.mem.mk, r.q->ctx);
    state.SetLabel(r.mem.mk.models[best].model);
    run(state, r, best);
  }
  if (chdir(old) != 0) state.SkipWithError("cannot go back");
}
BENCHMARK(BM_procmodel_largest_demo_model)->Unit(benchmark::kMicrosecond);

void BM_procmodel_full_tables(benchmark::State& state) {
  const std::string dir = "/tmp/vq-bench-procmodel";
  std::string cmd = "mkdir -p " + dir;
  if (std::system(cmd.c_str()) != 0) return;
  std::ofstream(dir + "/LIMITS") << limitblock();
  Rig r;
  r.cfg.stylefilepfx = dir + "/";
  r.mem.mk.makecnt = 1;
  r.mem.mk.modelcnt = 1;
  std::snprintf(r.mem.mk.models[0].lstname, sizeof r.mem.mk.models[0].lstname, "LIMIT");
  run(state, r, 0);
}
BENCHMARK(BM_procmodel_full_tables)->Unit(benchmark::kMicrosecond);

}  // namespace
