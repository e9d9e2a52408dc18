// "?" for the catalogue's author: the status with the relation or line that gave it, the
// requirements with the engine's verdict, every price change that could write the prices, and
// every line of the price file that names the entry.
#include <string>
#include <vector>

#include "catalogue/codes.h"
#include "platform/strprintf.h"
#include "rules/explainer.h"

namespace {

std::string money(int32_t cost, char mark, int32_t list) {
  return strprintf("%ld%s/%ld", static_cast<long>(cost), mark == '*' ? "*" : "", static_cast<long>(list));
}

// A ratio as typedcost reads it: whole percent up to tenthsabove, tenths of a percent above.
std::string ratiotext(int costper, int tenthsabove) {
  // The limit decides the unit: 150 reads "150%" with a limit of 200 but "15.0%" with 100. A value
  // equal to the limit is still whole percent.
  if (costper > tenthsabove) return strprintf("%d.%d%%", costper / 10, costper % 10);
  return strprintf("%d%%", costper);
}

}  // namespace

namespace explainer {

// Uses the status letter itself as the relation code, comparing it with relcode values and handing
// it to actors. Sources are tried in turn: set by hand, a selected option's relation, the base
// status, the entry REL names, and last the bare wording.
void Why::derived(char c) {
  // These three tables run in parallel and w indexes them all, so a kind must hold the same
  // position in each.
  static const char* const byhand[] = {"selected by hand (REL 999)", "included by hand (REL 999)",
                                       "left out by hand (REL 999)", "kept by hand (REL 999)"};
  static const char* const by[] = {"selected with ", "included at no charge in ", "excluded by ", "offered by "};
  static const char* const plain[] = {"selected as part of the vehicle", "included at no charge", "excluded",
                                      "offered"};
  const int w = c == relcode::select ? 0 : c == relcode::include ? 1
                                       : c == relcode::exclude   ? 2
                                                                 : 3;
  const option& o = me();
  // refline holds two things: from refhand up it marks a status set by hand, below that it is the
  // index of the responsible entry plus one, with 0 for none. This test comes first, or a hand
  // mark would be read as an entry further down.
  if (o.refline >= refhand) {
    head(byhand[w]);
    return;
  }
  const std::vector<Actor> who = actors(c);
  // REL names the entry that wrote the status unless a price change wrote it afterwards;
  // of several of one kind the engine names the first in the file.
  if (const Actor* p = pick(who)) {
    head(by[w] + name(p->owner));
    add(strprintf("  by its '%c' relation, ", c) + ieat(*p->rel));
    std::string also;
    for (const Actor& a : who)
      if (a.owner != p->owner) also += (also.empty() ? "" : ", ") + shortname(a.owner);
    if (!also.empty()) add("  also by " + also);
  } else if (o.orgstat == c) {
    head(plain[w]);
    add("  " + origin());
  } else if (o.refline > 0) {
    // An entry is recorded but no relation of a selected option accounts for the status, so the
    // name stands without a file line. A refline of 12 names index 11.
    head(by[w] + name(o.refline - 1));
  } else {
    head(plain[w]);
  }
}

// A relation of the chosen style settles the matter first. Otherwise an entry loaded as
// package-only whose base status is now unavailable has no package left, and the entries that
// could have brought it are listed with their own status. What remains gets the origin of its base
// status.
void Why::notavailable() {
  const option& o = me();
  if (const iedata* r = stylerel(relcode::unavailable)) {
    head("not available: the style rules it out");
    add("  " + name(b.selstyxr) + ", its 'E' relation, " + ieat(*r));
  } else if (org.options[x].orgstat == status::packageonly && o.orgstat == status::unavailable) {
    head("not available: it comes only in a package, and no package is available");
    bool any = false;
    for (int y = stylecount(b), n = entrycount(b); y < n; ++y)
      if (const iedata* r = bringrel(b, y, x)) {
        add("  " + name(y) + " (" + statof(y) + ") would bring it, " + ieat(*r));
        any = true;
      }
    if (!any) add("  no entry includes, selects or offers it");
  } else {
    head("not available for this style");
    add("  " + origin());
  }
}

void Why::status() {
  const option& o = me();
  switch (o.stat) {
    // stat is where the entry stands now, orgstat its base status: the same letter in both means
    // the selection came with the vehicle and not from the user.
    case status::selected:
      if (o.orgstat == status::selected) {
        head("selected from the start; it cannot be removed");
        add("  " + origin());
      } else {
        head("selected by you; - or Del removes it");
      }
      break;
    case status::selectedby:
    case status::included:
    case status::excluded:
    case status::madeoptional:
      derived(o.stat);
      break;
    case status::standard:
      head("standard equipment of this style; no charge");
      add("  " + origin());
      break;
    case status::offered:
      head("offered, not selected; + or Ins adds it");
      if (stylerel(relcode::optional)) add("  " + origin());
      break;
    case status::unavailable:
      notavailable();
      break;
    case status::packageonly: {
      head("comes only with a package:");
      const std::vector<int> by = bringers(b, x);
      for (int y : by) {
        // Dereferenced without a test, so bringers must return just those entries for which
        // bringrel finds a relation.
        const iedata& r = *bringrel(b, y, x);
        const char* how = r.type == relcode::include ? "included in " : r.type == relcode::select ? "selected with "
                                                                                                  : "offered by ";
        add("  " + std::string(how) + name(y) + ", " + ieat(r));
      }
      if (by.empty()) add("  no available entry brings it");
      break;
    }
    case status::shipping: head("another shipping charge, not chosen; + chooses it"); break;
    case status::shipchosen: head("the chosen shipping charge: it replaces the model's"); break;
    case status::caption: head("a caption: a heading of the list, not an option"); break;
    case status::notoffered: head("not offered; its line shows blank unless Alt-L is on"); break;
    case status::printcaption: head("shown as an option, printed as a caption line"); break;
    default: head("no rule acts on this status"); break;
  }
  if (o.usersel) add("  your own choice, kept while a package holds it");
}

// Looks both ways: first what x itself asks for, closed by the verdict of reqtest, then which
// other entries ask for x. Outright requirements get a line each, while the members of a class
// share one line, because any one of them is enough.
void Why::requirements() {
  const int n = entrycount(b);
  bool any = false;
  std::string members[3];
  const iedata* first[3] = {};
  for (const iedata& r : relsof(b, x)) {
    if (r.ref >= n) continue;
    if (r.type == relcode::needs) {
      add("Requires " + name(r.ref) + ": now " + statof(r.ref) + ", " + ieat(r));
      any = true;
    } else if (r.type == relcode::classn || r.type == relcode::class1 || r.type == relcode::class2) {
      const int c = r.type == relcode::classn ? 0 : r.type == relcode::class1 ? 1
                                                                              : 2;
      // The class line cites one place in the file, that of its first member. The pointer also
      // tells the loop below that the class occurs at all.
      if (!first[c]) first[c] = &r;
      members[c] += (members[c].empty() ? "" : ", ") + shortname(r.ref) + strprintf(" (%c)", b.options[r.ref].stat);
    }
  }
  for (int c = 0; c < 3; ++c)
    if (first[c]) {
      add(strprintf("Requires one of class %c: ", "n12"[c]) + members[c] + ", " + ieat(*first[c]));
      any = true;
    }
  if (any) {
    char text[80];
    if (reqtest(b, x, text, sizeof text))
      add("  its requirements are met now");
    else
      add(std::string("  not met now: ") + text);
  }
  for (int y = stylecount(b); y < n; ++y) {
    if (y == x || b.options[y].stat == status::unavailable) continue;
    auto rels = relsof(b, y);
    for (const iedata& r : rels) {
      if (r.ref != x) continue;
      if (r.type == relcode::needs) {
        add("Needed by " + name(y) + " (" + statof(y) + "): it requires it, " + ieat(r));
      } else if (r.type == relcode::classn || r.type == relcode::class1 || r.type == relcode::class2) {
        std::string m;
        // Any member satisfies a class, so naming x alone would mislead: the relations of y are
        // walked again to gather the whole class that x belongs to.
        for (const iedata& s : rels)
          if (s.type == r.type && s.ref < n) m += (m.empty() ? "" : ", ") + shortname(s.ref);
        add("Needed by " + name(y) + " (" + statof(y) + "): " + strprintf("one of class %c: ", r.type) + m + ", " +
            ieat(r));
      }
    }
  }
}

void Why::conditions(const pchange& p) {
  const uint8_t refs[3] = {p.ref, p.ref1, p.ref2};
  bool any = false;
  for (uint8_t r : refs) {
    // Unused slots are dropped before the range test, so that they are not reported as entries
    // outside the table.
    if (r == noentry) continue;
    any = true;
    if (r >= entrycount(b)) {
      add("  an entry outside the table: does not hold");
      continue;
    }
    add("  " + name(r) + ": " + statof(r) + (present(b.options[r].stat) ? ", holds" : ", does not hold"));
  }
  // With nothing to test, "any of" can never come true, while "all of" is true at once.
  if (!any) add(p.type == pccode::anyof ? "  no conditions: never" : "  no conditions: always");
}

// Goes from the file's price through the style's price and the candidate changes to the price in
// effect, then to what the summary charges. f holds the values as loaded; in o, cost and list are
// the price for this style, discost and dislist the displayed one.
void Why::prices() {
  const option& o = me();
  const option& f = org.options[x];
  if (o.stat == status::caption) return;
  add("Prices (invoice/list) in the price file: " + money(f.cost, f.aprox, f.list) + ", " + entat(x));
  if (f.aprox == '*') add("  * the invoice is estimated from the model's ratio of invoice to list");
  if (o.cost != f.cost || o.list != f.list) {
    std::string from;
    for (const pchange& p : pchsof(b, b.selstyxr))
      if (p.type == pccode::package && p.ref == x) from = ", the style's '$' line, " + pcat(p);
    add("For this style: " + money(o.cost, ' ', o.list) + from);
  }
  const bool hand = o.refline >= refhand;
  const Cand* eff = effective();
  // eff points into cands_, which the address comparison below relies on. Refilling the list would
  // leave it dangling, so that is done just for a hand-set price, where effective gives null.
  if (hand) cands_ = candidates();
  for (const Cand& c : cands_) {
    const pchange& p = *c.p;
    const char* verdict = &c == eff ? "in effect" : "not in effect";
    if (p.type == pccode::package) {
      add("Package price " + money(p.ocost, ' ', p.olist) + " from " + name(c.owner) + ", " + pcat(p));
      add("  " + shortname(c.owner) + " is " + statof(c.owner) + ": " + verdict);
    } else {
      add("Price " + money(p.ocost, ' ', p.olist) + (p.type == pccode::anyof ? " if any of these" : " if all of these") +
          strprintf(" ('%c' line, ", p.type) + pcat(p) + "):");
      conditions(p);
      add(std::string("  ") + verdict);
    }
  }
  if (hand) {
    add("Set by hand (REL 999): the prices stay " + money(o.discost, o.aprox, o.dislist));
    // A typed list price is recognised by recomputing it: the invoice must equal what typedcost
    // gives for the list and the ratio. An estimate that still has the file's list price is ruled
    // out, since it could pass the same test with nothing typed.
    const bool typed = o.aprox == '*' && o.costper >= 0 && o.discost == typedcost(o.dislist, o.costper) &&
                       !(f.aprox == '*' && o.dislist == f.list);
    if (typed) add("  a typed list price: invoice = list x " + ratiotext(o.costper, 200) + ", its ratio");
  }
  const std::string now = money(o.discost, o.aprox, o.dislist);
  // The order matters: a hand-set price goes before a price change, and a price change before the
  // style's or the file's own price. The last branch gives the figures without a source, when none
  // of these accounts for them.
  if (hand)
    add("In effect: " + now + ", as set by hand");
  else if (eff && eff->p->type == pccode::package)
    add("In effect: " + now + ", the package price from " + shortname(eff->owner));
  else if (eff)
    add("In effect: " + now + ", the conditional price of " + pcat(*eff->p));
  else if (o.discost == o.cost && o.dislist == o.list)
    add("In effect: " + now + (o.cost != f.cost || o.list != f.list ? ", the price for this style" : ", the price file's"));
  else
    add("In effect: " + now);
  if (o.stat == status::selected || o.stat == status::selectedby)
    add("In the summary: charged " + money(o.discost, o.aprox, o.dislist));
  else if (o.stat == status::shipchosen)
    add("In the summary: it replaces the shipping charge with " + money(o.discost, ' ', o.dislist));
  else
    add("In the summary: not charged (" + statof(x) + ")");
}

// ref changes its meaning with the type: in a package line it is the entry being priced, in the
// others the first of up to three conditions.
std::string Why::pcitem(const pchange& p) const {
  if (p.type == pccode::package) return "'$' " + (p.ref < entrycount(b) ? shortname(p.ref) : std::string("?")) + " " +
                                        money(p.ocost, ' ', p.olist);
  std::string s = strprintf("'%c' ", p.type) + money(p.ocost, ' ', p.olist);
  const uint8_t refs[3] = {p.ref, p.ref1, p.ref2};
  std::string c;
  for (uint8_t r : refs)
    if (r != noentry && r < entrycount(b)) c += (c.empty() ? "" : ", ") + shortname(r);
  return c.empty() ? s : s + " if " + c;
}

void Why::sources() {
  const int n = entrycount(b);
  add("Where it comes from: " + (pl.file.empty() ? std::string("the price file") : pl.file));
  const char* kind = isstyle(b, x) ? "style" : me().stat == status::caption ? "caption"
                                                                            : "option";
  add("  " + entat(x) + ": the " + kind + " line");
  for (const iedata& r : relsof(b, x))
    add("  " + ieat(r) + strprintf(": '%c' ", r.type) + (r.ref < n ? name(r.ref) : std::string("?")) +
        (r.type == relcode::voided ? " (given twice: voided)" : ""));
  for (const pchange& p : pchsof(b, x)) add("  " + pcat(p) + ": " + pcitem(p));
  bool told = false;
  // Starts at 0, unlike the walk in requirements, so that lines under the styles are found too.
  for (int y = 0; y < n; ++y) {
    if (y == x) continue;
    // told is captured by reference from outside the loop, so the heading appears once, before the
    // first hit, and not at all when no other entry names x.
    auto tell = [&](const std::string& line) {
      if (!told) add("Lines under other entries that name it:");
      told = true;
      add(line);
    };
    for (const iedata& r : relsof(b, y))
      if (r.ref == x) tell("  " + ieat(r) + ", under " + shortname(y) + strprintf(": '%c'", r.type));
    for (const pchange& p : pchsof(b, y)) {
      const bool names = p.type == pccode::package ? p.ref == x : p.ref == x || p.ref1 == x || p.ref2 == x;
      if (names) tell("  " + pcat(p) + ", under " + shortname(y) + ": " + pcitem(p));
    }
  }
}

// The counterpart of prices for a style entry. Working cost, list and estimate mark are compared
// with the loaded ones, and a difference in one of them is told as a typed price.
void Why::styleprices() {
  const option& o = me();
  const option& f = org.options[x];
  add("Prices (invoice/list) in the price file: " + money(f.cost, f.aprox, f.list) + ", " + entat(x));
  if (f.aprox == '*') add("  * marks the invoice as an estimate");
  if (o.cost != f.cost || o.list != f.list || o.aprox != f.aprox) {
    add("Typed list price (Alt-P): " + money(o.cost, o.aprox, o.list) + ", for the next option session only");
    // A negative costper gives no ratio line. ownratio lowers the limit for tenths: 125 reads
    // "12.5%" with it and "125%" without.
    if (o.costper >= 0)
      add("  invoice = list x " + ratiotext(o.costper, o.ownratio ? 100 : 200) + ", the style's ratio");
  }
  add("In the list: " + money(o.cost, o.aprox, o.list));
  for (const pchange& p : pchsof(b, x))
    if (p.type == pccode::package && p.ref < entrycount(b))
      add("Chosen, it prices " + name(p.ref) + " at " + money(p.ocost, ' ', p.olist) + ", " + pcat(p));
}

}  // namespace explainer
