// Time of loading one model's price block with every table at its limit: 200 entries, 1000
// relation entries, 130 price changes and a full text pool, both passes, from memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "tablelimits.h"
#include "catalogue/loadmodel.h"
#include "catalogue/tablecheck.h"

namespace {

constexpr int styles = 2;
constexpr int opts = maxopt - styles;
constexpr int desclen = 27;  // 200 descriptions of 27 characters and their NULs: 5600 of the pool

std::string optid(int k) {
  char b[8];
  std::snprintf(b, sizeof b, "A%03d", (k % opts + opts) % opts);
  return b;
}

std::string desc(const char* what, int k) {
  char b[64];
  std::snprintf(b, sizeof b, "%s number %03d of the model", what, k);
  std::string s = b;
  s.resize(desclen, '.');
  return s;
}

}  // namespace

// Two styles, 198 options. Every option has five relations to its neighbours (the styles five
// each: 1000), the first 130 a price change ("$" or "&"); the information text fills the pool
// up to its last character.
std::string limitblock() {
  std::string s;
  const int infoleft = poolsize - poolstart - maxopt * (desclen + 1) - 1;  // 1: the separator
  s.append(static_cast<size_t>(infoleft / 2 - 1), 'i');
  s += '\n';
  s.append(static_cast<size_t>(infoleft - infoleft / 2 - 1), 'j');
  s += '\n';
  s += "\n>HBench Motors 1994            everything at its limit\n%875\n>s395;\n>S\n";
  for (int k = 0; k < styles; ++k) {
    std::string id = "S";
    id += std::to_string(k + 1);
    s += id + ";O;" + std::to_string(15000 + k) + ";18000;" + desc("Style", k) + "\n";
    s += " " + id + (k ? ";E;" : ";I;");
    for (int j = 0; j < 5; ++j) s += optid(5 * k + j) + (j < 4 ? ";" : "\n");
  }
  s += ">O\n";
  for (int k = 0; k < opts; ++k) {
    std::string id = optid(k);
    s += id + ";O;" + (k % 4 ? std::to_string(100 + k) : "0") + ";" + std::to_string(150 + k) + ";" +
         desc("Option", k) + "\n";
    s += " " + id + ";i;" + optid(k + 1) + ";" + optid(k + 2) + ";" + optid(k + 3) + "\n";
    s += " " + id + ";e;" + optid(k + 4) + ";" + optid(k + 5) + "\n";
    if (k < maxpc) {
      if (k % 2) s += " " + id + ";$;" + optid(k + 6) + ";90;110\n";
      else s += " " + id + ";&;80;100;" + optid(k + 7) + ";" + optid(k + 8) + ";\n";
    }
  }
  return s;
}

namespace {

void BM_loadblock_full_tables(benchmark::State& state) {
  auto ps = std::make_unique<PriceSession>();
  TextFile f;
  f.openmemory(limitblock());
  ReadCtx ctx;  // as in the program with switch d off: nobody listens
  loadblock(*ps, f, 0, ' ', ctx);
  const bigbuf& b = *ps->base;
  if (b.optcnt != maxopt || b.iecnt != maxie || b.pccnt != maxpc || ps->stringxr != poolsize ||
      !tablefault(*ps, b).empty()) {
    std::string m = "block not at the limits: optcnt " + std::to_string(b.optcnt) + " iecnt " + std::to_string(b.iecnt) +
                    " pccnt " + std::to_string(b.pccnt) + " text " + std::to_string(ps->stringxr);
    state.SkipWithError(m.c_str());
    return;
  }
  for (auto _ : state) {
    loadblock(*ps, f, 0, ' ', ctx);
    benchmark::DoNotOptimize(ps->base->iecnt);
  }
}
BENCHMARK(BM_loadblock_full_tables)->Unit(benchmark::kMicrosecond);

}  // namespace
