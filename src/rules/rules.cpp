// The option rules engine over the working price record; shows things only through EngineUI.
#include "rules/rules.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "catalogue/codes.h"

namespace {

// Whether x is included or selected by one of the entries whose relations acted in this pass
// (an entry that includes or selects itself holds nothing of the user's).
bool heldbyother(const bigbuf& b, const bool* acted, int x) {
  const option& o = b.options[x];
  if ((o.stat != status::included && o.stat != status::selectedby) || o.refline >= refhand) return false;
  for (int y = stylecount(b), n = entrycount(b); y < n; ++y) {
    if (y == x || !acted[y]) continue;
    for (const iedata& r : relsof(b, y))
      if (r.ref == x && r.type == o.stat && (r.type == relcode::select || b.options[y].refline < refhand)) return true;
  }
  return false;
}

// How strongly a relation holds where several act on one option: the strongest wins, so that
// the order of the lines decides nothing. 0: it does not act on a target with that status.
int strength(char type, char target, bool handowner) {
  switch (type) {
    case relcode::exclude: return !handowner && target != status::unavailable ? 4 : 0;
    case relcode::include: return !handowner && target != status::unavailable ? 3 : 0;
    case relcode::select: return 2;
    case relcode::offer: return !handowner && target != status::unavailable && target != status::selected ? 1 : 0;
    default: return 0;
  }
}

// The relations of every option in acted, judged on the statuses the pass starts from. The
// cause named is the first option in the file of the winning kind.
void applyrelations(bigbuf& b, const bool* acted) {
  const int n = entrycount(b), ns = stylecount(b);
  char start[maxopt], win[maxopt] = {};
  int rank[maxopt] = {};
  int16_t cause[maxopt] = {};
  for (int x = 0; x < n; ++x) start[x] = b.options[x].stat;
  for (int y = ns; y < n; ++y) {
    if (!acted[y]) continue;
    const bool hand = b.options[y].refline >= refhand;
    for (const iedata& r : relsof(b, y)) {
      // A style's status belongs to the style screen, and an option's relation to itself
      // would take the user's own choice away or hold it for good.
      if (r.ref >= n || r.ref < ns || r.ref == y) continue;
      const int k = strength(r.type, start[r.ref], hand);
      if (k <= rank[r.ref]) continue;
      rank[r.ref] = k;
      win[r.ref] = r.type == relcode::offer ? status::madeoptional : r.type;
      cause[r.ref] = static_cast<int16_t>(y + 1);
    }
  }
  for (int x = ns; x < n; ++x)
    if (rank[x]) {
      b.options[x].stat = win[x];
      b.options[x].refline = cause[x];
    }
}

// Whether a conditional price holds: r gets each condition's inclchk.
bool condholds(const bigbuf& b, const pchange& p, int* r) {
  const uint8_t refs[3] = {p.ref, p.ref1, p.ref2};
  for (int k = 0; k < 3; ++k) r[k] = inclchk(b, refs[k]);
  if (p.type == pccode::anyof) return r[0] == 1 || r[1] == 1 || r[2] == 1;
  return r[0] != 0 && r[1] != 0 && r[2] != 0;
}

// An entry's own conditional prices, in the order its lines give them.
void ownprices(bigbuf& b, int opxr) {
  const int ns = stylecount(b);
  const bool style = opxr < ns;
  for (const pchange& p : pchsof(b, opxr)) {
    int r[3];
    if (p.type == pccode::package || !condholds(b, p, r)) continue;
    const uint8_t refs[3] = {p.ref, p.ref1, p.ref2};
    option& own = b.options[opxr];
    own.discost = p.ocost;
    own.dislist = p.olist;
    if (!style) own.aprox = own.orgaprox;
    for (int k = 0; k < 3; ++k)
      if (r[k] == 1 && refs[k] >= ns) {
        own.refline = static_cast<int16_t>(refs[k] + 1);
        break;
      }
  }
}

// A package price of a selected entry written on its target.
void packageprice(bigbuf& b, int opxr, const pchange& p) {
  const int ns = stylecount(b);
  option& t = b.options[p.ref];
  t.discost = p.ocost;
  t.dislist = p.olist;
  if (p.ref >= ns) t.aprox = t.orgaprox;
  if (opxr < ns) {
    t.cost = p.ocost;
    t.list = p.olist;
  } else {
    t.refline = static_cast<int16_t>(opxr + 1);
  }
}

// The package price that holds on each entry: of two packages pricing one entry the lower
// list price holds (then the lower invoice, then the first in the file). best[x] null: none.
void packagewinners(const bigbuf& b, const pchange** best, int16_t* owner) {
  const int n = entrycount(b), ns = stylecount(b);
  for (int y = ns; y < n; ++y) {
    if (b.options[y].stat != status::selected) continue;
    for (const pchange& p : pchsof(b, y)) {
      if (p.type != pccode::package || p.ref >= n) continue;
      const pchange* w = best[p.ref];
      if (w && (w->olist < p.olist || (w->olist == p.olist && w->ocost <= p.ocost))) continue;
      best[p.ref] = &p;
      owner[p.ref] = static_cast<int16_t>(y);
    }
  }
}

// Every option's prices on the statuses the relations left: each conditional price, then the
// package prices over them.
void applyprices(bigbuf& b) {
  const int n = entrycount(b), ns = stylecount(b);
  const pchange* best[maxopt] = {};
  int16_t owner[maxopt] = {};
  packagewinners(b, best, owner);
  for (int x = ns; x < n; ++x) ownprices(b, x);
  for (int x = 0; x < n; ++x)
    if (best[x]) packageprice(b, owner[x], *best[x]);
}

// Steps 1 to 3 of the recomputation: reset what relations derive, then apply them again.
// Returns whether the next run would start from the same state: false when an option lost
// its "S" or "D" (or its hand-set mark) in this run, after its own relations had acted, and
// when a package let go of a choice of the user's that now comes back. given marks the
// choices given back so far in this recomputation: one taken again stays taken, so that two
// rules that fight over it cannot go on for ever.
bool rederive(bigbuf& b, bool* given) {
  const int n = entrycount(b), ns = stylecount(b);
  if (isstyle(b, b.selstyxr)) {
    option& s = b.options[b.selstyxr];
    s.discost = s.cost;
    s.dislist = s.list;
  }
  // What the next run would start from differently if it changed: hand-set marks, and the
  // user's "S" and "D" that their base status would not give back.
  int16_t watch[maxopt];
  char kept[maxopt];
  int nwatch = 0;
  for (int x = ns; x < n; ++x) {
    option& o = b.options[x];
    const bool hand = o.refline >= refhand;
    if (!hand) {
      // A typed price that lost its hand mark is gone, and its estimate mark with it.
      o.discost = o.cost;
      o.dislist = o.list;
      o.aprox = o.orgaprox;
      o.refline = 0;
      if (o.stat != status::selected && o.stat != status::shipchosen) o.stat = o.orgstat;
    }
    if (hand || ((o.stat == status::selected || o.stat == status::shipchosen) && o.stat != o.orgstat)) {
      kept[nwatch] = hand ? 0 : o.stat;
      watch[nwatch++] = static_cast<int16_t>(x);
    }
  }
  // Statuses first, every selected option's relations at once, then the prices on them: the
  // pass is a function of the state it starts from, whatever the order of the lines.
  bool acted[maxopt] = {};
  for (int x = ns; x < n; ++x) acted[x] = b.options[x].stat == status::selected && !relsof(b, x).empty();
  applyrelations(b, acted);
  applyprices(b);
  bool settled = true;
  // The user's choice outlives a package that includes or selects it: kept aside while the
  // package holds it, given back once nothing does. An exclusion takes it for good.
  for (int x = ns; x < n; ++x) {
    option& o = b.options[x];
    if (!o.usersel || heldbyother(b, acted, x)) continue;
    if (o.stat == status::offered || o.stat == status::madeoptional || o.stat == status::shipping) {
      o.stat = o.usersel;
      given[x] = true;
      settled = false;
    }
    o.usersel = 0;
  }
  for (int k = 0; k < nwatch; ++k) {
    option& o = b.options[watch[k]];
    if (kept[k] ? o.stat == kept[k] : o.refline >= refhand) continue;
    if (kept[k] && !given[watch[k]] && heldbyother(b, acted, watch[k])) o.usersel = kept[k];
    settled = false;
  }
  return settled;
}

}  // namespace

bool present(char s) {
  return s == status::selected || s == status::selectedby || s == status::standard || s == status::included;
}

const iedata* bringrel(const bigbuf& b, int by, int x) {
  for (const iedata& r : relsof(b, by))
    if (r.ref == x && (r.type == relcode::include || r.type == relcode::select || r.type == relcode::offer)) return &r;
  return nullptr;
}

bool brings(const bigbuf& b, int by, int x) {
  return isoption(b, by) && b.options[by].stat != status::unavailable && bringrel(b, by, x);
}

std::vector<int> bringers(const bigbuf& b, int x) {
  std::vector<int> by;
  for (int y = stylecount(b), n = entrycount(b); y < n; ++y)
    if (brings(b, y, x)) by.push_back(y);
  return by;
}

int modstat(bigbuf& b, int opxr) {
  auto rels = relsof(b, opxr);
  if (rels.empty() || b.options[opxr].stat != status::selected) return 1;
  const int n = entrycount(b);
  const bool style = opxr < stylecount(b);
  // A hand-set owner keeps only its "s" relations and, as a style, the base-status ones.
  const bool hand = b.options[opxr].refline >= refhand;
  const auto num = static_cast<int16_t>(opxr + 1);
  for (const iedata& r : rels) {
    // A style's status belongs to the style screen: an option's relations never reach it, or
    // it would outlive the option, since the recomputation resets options only.
    if (r.ref >= n || (!style && r.ref < stylecount(b))) continue;
    option& t = b.options[r.ref];
    switch (r.type) {
      case relcode::offer:
        if (!hand && t.stat != status::unavailable && t.stat != status::selected) {
          t.stat = status::madeoptional;
          t.refline = num;
        }
        break;
      case relcode::exclude:
      case relcode::include:
        if (!hand && t.stat != status::unavailable) {
          t.stat = r.type;
          t.refline = num;
        }
        break;
      case relcode::select:
        if (style) {
          t.stat = t.orgstat = status::selectedby;
        } else {
          t.stat = status::selectedby;
          t.refline = num;
        }
        break;
      case relcode::standard:
      case relcode::optional:
      case relcode::unavailable:
      case relcode::shipchosen:
      case relcode::shipping:
      case relcode::packageonly:
      case relcode::caption:
        if (style) t.stat = t.orgstat = r.type;
        break;
      default:
        break;
    }
  }
  return 0;
}

void delpkgopt(bigbuf& b) {
  const int n = entrycount(b), ns = stylecount(b);
  for (int x = ns; x < n; ++x) {
    if (b.options[x].stat != status::packageonly) continue;
    bool offered = false;
    for (int y = ns; y < n && !offered; ++y) offered = brings(b, y, x);
    if (!offered) b.options[x].stat = b.options[x].orgstat = status::unavailable;
  }
}

int inclchk(const bigbuf& b, unsigned optxr) {
  if (optxr == noentry) return -1;
  // An index outside the table names nothing that could be on the vehicle.
  if (optxr >= static_cast<unsigned>(entrycount(b))) return 0;
  return present(b.options[optxr].stat) ? 1 : 0;
}

void modprice(bigbuf& b, int opxr) {
  auto pchs = pchsof(b, opxr);
  if (pchs.empty()) return;
  const int n = entrycount(b);
  for (const pchange& p : pchs)
    if (p.type == pccode::package && b.options[opxr].stat == status::selected && p.ref < n) packageprice(b, opxr, p);
  ownprices(b, opxr);
}

const pchange* pricein(const bigbuf& b, int x, int* owner) {
  if (!isoption(b, x)) return nullptr;
  const pchange* best[maxopt] = {};
  int16_t by[maxopt] = {};
  packagewinners(b, best, by);
  if (best[x]) {
    if (owner) *owner = by[x];
    return best[x];
  }
  const pchange* in = nullptr;
  for (const pchange& p : pchsof(b, x)) {
    int r[3];
    if (p.type != pccode::package && condholds(b, p, r)) in = &p;
  }
  if (in && owner) *owner = x;
  return in;
}

Unmet requnmet(const bigbuf& b, int entry) {
  const std::vector<Unmet> all = requnmetall(b, entry);
  return all.empty() ? Unmet{} : all.front();
}

std::vector<Unmet> requnmetall(const bigbuf& b, int entry) {
  std::vector<Unmet> out;
  const int n = entrycount(b);
  int cls[3] = {0, 0, 0};  // classes "n", "1", "2"
  for (const iedata& r : relsof(b, entry)) {
    if (r.ref >= n) continue;
    const option& t = b.options[r.ref];
    const char s = t.stat;
    if (r.type == relcode::needs) {
      bool gone = s == status::excluded || s == status::packageonly || s == status::offered || s == status::madeoptional;
      // Its own exclusion of what it requires does not count against the option.
      if (s == status::excluded && t.refline - 1 == entry) gone = false;
      if (gone) out.push_back({relcode::needs, r.ref});
    } else if (r.type == relcode::classn || r.type == relcode::class1 || r.type == relcode::class2) {
      int& c = cls[r.type == relcode::classn ? 0 : r.type == relcode::class1 ? 1
                                                                             : 2];
      if (c < 1) {
        if (present(s))
          c = 1;
        else if (s != status::unavailable)
          c = -1;
      }
    }
  }
  if (cls[2] < 0) out.push_back({relcode::class2, -1});
  if (cls[1] < 0) out.push_back({relcode::class1, -1});
  if (cls[0] < 0) out.push_back({relcode::classn, -1});
  return out;
}

int reqtest(const bigbuf& b, int entry, char* text, int textsize) {
  const Unmet u = requnmet(b, entry);
  if (!u.code) return 1;
  if (text && textsize > 0) {
    if (u.code == relcode::needs)
      std::snprintf(text, static_cast<size_t>(textsize), "Option #%d is required.", u.entry + 1);
    else
      std::snprintf(text, static_cast<size_t>(textsize), "At least one option in class '%c' is required.", u.code);
  }
  return 0;
}

int checkreq(const bigbuf& b, EngineUI& ui, int entry) {
  char text[80];
  if (reqtest(b, entry, text, sizeof text)) return 1;
  ui.reqerror(text, entry);
  return 0;
}

namespace {

bool addable(char s) { return s == status::offered || s == status::madeoptional || s == status::shipping; }

}  // namespace

bool optseltakes(const bigbuf& b, OptAct act, int entry) {
  if (!isoption(b, entry)) return false;
  const option& o = b.options[entry];
  if (act == OptAct::remove) return (o.stat == status::selected || o.stat == status::shipchosen) && o.stat != o.orgstat;
  return addable(o.stat) && (relsof(b, entry).empty() || reqtest(b, entry, nullptr, 0));
}

void optsel(bigbuf& b, EngineUI& ui, OptAct act, int entry) {
  if (!isoption(b, entry)) return;
  option& o = b.options[entry];
  if (act == OptAct::add) {
    if (!addable(o.stat)) return;
    if (!relsof(b, entry).empty() && !checkreq(b, ui, entry)) return;
    o.stat = o.stat == status::shipping ? status::shipchosen : status::selected;
  } else {
    if (o.stat == status::selected || o.stat == status::shipchosen)
      o.stat = o.orgstat;
    else
      ui.message("Option not selected");
  }
}

void redoopt(bigbuf& b, EngineUI& ui) {
  const int n = entrycount(b), ns = stylecount(b);
  bool shown[maxopt] = {}, given[maxopt] = {};
  // An option dropped for its requirements may have been the only cause of other statuses
  // and prices: derive again until a requirement pass drops nothing.
  for (;;) {
    // Each unsettled run loses an "S", "D" or hand-set mark for good, or gives back a choice a
    // package let go, so this ends; the bound only guards against a record no rule could produce.
    for (int k = 0; !rederive(b, given) && k < 2 * maxopt; ++k) {}
    bool dropped = false;
    for (int x = ns; x < n; ++x) {
      option& o = b.options[x];
      if (o.stat != status::selected || o.refline >= refnotest) continue;
      char text[80];
      if (reqtest(b, x, text, sizeof text)) continue;
      if (!shown[x]) {
        shown[x] = true;
        ui.reqdropped(text, x);
      }
      if (o.orgstat != status::selected) dropped = true;
      o.stat = o.orgstat;
      o.refline = 0;
    }
    if (!dropped) return;
  }
}

void priceopt(bigbuf& b, EngineUI& ui) {
  redoopt(b, ui);
  b.shcost = b.orgshcost;
  b.shlist = b.orgshlist;
  int64_t cost = 0, list = 0;
  for (int x = stylecount(b), n = entrycount(b); x < n; ++x) {
    const option& o = b.options[x];
    if (o.stat == status::selected || o.stat == status::selectedby) {
      cost += o.discost;
      list += o.dislist;
    } else if (o.stat == status::shipchosen) {
      b.shcost = o.discost;
      b.shlist = o.dislist;
    }
  }
  b.optcost = clampmoney(cost);
  b.optlist = clampmoney(list);
}

int choosestyle(bigbuf& b, int stxr) {
  if (!isstyle(b, stxr)) return 1;
  b.selstyxr = static_cast<int16_t>(stxr);
  b.options[stxr].stat = b.options[stxr].orgstat = status::selected;
  return 0;
}

int startoptions(bigbuf& b, int stxr) {
  if (!isstyle(b, stxr)) return 1;
  if (!relsof(b, stxr).empty()) modstat(b, stxr);
  if (!pchsof(b, stxr).empty()) modprice(b, stxr);
  // Whole-vehicle option prices against the style; the recomputation that follows resets them.
  const int32_t scost = b.options[stxr].cost, slist = b.options[stxr].list;
  for (int x = stylecount(b), n = entrycount(b); x < n; ++x) {
    option& o = b.options[x];
    if (o.stat == status::unavailable || o.dislist <= slist || o.list <= 0) continue;
    o.dislist = clampmoney(static_cast<int64_t>(o.dislist) - slist);
    o.discost = clampmoney(static_cast<int64_t>(o.discost) - scost);
  }
  delpkgopt(b);
  return 0;
}

bool byhandok(const bigbuf& b, int entry) {
  // A caption is text and a line not offered has no price: setting either would charge it.
  return isoption(b, entry) && b.options[entry].orgstat != status::caption && b.options[entry].orgstat != status::notoffered;
}

int sethand(bigbuf& b, int entry, char code) {
  if (!isoption(b, entry) || (code != status::excluded && code != status::included && code != status::selectedby) ||
      !byhandok(b, entry))
    return 1;
  b.options[entry].stat = code;
  b.options[entry].refline = refhand;
  // The hand setting is the user's word on it now.
  b.options[entry].usersel = 0;
  return 0;
}

int settyped(bigbuf& b, Typed type, int entry, int32_t list) {
  option* o = nullptr;
  if (type == Typed::option && isoption(b, entry) && byhandok(b, entry)) o = &b.options[entry];
  if (type == Typed::style && isstyle(b, entry)) o = &b.options[entry];
  if (!o) return 1;
  // A negative ratio (no list price was known) gives no invoice price: keep the one there is.
  if (type == Typed::option) {
    if (o->costper >= 0) o->discost = typedcost(list, o->costper);
    o->dislist = list;
    o->refline = refhand;
  } else {
    if (o->costper >= 0) o->cost = typedcost(list, o->costper, o->ownratio != 0 ? 100 : 200);
    o->list = list;
  }
  o->aprox = '*';
  return 0;
}

Grandsums grandsums(const bigbuf& b, StylePrices style) {
  Grandsums s{static_cast<int64_t>(b.shcost) + b.optcost, static_cast<int64_t>(b.shlist) + b.optlist};
  if (isstyle(b, b.selstyxr)) {
    const option& o = b.options[b.selstyxr];
    s.cost += style == StylePrices::shown ? o.discost : o.cost;
    s.list += style == StylePrices::shown ? o.dislist : o.list;
  }
  return s;
}

Grandtotal grandtotal(const bigbuf& b, StylePrices style) {
  const Grandsums s = grandsums(b, style);
  return {clampmoney(s.cost), clampmoney(s.list)};
}
