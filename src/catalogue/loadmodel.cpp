// One model's price block into the records, from the make file or the model's own file.
#include "catalogue/loadmodel.h"

#include <cstring>

#include "catalogue/lines.h"
#include "catalogue/pass1.h"
#include "catalogue/pass2.h"

using namespace vqread;

// pass1 clears the base record before it reads, so it has to run ahead of pass2, whose results it
// would otherwise wipe. srcfile then names the file that the positions kept in ps refer to.
void loadblock(PriceSession& ps, TextFile& fp, long pricefp, char aprox, ReadCtx& ctx) {
  pass1(ps, fp, pricefp, aprox, ctx);
  pass2(ps, fp, ctx);
  ps.srcfile = ctx.file;
}

// At most 12 characters of lstname go into the name: "abc.94" gives the prefix followed by
// "abc.94S".
std::string stylefilename(const std::string& stylefilepfx, const char* lstname) {
  return stylefilepfx + std::string(lstname, strnlen(lstname, 12)) + "S";
}

int loadmodel(PriceSession& ps, MakeTables& mk, int modelxr, const std::string& stylefilepfx, ReadCtx& ctx) {
  if (modelxr < 0 || modelxr >= mk.modelcnt || modelxr >= maxmodels) return -1;
  const modellist& m = mk.models[modelxr];
  TextFile own;
  TextFile* fp = &mk.makesfp;
  if (m.pricefp == 0) {
    std::string name = stylefilename(stylefilepfx, m.lstname);
    if (!own.open(name)) {
      // The report points at the model's line in the make file, because that line names the file
      // that did not open.
      ctx.file = mk.makefile;
      ctx.line = mk.modelline[modelxr];
      report(ctx, "model %s: cannot open its price file %s", m.model, name.c_str());
      return -1;
    }
    ctx.file = name;
    fp = &own;
  } else {
    if (!mk.makesfp.isopen()) {
      ctx.file = mk.makefile;
      ctx.line = mk.modelline[modelxr];
      report(ctx, "model %s: the make file holding its prices is not open", m.model);
      return -1;
    }
    ctx.file = mk.makefile;
  }
  // A model with its own file has pricefp 0, so its block is read from that file's first byte.
  loadblock(ps, *fp, m.pricefp, m.aprox, ctx);
  ps.swapbases();
  return 0;
}
