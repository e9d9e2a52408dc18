// Time of one key on the option screen with every table at its limit: the engine's full
// recomputation, the summary refresh and the list redrawn into the screen buffer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "pricing/rules.h"
#include "quote/optionscreen.h"
#include "screen/headless.h"
#include "screen/keys.h"

namespace {

constexpr int styles = 4;

// 4 styles and 196 options with descriptions; every other option selected, each with ten
// relations on its neighbours (1000 relations with the style's), 130 price changes.
void fill(PriceSession& ps) {
  bigbuf& b = *ps.base;
  b = bigbuf{};
  b.stylecnt = styles;
  b.optcnt = maxopt;
  b.orgshcost = 400;
  b.orgshlist = 450;
  std::strcpy(ps.stringpt + 1, "Benchmark Motors 1994");
  int pool = poolstart, ie = 0, pc = 0, dollars = 0, conds = 0;
  for (int x = 0; x < maxopt; ++x) {
    option& o = b.options[x];
    o.ref = static_cast<int16_t>(x + 1);
    std::snprintf(o.id, sizeof o.id, "X%-6d", x);
    o.descriptxr = static_cast<int16_t>(pool);
    pool += std::snprintf(ps.stringpt + pool, 26, "Option number %d", x) + 1;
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
      const char types[10] = {'e', 'o', 's', 'i', 'n', 'N', '1', '2', 'r', 'z'};
      const int offs[10] = {7, 5, 3, 1, 1, 1, 3, 1, 9, 1};
      for (int k = 0; k < 10; ++k) {
        const int t = x + offs[k];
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

struct Bench {
  Headless con;
  Config cfg;
  Switches sw;
  QuoteMemory mem;
  std::unique_ptr<Quote> q = std::make_unique<Quote>(con, cfg, sw, mem);
  OptScreen st;

  Bench() {
    fill(*q->ps);
    choosestyle(q->b(), 0);
    openoptions(*q, 0);
    q->ui.dispoptreq = [](int) {};
    startopt(*q, st);
  }
  // The highlight on entry x, on the top row.
  void at(int x) {
    st.entry = st.topentry = x;
    st.line = st.top;
  }
};

// Enter on a selected option with ten relations, then on it again: remove, add, remove...
void BM_optscreen_enter_full_tables(benchmark::State& state) {
  Bench bn;
  const int x = 100;
  bn.at(x);
  int toggles = 0;
  char last = bn.q->b().options[x].stat;
  for (auto _ : state) {
    optkey(*bn.q, bn.st, Key::Enter);
    const char now = bn.q->b().options[x].stat;
    toggles += now != last;
    last = now;
    benchmark::DoNotOptimize(bn.con.screen().cell(5, 70));
  }
  // Every key must have changed the option, or the figure measures something else.
  state.counters["toggled"] = benchmark::Counter(toggles, benchmark::Counter::kAvgIterations);
  state.counters["relations"] = bn.q->b().iecnt;
}
BENCHMARK(BM_optscreen_enter_full_tables)->Unit(benchmark::kMicrosecond);

// Down on the bottom row: the list scrolls one row and two lines are drawn, no recomputation.
void BM_optscreen_scroll(benchmark::State& state) {
  Bench bn;
  const int last = maxopt - 1;
  for (auto _ : state) {
    if (bn.st.entry == last) {
      state.PauseTiming();
      bn.at(styles);
      for (int k = 0; k < 13; ++k) optkey(*bn.q, bn.st, Key::Down);
      state.ResumeTiming();
    }
    optkey(*bn.q, bn.st, Key::Down);
    benchmark::DoNotOptimize(bn.con.screen().cell(23, 10));
  }
}
BENCHMARK(BM_optscreen_scroll)->Unit(benchmark::kMicrosecond);

}  // namespace
