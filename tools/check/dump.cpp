// The dump's line formats, for the checker's --dump.
#include "dump.h"

#include <cstdio>
#include <cstring>

namespace {

// Pool text for 255 and above, universal text for 1 to 254, else empty.
const char* textof(const PriceSession& ps, int xr) {
  // Offsets of 255 and up index the pool itself. The memchr demands a zero byte between xr and the
  // pool's end, so a caller printing the text with %s stays inside the pool; an offset at or past
  // poolsize gives "".
  if (xr > 254) {
    if (xr >= poolsize || !std::memchr(ps.stringpt + xr, 0, static_cast<size_t>(poolsize - xr))) return "";
    return ps.stringpt + xr;
  }
  const char* u = xr > 0 ? ps.univtext(xr) : nullptr;
  return u ? u : "";
}

void add(std::string& out, const char* fmt, auto... args) {
  char buf[256];
  // snprintf returns the length the whole line would have had, so a result of 300 is appended as
  // the 255 characters that buf holds.
  int n = std::snprintf(buf, sizeof buf, fmt, args...);
  if (n > 0) out.append(buf, static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1);
}

// An id field as the record holds it, never read past its 8 bytes.
std::string idof(const option& o) { return std::string(o.id, strnlen(o.id, sizeof o.id)); }

}  // namespace

std::string dumpentries(const PriceSession& ps, const bigbuf& b, bool relations, bool pchanges) {
  std::string out;
  // The count is clamped to 0..maxopt before it bounds the loop over options.
  int cnt = b.optcnt < 0 ? 0 : b.optcnt > maxopt ? maxopt : b.optcnt;
  for (int k = 0; k < cnt; ++k) {
    const option& o = b.options[k];
    add(out, "  %3d  %c %c %-8s %-42s %5ld %5ld\n", k, o.stat, o.orgstat, idof(o).c_str(), textof(ps, o.descriptxr),
        static_cast<long>(o.cost), static_cast<long>(o.list));
    if (relations) {
      // A slice of the shared relation table: iexr 10 with iecnt 3 prints rows 10, 11 and 12, cut
      // short by the rows in use and by the table's size.
      for (int i = o.iexr; i < o.iexr + o.iecnt && i < b.iecnt && i < maxie; ++i) {
        if (i < 0) continue;
        const iedata& r = b.ie[i];
        bool ok = r.ref < cnt;
        add(out, "              %3d  %c  %3d  %-8s  %-42s \n", i, r.type, r.ref, ok ? idof(b.options[r.ref]).c_str() : "",
            ok ? textof(ps, b.options[r.ref].descriptxr) : "");
      }
    }
    if (pchanges) {
      for (int i = o.prxr; i < o.prxr + o.prcnt && i < b.pccnt && i < maxpc; ++i) {
        if (i < 0) continue;
        const pchange& p = b.pchg[i];
        add(out, "              %3d  %c  %5d  %5d  %3d %3d %3d \n", i, p.type, static_cast<int>(p.ocost),
            static_cast<int>(p.olist), p.ref, p.ref1, p.ref2);
      }
    }
  }
  return out;
}
