// Whether a loaded model's tables hold only indexes and references inside them.
#include "catalogue/tablecheck.h"

#include <cstring>

#include "catalogue/codes.h"

// Returns the first fault found. The counts are checked first because the later loops index by
// them.
std::string tablefault(const PriceSession& ps, const bigbuf& b) {
  // References up to 254 pass here: a universal number whose text is not loaded is no fault.
  auto badref = [&](int xr) { return xr > 254 && !ps.pooltext(xr); };
  if (b.stylecnt < 0 || b.stylecnt > maxopt || b.optcnt < b.stylecnt || b.optcnt > maxopt) return "entry counts";
  if (b.iecnt < 0 || b.iecnt > maxie || b.pccnt < 0 || b.pccnt > maxpc) return "relation or price-change count";
  if (ps.stringxr < poolstart || ps.stringxr > poolsize) return "text pool offset";
  // Offsets 1 to 254 are searched, so the header must end before the reserved offset 255.
  if (b.headerxr && !std::memchr(ps.stringpt + 1, 0, 254)) return "header text";
  if (ps.univused < 0 || ps.univused > univsize) return "universal text size";
  for (int n = 0; n < 256; ++n) {
    // univpt holds offset + 1, so a 0 turns into -1 and is skipped as not loaded.
    int at = ps.univpt[n] - 1;
    if (at < 0) continue;
    if (n < 1 || n > maxuniv || at >= ps.univused || !std::memchr(ps.univdata + at, 0, static_cast<size_t>(univsize - at)))
      return "universal text reference";
  }
  for (int k = 0; k < b.optcnt; ++k) {
    const option& o = b.options[k];
    if (o.id[7] != '\0') return "id not ended";
    if (badref(o.descriptxr)) return "description reference";
    if (o.iexr < 0 || o.iecnt < 0 || o.iexr + o.iecnt > b.iecnt) return "relation range";
    if (o.prxr < 0 || o.prcnt < 0 || o.prxr + o.prcnt > b.pccnt) return "price-change range";
    // Options carry their index plus one: the entry at index 5 must hold 6. Styles are exempt.
    if (k >= b.stylecnt && o.ref != k + 1) return "entry number";
  }
  for (int i = 0; i < b.iecnt; ++i)
    if (b.ie[i].ref >= b.optcnt) return "relation target";
  for (int i = 0; i < b.pccnt; ++i) {
    const pchange& p = b.pchg[i];
    // A package change must name a real entry; other types may hold noentry.
    if (p.type == pccode::package ? p.ref >= b.optcnt : (p.ref != noentry && p.ref >= b.optcnt)) return "price-change entry";
    if ((p.ref1 != noentry && p.ref1 >= b.optcnt) || (p.ref2 != noentry && p.ref2 >= b.optcnt)) return "condition entry";
  }
  int i = 0;
  // Negative references need their own test, since badref lets them through.
  for (; i < maxinfo && ps.infoxrtbl[i]; ++i)
    if (ps.infoxrtbl[i] < 0 || badref(ps.infoxrtbl[i])) return "information reference";
  if (i >= maxinfo) return "information table not ended";
  return {};
}
