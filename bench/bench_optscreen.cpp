// Time of one key on the option screen with every table at its limit: the engine's full
// recomputation, the summary refresh and the list redrawn into the screen buffer.
#include <benchmark/benchmark.h>

#include "tablelimits.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "rules/rules.h"
#include "screens/optionscreen.h"
#include "screens/search.h"
#include "platform/headless.h"
#include "platform/keys.h"

void limitsession(PriceSession& ps) {
  bigbuf& b = *ps.base;
  limitrules(b);
  std::strcpy(ps.stringpt + 1, "Benchmark Motors 1994");
  int pool = poolstart;
  for (int x = 0; x < maxopt; ++x) {
    b.options[x].descriptxr = static_cast<int16_t>(pool);
    pool += std::snprintf(ps.stringpt + pool, 26, "Option number %d", x) + 1;
  }
}

namespace {

constexpr int styles = 4;

struct Bench {
  Headless con;
  Config cfg;
  Switches sw;
  QuoteMemory mem;
  std::unique_ptr<Quote> q = std::make_unique<Quote>(con, cfg, sw, mem);
  OptScreen st;

  Bench() {
    limitsession(*q->ps);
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

// One typed character in the search line: every entry's texts tested against the words, the
// highlight moved to the first match (a page redrawn) and the line drawn. The words grow to
// "option number 19" and shrink again, so each key changes the first match.
void BM_optscreen_search_char(benchmark::State& state) {
  Bench bn;
  FindLine f(*bn.q, bn.st);
  const std::string words = "option number 19";
  size_t len = 0;
  bool growing = true;
  for (auto _ : state) {
    if (growing) {
      f.key(static_cast<unsigned char>(words[len++]));
      growing = len < words.size();
    } else {
      f.key(Key::Backspace);
      growing = --len == 0;
    }
    benchmark::DoNotOptimize(bn.con.screen().cell(23, 10));
  }
  state.counters["entries"] = maxopt;
}
BENCHMARK(BM_optscreen_search_char)->Unit(benchmark::kMicrosecond);

}  // namespace
