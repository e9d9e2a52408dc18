#include "catalogue/tables.h"

#include <algorithm>
#include <limits>

int entrycount(const bigbuf& b) { return std::clamp<int>(b.optcnt, 0, maxopt); }
int stylecount(const bigbuf& b) { return std::clamp<int>(b.stylecnt, 0, entrycount(b)); }
bool isoption(const bigbuf& b, int x) { return x >= stylecount(b) && x < entrycount(b); }
bool isstyle(const bigbuf& b, int x) { return x >= 0 && x < stylecount(b); }

std::span<const iedata> relsof(const bigbuf& b, int x) {
  if (x < 0 || x >= entrycount(b)) return {};
  const option& o = b.options[x];
  const int lim = std::clamp<int>(b.iecnt, 0, maxie);
  if (o.iexr < 0 || o.iecnt <= 0 || o.iexr >= lim) return {};
  return {b.ie + o.iexr, static_cast<size_t>(std::min(lim - o.iexr, static_cast<int>(o.iecnt)))};
}

std::span<const pchange> pchsof(const bigbuf& b, int x) {
  if (x < 0 || x >= entrycount(b)) return {};
  const option& o = b.options[x];
  const int lim = std::clamp<int>(b.pccnt, 0, maxpc);
  if (o.prxr < 0 || o.prcnt <= 0 || o.prxr >= lim) return {};
  return {b.pchg + o.prxr, static_cast<size_t>(std::min(lim - o.prxr, static_cast<int>(o.prcnt)))};
}

int32_t clampmoney(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t typedcost(int32_t list, int costper, int tenthsabove) {
  // 64-bit so that a nine-digit price times a ratio in tenths cannot wrap.
  int64_t cost = (static_cast<int64_t>(list) * costper + 50) / 100;
  // Whole-percent ratios reach 200 (an option whose invoice is above its list price must not
  // come out at a tenth of its price); a style's own ratio is in tenths above 100.
  if (costper > tenthsabove) cost = (cost + 5) / 10;
  return clampmoney(cost);
}
