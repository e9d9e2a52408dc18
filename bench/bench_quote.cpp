// Time of producing the printed quote of choice 3 with every table at its limit: 200 entries,
// 1000 relations, each option listed with its groups, 25 footer lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "documents/quotetext.h"
#include "rules/rules.h"

namespace {

constexpr int styles = 4;

// Options alternately selected, standard and offered; each has five relations (includes,
// requires, requires one of three classes) to its neighbours, 196 x 5 + 20 = 1000 in all.
void fill(PriceSession& ps, Config& cfg) {
  bigbuf& b = *ps.base;
  b = bigbuf{};
  b.stylecnt = styles;
  b.optcnt = maxopt;
  b.shcost = 400;
  b.shlist = 450;
  std::strcpy(ps.stringpt + 1, "Bench model 1994, every table at its limit");
  ps.stringxr = poolstart;
  int ie = 0;
  for (int x = 0; x < maxopt; ++x) {
    option& o = b.options[x];
    o.ref = static_cast<int16_t>(x + 1);
    std::snprintf(o.id, sizeof o.id, "X%-6d", x);
    char d[40];
    std::snprintf(d, sizeof d, "Option description %03d", x);
    o.descriptxr = static_cast<int16_t>(ps.stringxr);
    std::strcpy(ps.stringpt + ps.stringxr, d);
    ps.stringxr += static_cast<int>(std::strlen(d)) + 1;
    o.cost = o.discost = 100 + x;
    o.list = o.dislist = 120 + x;
    o.stat = x < styles ? 'E' : "SIO"[x % 3];
    o.iexr = static_cast<int16_t>(ie);
    if (x == 0) {
      o.stat = 'S';
      for (int k = 0; k < 20; ++k) b.ie[ie++] = {'I', static_cast<uint8_t>(styles + k)};
    } else if (x >= styles) {
      const char types[5] = {'i', 'N', 'n', '1', '2'};
      for (int k = 0; k < 5; ++k)
        b.ie[ie++] = {types[k], static_cast<uint8_t>(styles + (x + k + 1 - styles) % (maxopt - styles))};
    }
    o.iecnt = static_cast<int16_t>(ie - o.iexr);
  }
  b.iecnt = static_cast<int16_t>(ie);
  b.selstyxr = 0;
  b.optcost = 12345;
  b.optlist = 23456;
  procconf(cfg, "ms;4000;");
  for (int k = 0; k < 25; ++k) {
    char line[64];
    std::snprintf(line, sizeof line, "f%d;Footer line %d with @a@b pairs;", k, k);
    procconf(cfg, line);
  }
}

void BM_quotetext_choice3_full_tables(benchmark::State& state) {
  auto ps = std::make_unique<PriceSession>();
  Config cfg;
  fill(*ps, cfg);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string q = quotetext(*ps, *ps->base, cfg, printall);
    bytes = q.size();
    benchmark::DoNotOptimize(q.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["relations"] = ps->base->iecnt;
}
BENCHMARK(BM_quotetext_choice3_full_tables)->Unit(benchmark::kMicrosecond);

}  // namespace
