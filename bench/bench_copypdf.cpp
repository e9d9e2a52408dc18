// Time of making the customer's PDF copy of a quote of ten options (two of them packages with
// their members, thirty items of standard equipment, the footers): the first one of a process,
// font set-up included, and every one after it.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "pdf/copypdf.h"

namespace {

CustomerCopy tenoptions() {
  using Kind = CopyLine::Kind;
  auto field = [](const char* l, const char* v) { return CopyLine{Kind::field, l, v, 0, 0}; };
  auto money = [](const std::string& l, int64_t c, int indent = 0) { return CopyLine{Kind::money, l, "", c, indent}; };
  auto text = [](const std::string& t) { return CopyLine{Kind::text, t, "", 0, 0}; };
  CustomerCopy c;
  c.dealername = "Harbour Motors";
  c.dealerlines = {"12 Quay Street", "Port Ellis", "Phone 555-0142"};
  c.sections.push_back({"", {field("Quote number", "1042"), field("Date", "2027-01-02"), field("Valid until", "2027-02-01"), field("Salesperson", "Anna Berg")}});
  c.sections.push_back({"Customer", {field("Reference", "Dana O'Brien"), field("Phone", "555-0100"), field("E-mail", "dana@example.com")}});
  c.sections.push_back({"Vehicle", {field("Model year", "1994"), field("Make", "Marwick"), field("Model", "Tallis pickup"), field("Style", "TR2SL  Tallis SL 2WD regular cab, 6.5 ft bed"), field("Colour", "Harbour blue")}});
  CopySection opts{"Options", {}};
  for (int i = 1; i <= 10; ++i) {
    opts.lines.push_back(money("Option " + std::to_string(i) + " with a description of some length", i * 12345));
    if (i % 5 == 0)
      for (int m = 1; m <= 3; ++m) opts.lines.push_back({Kind::note, "Package member " + std::to_string(m), "included", 0, 1});
  }
  c.sections.push_back(opts);
  CopySection equip{"Standard equipment", {}};
  for (int i = 1; i <= 30; ++i) equip.lines.push_back(text("Standard item " + std::to_string(i)));
  c.sections.push_back(equip);
  c.sections.push_back({"Price", {money("Vehicle", 1386500), money("Options", 425100), money("Destination and delivery", 59500), {Kind::total, "Total list price", "", 1871100, 0}, text("Taxes, title, license and dealer preparation are not included."), text("Thank you for your business.")}});
  return c;
}

// The first PDF of a fresh process: fontconfig and pango set up from nothing. Each iteration
// forks a child that makes one; this process never touches the renderer before it.
void BM_CopyPdfFirstOfAProcess(benchmark::State& state) {
  const CustomerCopy c = tenoptions();
  for (auto _ : state) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::string pdf;
      ::_exit(copypdf(c, false, pdf).empty() && !pdf.empty() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("no PDF made");
  }
}
BENCHMARK(BM_CopyPdfFirstOfAProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyPdf(benchmark::State& state) {
  const CustomerCopy c = tenoptions();
  std::string pdf;
  for (auto _ : state) {
    benchmark::DoNotOptimize(copypdf(c, false, pdf));
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["bytes"] = static_cast<double>(pdf.size());
}
BENCHMARK(BM_CopyPdf)->Unit(benchmark::kMillisecond);

}  // namespace
