// One pricing session: universal texts, price tables, the make file and the screens in turn.
#include "screens/session.h"

#include <new>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "catalogue/loadmodel.h"
#include "catalogue/univfile.h"
#include "screens/makescreen.h"
#include "screens/relations.h"
#include "screens/savedquotes.h"
#include "screens/stylescreen.h"
#include "platform/listbox.h"
#include "platform/strprintf.h"

Quote::Quote(Console& c, const Config& cf, const Switches& s, QuoteMemory& m)
    : con(c), cfg(cf), sw(s), mem(m), mk(m.mk), ui(c, ps.get()), debugsink(c) {
  if (!mem.files.read) mem.files = {true, cfg.autoyear, cfg.optionfile};
  ctx.sink = sw.debug ? &debugsink : nullptr;
  ctx.con = &con;
  ctx.debug = sw.debug;
  ctx.meminfo = sw.meminfo;
  // A failed requirement opens the requirement screen from the engine's error box.
  ui.dispoptreq = [this](int entry) { dispoptreq(*this, entry); };
}

void openmakes(Quote& q) {
  if (makeinit(q.mk, q.ctx) == 0) q.mk.makecnt = 0;  // an unreadable file lists no makes
  q.mk.makexr = 0;
  bldmakescr(q);
  dispmake(q);
  if (q.mk.makecnt > 0) chgchoice(q.con, true, q.makescreen.mktop + q.mk.makexr, 12, q.make().make);
}

namespace {

int session(Quote& q) {
  PriceSession& ps = *q.ps;
  // The name stays changed: later sessions cut it at the same period.
  RunFiles& f = q.mem.files;
  f.optionfile = univfilename(f.optionfile, f.autoyear);
  if (loaduniv(ps, f.optionfile, q.ctx) != 0) {
    q.con.dispmsg(("IO error on option.YR file. " + f.optionfile).c_str());
    // A stepped year without its universal file would shut every later session out, before any
    // screen where the year could be stepped back: the next session starts from the
    // configuration's year again.
    if (f.autoyear != q.cfg.autoyear) f = RunFiles{};
    return -1;
  }
  if (q.sw.debug) q.con.dispmsg(strprintf(" Global opt size = %d, MAX = %d", ps.univused, univsize));

  if (detmake(q) < 0) return 0;
  openmakes(q);
  for (;;) {
    const MakeExit how = selmake(q);
    if (how == MakeExit::back) {
      if (q.cfg.makefilecnt() <= 1) break;
      q.mk.makesfp.close();
      if (detmake(q) < 0) break;
      openmakes(q);
    } else if (dispmodel(q) > 0) {
      selmodel(q);
    }
  }
  q.mk.makesfp.close();
  return 0;
}

}  // namespace

void procmodel(Quote& q, int modelxr, const SavedQuote* saved, const std::string& file) {
  PriceSession& ps = *q.ps;
  if (loadmodel(ps, q.mk, modelxr, q.cfg.stylefilepfx, q.ctx) != 0) {
    q.con.dispmsg("NO INFORMATION FOR THIS MODEL");
    return;
  }
  q.makescreen.modelxr = modelxr;
  for (bool again = true; again;) {
    *ps.base = *ps.base2;
    q.styleprices.clear();
    displaystyle(q, 0);
    if (saved) {
      const bool opened = reopenstyle(q, *saved, file);
      saved = nullptr;
      if (opened) continue;
    }
    again = selectstyle(q) != 0;
  }
}

int price(Console& con, const Config& cfg, const Switches& sw, QuoteMemory& mem) {
  std::unique_ptr<Quote> q;
  try {
    q = std::make_unique<Quote>(con, cfg, sw, mem);
  } catch (const std::bad_alloc&) {
    con.dispmsg(" Memory allocation error, can not process cars");
    return 0;
  }
  const int r = session(*q);
  q.reset();
#if defined(__GLIBC__)
  // The allocator keeps freed pages of the session for later use; the menu does not need them.
  malloc_trim(0);
#endif
  return r;
}
