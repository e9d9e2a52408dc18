// The universal option file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "catalogue/loadmodel.h"
#include "catalogue/univfile.h"
#include "require.h"

// Reads the input as a universal option file into a session kept from one input to the next, then
// checks the pool's offsets, texts and reports.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto ps = std::make_unique<PriceSession>();
  TextFile f;
  f.openmemory(std::string(reinterpret_cast<const char*>(data), size));
  DiagList diags;
  ReadCtx ctx;
  ctx.sink = &diags;
  ctx.file = "option.94";
  readuniv(*ps, f, ctx);
  require(ps->univused >= 0 && ps->univused <= univsize);
  require(!ps->univpt[0] && !ps->univpt[254] && !ps->univpt[255]);
  for (int n = 1; n <= maxuniv; ++n) {
    int at = ps->univpt[n];
    if (!at) continue;
    require(at >= 1 && at <= ps->univused);
    const char* t = ps->univtext(n);
    // Offsets count from 1, as 0 means no text: with univused 10 and offset 4, 7 bytes remain.
    size_t room = static_cast<size_t>(ps->univused - (at - 1));
    // memchr goes first, so strlen runs only on a text that ends inside the used pool.
    require(std::memchr(t, 0, room) != nullptr && std::strlen(t) <= 44);
  }
  for (const Diag& d : diags.diags) require(d.line >= 0 && !d.what.empty());
  return 0;
}
