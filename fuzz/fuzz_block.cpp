// A model's price block through both passes. The first byte picks the reading switches and the
// model's estimate mark, so the debug-only paths are tried as well.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "catalogue/loadmodel.h"
#include "catalogue/tablecheck.h"
#include "catalogue/univfile.h"
#include "require.h"

namespace {

// A few universal texts, as a catalogue would have them (some numbers deliberately absent).
void loadtexts(PriceSession& ps) {
  std::string u;
  for (int n = 1; n <= maxuniv; n += 2) u += "#" + std::to_string(n) + ";Universal text number " + std::to_string(n) + "\n";
  u += "#190;Prices subject to change without notice.\n";
  TextFile f;
  f.openmemory(u);
  ReadCtx ctx;
  readuniv(ps, f, ctx);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto ps = [] {
    auto p = std::make_unique<PriceSession>();
    loadtexts(*p);
    return p;
  }();
  if (size < 1) return 0;
  const uint8_t sw = data[0];
  TextFile f;
  f.openmemory(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  DiagList diags;
  ReadCtx ctx;
  ctx.sink = &diags;
  ctx.debug = sw & 1;
  ctx.meminfo = (sw >> 1) & 1;
  ctx.file = "TESTS";
  loadblock(*ps, f, 0, (sw & 4) ? '*' : ' ', ctx);
  std::string fault = tablefault(*ps, *ps->base);
  require(fault.empty(), fault.c_str());
  // The next input goes into the other record, as model after model does in the program.
  ps->swapbases();
  return 0;
}
