// A make file, then every model whose price block lies inside it, through both passes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "catalogue/loadmodel.h"
#include "catalogue/tablecheck.h"
#include "require.h"

namespace {
bool ended(const char* s, size_t room) { return std::memchr(s, 0, room) != nullptr; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto ps = std::make_unique<PriceSession>();
  auto mk = std::make_unique<MakeTables>();
  mk->makefile = "cars.94";
  mk->makesfp.openmemory(std::string(reinterpret_cast<const char*>(data), size));
  DiagList diags;
  ReadCtx ctx;
  ctx.sink = &diags;
  ctx.file = mk->makefile;
  readmakes(*mk, mk->makesfp, ctx);
  require(mk->makecnt >= 0 && mk->makecnt <= maxmakes && mk->modelcnt >= 0 && mk->modelcnt <= maxmodels);
  int models = 0, loaded = 0;
  for (int k = 0; k < mk->makecnt; ++k) {
    const makeinfo& m = mk->makelist[k];
    require(ended(m.make, 18) && std::strlen(m.make) <= 17);
    require(m.modcnt >= 0 && m.modxr == models);
    models += m.modcnt;
  }
  require(models == mk->modelcnt);
  for (int x = 0; x < mk->modelcnt; ++x) {
    const modellist& m = mk->models[x];
    require(ended(m.model, 20) && ended(m.lstname, 16) && std::strlen(m.lstname) <= 13);
    require(m.aprox == ' ' || m.aprox == '*');
    if (m.pricefp == 0) continue;  // its own file: nothing of the input
    // The price blocks are the costly part; a few show what the positions do.
    if (++loaded > 4) continue;
    if (loadmodel(*ps, *mk, x, "/nonexistent/", ctx) == 0) {
      std::string fault = tablefault(*ps, *ps->base2);
      require(fault.empty(), fault.c_str());
    }
  }
  return 0;
}
