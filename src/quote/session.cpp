// One pricing session: universal texts, price tables, the make file and the screens in turn.
#include "quote/session.h"

#include "quote/relations.h"

Quote::Quote(Console& c, Config& cf, Switches& s, QuoteMemory& m)
    : con(c), cfg(cf), sw(s), mem(m), mk(m.mk), ui(c), debugsink(c) {
  ctx.sink = sw.debug ? &debugsink : nullptr;
  ctx.con = &con;
  ctx.debug = sw.debug;
  ctx.meminfo = sw.meminfo;
  // A failed requirement opens the requirement screen from the engine's error box.
  ui.dispoptreq = [this](int entry) { dispoptreq(*this, entry); };
}

int price(Console& con, Config&, Switches&, QuoteMemory&) {
  con.dispmsg("Pricing is not available in this build.");
  return 0;
}
