// Text references to text, the engine's message texts and the diagnostic dump's text.
#include "catalogue/textref.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "catalogue/idtext.h"
#include "catalogue/tables.h"
#include "platform/console.h"
#include "platform/strprintf.h"

// Reference 255 takes the pool branch and finds its empty text there. A reference of 0 or below
// never reaches univtext and gives "".
const char* datapt(const PriceSession& ps, int xr, Console* con, int debug) {
  if (xr > 254) {
    const char* t = ps.pooltext(xr);
    return t ? t : "";
  }
  const char* u = xr > 0 ? ps.univtext(xr) : nullptr;
  if (debug && con) {
    if (xr == 0) {
      con->dispmsg("Universal option 0 requested.");
    } else if (!u) {
      char m[64];
      std::snprintf(m, sizeof m, "Error for %d on info data.\n", xr);
      con->dispmsg(m);
    }
  }
  return u ? u : "";
}

// Callers must test for null before using the result.
const char* opterrtext(int msgid) {
  if (msgid == 2) return "Option not selected";
  if (msgid == 3) return "Prog/data error.  Over max ie or pc entries.";
  return nullptr;
}

std::string dumptables(const PriceSession& ps, const bigbuf& b, bool relations, bool pchanges, Console* con,
                       int debug) {
  std::string out;
  const int cnt = entrycount(b);
  // Clamped counts keep both inner loops inside their tables even when the record is malformed.
  const int iecnt = std::clamp<int>(b.iecnt, 0, maxie), pccnt = std::clamp<int>(b.pccnt, 0, maxpc);
  for (int k = 0; k < cnt; ++k) {
    const option& o = b.options[k];
    out += strprintf("  %3d  %c %c %-8s %-42s %5ld %5ld\n", k, o.stat, o.orgstat, idof(o).c_str(),
                     datapt(ps, o.descriptxr, con, debug), static_cast<long>(o.cost), static_cast<long>(o.list));
    if (relations) {
      // A negative start is raised to 0 but the end still counts from the stored value: iexr -2
      // with iecnt 5 prints relations 0 to 2.
      for (int i = o.iexr < 0 ? 0 : o.iexr; i < o.iexr + o.iecnt && i < iecnt; ++i) {
        const iedata& r = b.ie[i];
        // A relation whose target lies outside the entries still gets its line, with the raw
        // number and blank id and text, so the dump shows the bad reference instead of following
        // it.
        bool ok = r.ref < cnt;
        out += strprintf("              %3d  %c  %3d  %-8s  %-42s \n", i, r.type, r.ref,
                         ok ? idof(b.options[r.ref]).c_str() : "",
                         ok ? datapt(ps, b.options[r.ref].descriptxr, con, debug) : "");
      }
    }
    if (pchanges) {
      // The three entry numbers are printed as stored and never used as indexes, so they need no
      // range test.
      for (int i = o.prxr < 0 ? 0 : o.prxr; i < o.prxr + o.prcnt && i < pccnt; ++i) {
        const pchange& p = b.pchg[i];
        out += strprintf("              %3d  %c  %5d  %5d  %3d %3d %3d \n", i, p.type,
                         static_cast<int>(p.ocost), static_cast<int>(p.olist), p.ref, p.ref1, p.ref2);
      }
    }
  }
  return out;
}
