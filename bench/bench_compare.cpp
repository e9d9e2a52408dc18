// Time to open the styles comparison with every table at its limit: the choices played on a
// copy of the model for each style, the table built and the screen drawn.
#include <benchmark/benchmark.h>

#include "tablelimits.h"

#include <memory>

#include "catalogue/codes.h"
#include "documents/compare.h"
#include "rules/rules.h"
#include "screens/comparescreen.h"
#include "screens/optionscreen.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace {

struct Bench {
  Headless con;
  Config cfg;
  Switches sw;
  QuoteMemory mem;
  std::unique_ptr<Quote> q = std::make_unique<Quote>(con, cfg, sw, mem);

  // A quote of `choices` options added one by one, odd entries from the first option on; with
  // styles, that many of the entries are styles (the rest options).
  explicit Bench(int choices, int styles = 0) {
    limitsession(*q->ps);
    if (styles > 0) q->b().stylecnt = static_cast<int16_t>(styles);
    *q->ps->base2 = *q->ps->base;
    choosestyle(q->b(), 0);
    openoptions(*q, 0);
    SilentUI silent;
    for (int x = stylecount(q->b()) + 1, k = 0; x < maxopt && k < choices; x += 2, ++k) {
      q->choices.push_back({actkind::add, x, 0});
      playaction(q->b(), silent, q->choices.back());
    }
  }
};

// Alt-C up to the first key: every style played, the table built, the whole screen drawn.
void BM_comparestyles_open(benchmark::State& state) {
  Bench bn(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  size_t rows = 0;
  for (auto _ : state) {
    bn.con.keys({Key::Esc});
    const StylesCompare c = comparestyles(*bn.q->ps, 0, bn.q->choices, bn.q->styleprices);
    runcompare(bn.con, c.table, "STYLES WITH THE SAME CHOICES", true);
    rows = c.table.body.size();
    benchmark::DoNotOptimize(bn.con.screen().cell(5, 30));
  }
  state.counters["styles"] = stylecount(*bn.q->ps->base2);
  state.counters["choices"] = static_cast<double>(bn.q->choices.size());
  state.counters["rows"] = static_cast<double>(rows);
}
// A quote of twenty choices, every option of the table chosen, as many styles as the demo's
// pickup has, and a hundred styles beside a hundred options (the engine's replay on each style
// is most of the time, so it grows with the styles).
BENCHMARK(BM_comparestyles_open)
    ->Args({20, 0})
    ->Args({98, 0})
    ->Args({20, 24})
    ->Args({20, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace
