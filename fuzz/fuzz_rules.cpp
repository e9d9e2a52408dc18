// The rules engine on a random block: a random style, then a random run of option-screen
// changes (the --try path), the engine's invariants checked after every one, and for some the
// styles comparison of those changes. Input: a style byte, an action count, four bytes per
// action (kind, entry, price low, price high), then the price block.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "documents/compare.h"
#include "rules/enginescript.h"
#include "catalogue/loadmodel.h"
#include "rules/rules.h"
#include "catalogue/tablecheck.h"
#include "catalogue/univfile.h"
#include "require.h"

namespace {

constexpr int maxacts = 48;

bool known(char c) { return c && std::strchr("OSsIEPpdCcDieo", c); }

// What must hold of the record after any change and its recomputation. loaded: the record as
// read, whose base statuses may be letters no rule gives.
void invariants(const PriceSession& ps, const bigbuf& b, const bigbuf& loaded, int stxr) {
  const std::string fault = tablefault(ps, b);
  require(fault.empty(), fault.c_str());
  require(b.optcnt == loaded.optcnt && b.stylecnt == loaded.stylecnt && b.iecnt == loaded.iecnt &&
              b.pccnt == loaded.pccnt,
          "table counts changed");
  require(b.selstyxr == stxr, "the chosen style changed");
  const int n = entrycount(b);
  for (int x = 0; x < n; ++x) {
    const option& o = b.options[x];
    const char was = loaded.options[x].orgstat;
    require(o.stat == was || o.stat == loaded.options[x].stat || known(o.stat), "status not a known letter");
    require(o.orgstat == was || known(o.orgstat), "base status not a known letter");
    require((o.refline >= 0 && o.refline <= n) || o.refline == refhand, "reference line outside the table");
  }
  // Totals: the sum of what is selected, shipping from the chosen alternative.
  int64_t cost = 0, list = 0;
  int32_t shcost = b.orgshcost, shlist = b.orgshlist;
  for (int x = stylecount(b); x < n; ++x) {
    const option& o = b.options[x];
    if (o.stat == 'S' || o.stat == 's') {
      cost += o.discost;
      list += o.dislist;
    } else if (o.stat == 'D') {
      shcost = o.discost;
      shlist = o.dislist;
    }
  }
  require(b.optcost == clampmoney(cost) && b.optlist == clampmoney(list), "option totals are not the sum of the selected");
  require(b.shcost == shcost && b.shlist == shlist, "shipping is not the chosen alternative's");
  const Grandtotal t = grandtotal(b);
  const option& s = b.options[stxr];
  require(t.cost == clampmoney(int64_t{s.discost} + shcost + clampmoney(cost)) &&
              t.list == clampmoney(int64_t{s.dislist} + shlist + clampmoney(list)),
          "grand total is not style + shipping + options");
  // The recomputation derives everything from the choices: doing it again changes nothing.
  auto again = std::make_unique<bigbuf>(b);
  SilentUI q;
  priceopt(*again, q);
  require(std::memcmp(again.get(), &b, sizeof b) == 0, "a second recomputation changed the record");
}

void loadtexts(PriceSession& ps) {
  std::string u;
  for (int n = 1; n <= maxuniv; n += 3) u += "#" + std::to_string(n) + ";Universal text " + std::to_string(n) + "\n";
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
  if (size < 2) return 0;
  const int nacts = data[1] % (maxacts + 1);
  const size_t head = 2 + 4 * static_cast<size_t>(nacts);
  if (size < head) return 0;
  TextFile f;
  f.openmemory(std::string(reinterpret_cast<const char*>(data) + head, size - head));
  ReadCtx ctx;
  loadblock(*ps, f, 0, ' ', ctx);
  bigbuf& b = *ps->base;
  if (stylecount(b) == 0) return 0;
  const auto loaded = std::make_unique<bigbuf>(b);
  const int stxr = data[0] % stylecount(b);

  // Actions as parseaction makes them: options for the changes, the style too for a price.
  static const char kinds[] = "+-=eisp";
  std::vector<Action> acts;
  const int nopts = entrycount(b) - stylecount(b);
  for (int k = 0; k < nacts; ++k) {
    const uint8_t* a = data + 2 + 4 * k;
    Action act;
    act.kind = kinds[a[0] % 7];
    act.price = static_cast<int16_t>(a[2] | a[3] << 8) * ((a[0] & 0x80) ? 1000 : 1);
    if (act.kind == 'p' && (a[0] & 0x40)) act.entry = stxr;
    else if (nopts > 0) act.entry = stylecount(b) + a[1] % nopts;
    else continue;
    acts.push_back(act);
  }

  SilentUI ui;
  std::vector<Action> styleprices;
  for (const Action& a : acts)
    if (a.kind == 'p' && a.entry == stxr) styleprices.push_back(a);
  playsession(b, ui, stxr, styleprices);
  invariants(*ps, b, *loaded, stxr);
  for (const Action& a : acts) {
    if (a.kind == 'p' && a.entry == stxr) continue;
    playaction(b, ui, a);
    invariants(*ps, b, *loaded, stxr);
  }

  // The same choices on every style side by side: the quote's own column comes to what was
  // just played, every row has a cell per style, and the paper keeps to 80 columns. One input
  // in eight (by its length): it plays the changes on every style again, which would otherwise
  // take most of the engine's fuzzing time.
  if (size % 8 != 0) return 0;
  *ps->base2 = *loaded;
  std::vector<Action> choices;
  std::map<int, int32_t> typed;
  for (const Action& a : acts)
    if (a.kind == 'p' && a.entry == stxr) typed[stxr] = a.price;
    else choices.push_back(a);
  const StylesCompare c = comparestyles(*ps, stxr, choices, typed);
  require(c.table.columns() == stylecount(b) && c.table.ref == stxr, "a column per style");
  const Grandtotal t = grandtotal(b), own = c.totals[static_cast<size_t>(stxr)];
  require(own.cost == t.cost && own.list == t.list, "the quote's own column is not the quote");
  for (const auto* part : {&c.table.head, &c.table.body, &c.table.foot})
    for (const CompareRow& r : *part)
      require(r.cells.size() == static_cast<size_t>(stylecount(b)) && r.differs.size() == r.cells.size(),
              "a row without a cell per style");
  const std::string paper = comparetext(c.table);
  for (size_t at = 0, end; at < paper.size(); at = end + 1) {
    end = paper.find('\n', at);
    if (end == std::string::npos) end = paper.size();
    require(end - at <= 80, "a printed line wider than 80 columns");
  }
  return 0;
}
