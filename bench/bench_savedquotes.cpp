// Alt-O over a folder of a thousand saved quotes: every file read and checked, the list sorted
// and drawn, then Esc.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "store/savedquote.h"
#include "screens/savedquotes.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace {

// The thousand files are written before the timed loop, so only opening the list is measured.
void BM_savedquotes_list_1000(benchmark::State& state) {
  char tmpl[] = "/tmp/vq-bench-quotes-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl) ? tmpl : "/tmp";
  for (int i = 0; i < 1000; ++i) {
    SavedQuote sq;
    sq.reference = "Customer " + std::to_string(i);
    // The remainders keep month and day at two digits: i = 11 gives 2026-12-11. Months run 10 to
    // 12 and days 10 to 19, so there are 30 different dates and the sort meets many equal ones.
    sq.date = "2026-" + std::to_string(10 + i % 3) + "-1" + std::to_string(i % 10) + " 10:00";
    sq.makefile = "trucks.94";
    sq.make = "Brannock";
    sq.model = "Cairn pickup";
    sq.style = "CX4S";
    for (int c = 0; c < 8; ++c) sq.choices.push_back("+OPT" + std::to_string(c));
    std::ofstream(dir + "/q" + std::to_string(i) + ".txt") << formatquote(sq);
  }
  Headless con;
  Config cfg;
  cfg.quotesdir = dir;
  Switches sw;
  QuoteMemory mem;
  auto q = std::make_unique<Quote>(con, cfg, sw, mem);
  for (auto _ : state) {
    // Queued anew on every pass, as each opening of the list needs its own Esc to end.
    con.keys({Key::Esc});
    benchmark::DoNotOptimize(openquotes(*q));
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_savedquotes_list_1000)->Unit(benchmark::kMillisecond);

}  // namespace
