// Time of one full recomputation with every table at its limit.
#include <benchmark/benchmark.h>

#include "tablelimits.h"

#include <cstdio>
#include <cstring>

#include "rules/rules.h"

namespace {

constexpr int styles = 4;

}  // namespace

// Each option's ten relations include, select, offer, exclude and require its neighbours.
void limitrules(bigbuf& b) {
  b = bigbuf{};
  b.stylecnt = styles;
  b.optcnt = maxopt;
  b.orgshcost = 400;
  b.orgshlist = 450;
  int ie = 0, pc = 0, dollars = 0, conds = 0;
  for (int x = 0; x < maxopt; ++x) {
    option& o = b.options[x];
    o.ref = static_cast<int16_t>(x + 1);
    std::snprintf(o.id, sizeof o.id, "X%-6d", x);
    o.cost = 100 + x;
    o.list = 120 + x;
    o.stat = o.orgstat = x < styles ? 'E' : 'O';
    o.costper = 83;
    o.iexr = static_cast<int16_t>(ie);
    o.prxr = static_cast<int16_t>(pc);
    if (x == 0) {
      for (int k = 0; k < 20; ++k) b.ie[ie++] = {'O', static_cast<uint8_t>(styles + 2 * k + 1)};
    } else if (x >= styles && x % 2 == 0) {
      o.stat = 'S';
      // Later options override earlier ones on x + 1, x + 3 and x + 5; x's requirements hold
      // whichever of its neighbours is selected.
      const char types[10] = {'e', 'o', 's', 'i', 'n', 'N', '1', '2', 'r', 'z'};
      const int offs[10] = {7, 5, 3, 1, 1, 1, 3, 1, 9, 1};
      for (int k = 0; k < 10; ++k) {
        int t = x + offs[k];
        b.ie[ie++] = t < maxopt ? iedata{types[k], static_cast<uint8_t>(t)} : iedata{'r', 1};
      }
      if (dollars < 65) {
        b.pchg[pc++] = {'$', static_cast<uint8_t>(x + 1), 0, 0, noentry, noentry};
        ++dollars;
      }
    } else if (x >= styles && conds < 65) {
      b.pchg[pc++] = {x % 4 == 1 ? '&' : '|', static_cast<uint8_t>(x - 1), 50, 60,
                      static_cast<uint8_t>(x + 1 < maxopt ? x + 1 : noentry), noentry};
      ++conds;
    }
    o.iecnt = static_cast<int16_t>(ie - o.iexr);
    o.prcnt = static_cast<int16_t>(pc - o.prxr);
  }
  b.iecnt = static_cast<int16_t>(ie);
  b.pccnt = static_cast<int16_t>(pc);
}

namespace {

void BM_priceopt_full_tables(benchmark::State& state) {
  static bigbuf b;
  SilentUI ui;
  limitrules(b);
  choosestyle(b, 0);
  startoptions(b, 0);
  priceopt(b, ui);  // reach the steady state the option screen would be in
  for (auto _ : state) {
    priceopt(b, ui);
    benchmark::DoNotOptimize(b.optcost);
  }
  int selected = 0;
  for (int x = styles; x < maxopt; ++x) selected += b.options[x].stat == 'S';
  state.counters["selected"] = selected;
  state.counters["relations"] = b.iecnt;
  state.counters["pricechanges"] = b.pccnt;
}
BENCHMARK(BM_priceopt_full_tables)->Unit(benchmark::kMicrosecond);

// The worst a requirement failure can cost: 98 selected options A0..A97, each requiring its B,
// which only the next A selects ("s"); the last B is merely offered. Each drop breaks the one
// before, so one recomputation derives everything again 98 times before it settles.
void fillcascade(bigbuf& b) {
  b = bigbuf{};
  b.stylecnt = styles;
  b.optcnt = maxopt;
  int ie = 0;
  for (int x = 0; x < maxopt; ++x) {
    option& o = b.options[x];
    o.ref = static_cast<int16_t>(x + 1);
    std::snprintf(o.id, sizeof o.id, "X%-6d", x);
    o.cost = 100 + x;
    o.list = 120 + x;
    o.stat = o.orgstat = x < styles ? 'E' : 'O';
    o.iexr = static_cast<int16_t>(ie);
    const int k = x - styles;
    if (k >= 0 && k % 2 == 0) {  // A(k/2) at x, its B at x + 1, the previous B at x - 1
      o.stat = 'S';
      b.ie[ie++] = {'N', static_cast<uint8_t>(x + 1)};
      if (k > 0) b.ie[ie++] = {'s', static_cast<uint8_t>(x - 1)};
    }
    o.iecnt = static_cast<int16_t>(ie - o.iexr);
  }
  b.iecnt = static_cast<int16_t>(ie);
}

void BM_priceopt_requirement_cascade(benchmark::State& state) {
  static bigbuf start, b;
  SilentUI ui;
  fillcascade(start);
  choosestyle(start, 0);
  startoptions(start, 0);
  int left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b = start;
    state.ResumeTiming();
    priceopt(b, ui);
    benchmark::DoNotOptimize(b.optcost);
  }
  for (int x = styles; x < maxopt; ++x) left += b.options[x].stat == 'S';
  state.counters["selected_after"] = left;
}
BENCHMARK(BM_priceopt_requirement_cascade)->Unit(benchmark::kMicrosecond);

}  // namespace
