// Time of one key on the deal screen: the text read, every finance and lease figure worked
// out again (six terms, three down payments) and both columns drawn into the screen buffer.
#include <benchmark/benchmark.h>

#include <memory>

#include "catalogue/config.h"
#include "deal/dealsolve.h"
#include "rules/rules.h"
#include "screens/dealscreen.h"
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

  Bench() {
    // The longest grid the screen shows, at the dearest rate, over every kind of fee.
    for (const char* l : {"X;tax;8.875;", "X;fee;Documentation fee;150.00;taxed;capitalised;",
                          "X;fee;Title and registration;75.00;untaxed;signing;", "X;rebate;Manufacturer rebate;",
                          "X;rebate;Loyalty;", "X;apr;29.99;", "X;terms;24;36;48;60;72;120;", "X;residual;36;58;",
                          "X;leaseapr;6.00;", "X;acqfee;695.00;capitalised;"})
      procconf(cfg, l);
    q->b().optcnt = 1;
    q->b().stylecnt = 1;
    q->b().options[0].dislist = 17310;
    q->b().options[0].discost = 15500;
  }
};

// A digit typed into the selling price, then Backspace: each key changes the price and so
// every figure.
void BM_deal_key(benchmark::State& state) {
  Bench bn;
  DealScreen d(*bn.q, 0);
  d.key('1');
  d.key('6');
  d.key('8');
  d.key('0');
  bool typed = false;
  for (auto _ : state) {
    d.key(typed ? Key::Backspace : '5');
    typed = !typed;
    benchmark::DoNotOptimize(bn.con.screen().cell(9, 70));
  }
  state.counters["price"] = static_cast<double>(d.inputs().price);
}
BENCHMARK(BM_deal_key)->Unit(benchmark::kMicrosecond);

// The figures alone, no drawing.
void BM_deal_figures(benchmark::State& state) {
  Bench bn;
  DealInputs in = startdeal(bn.cfg.deal, 1731000, 1550000);
  for (auto _ : state) {
    in.price ^= 1;
    benchmark::DoNotOptimize(figuredeal(in));
  }
}
BENCHMARK(BM_deal_figures)->Unit(benchmark::kMicrosecond);

// One payment target worked out at the limits: the widest amounts, the dearest rate, the
// longest term, so the search halves the most cents; each kind of answer in turn.
void BM_deal_solve(benchmark::State& state) {
  Bench bn;
  DealInputs in = startdeal(bn.cfg.deal, maxmoney, maxmoney - maxmoney / 10);
  in.tradeallow = maxmoney / 3;
  in.tradepayoff = maxmoney / 4;
  in.leaseterm = maxterm;
  in.residual = 100;
  const PaymentTarget targets[] = {{123456789, maxterm, false, SolveFor::down},
                                   {123456789, maxterm, false, SolveFor::price},
                                   {123456789, maxterm, true, SolveFor::down},
                                   {123456789, maxterm, true, SolveFor::price}};
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(solvedeal(in, targets[k]));
    k = (k + 1) % 4;
  }
}
BENCHMARK(BM_deal_solve)->Unit(benchmark::kMicrosecond);

}  // namespace
