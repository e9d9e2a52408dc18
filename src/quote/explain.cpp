// The "?" window. Every reason is read off the tables as the engine left them (statuses, REL,
// the relation and price-change entries); what selecting would change is the F4 trial itself.
// Nothing here decides a status or a price.
#include "quote/explain.h"

#include <algorithm>
#include <cstring>

#include "pricing/codes.h"
#include "pricing/rules.h"
#include "pricing/sourceline.h"
#include "pricing/textref.h"
#include "quote/relations.h"
#include "platform/celltext.h"
#include "platform/keys.h"
#include "platform/savedbox.h"
#include "platform/strprintf.h"

namespace {

// Column arithmetic behind the wrap: the frame stands in columns 1 and 78 and text starts in
// column 3, so 74 characters end in column 76 and leave a blank cell before the frame. Row 11
// holds the entry's heading, which leaves rows 12 to 22, 11 lines, for scrolling text.
constexpr int width = 74;
constexpr int wtop = 10, wbottom = 23, wleft = 1, wright = 78;
constexpr int texttop = 12, textbottom = 22, textcol = 3;
constexpr int textrows = textbottom - texttop + 1;

// Used for the "holds" wording of a single condition in conditions(). Whether a whole price change
// holds is worked out separately in candidates(), through inclchk().
bool present(char c) { return c == status::selected || c == status::selectedby || c == status::standard || c == status::included; }

// Several codes share a word on purpose of display; statof() puts the letter in front, so two
// entries that both read "selected" can still be told apart.
const char* statword(char c) {
  switch (c) {
    case status::offered: return "offered";
    case status::madeoptional: return "offered";
    case status::selected: return "selected";
    case status::selectedby: return "selected";
    case status::standard: return "standard";
    case status::included: return "included";
    case status::unavailable: return "not available";
    case status::excluded: return "excluded";
    case status::packageonly: return "package only";
    case status::notoffered: return "not offered";
    case status::shipping: return "shipping choice";
    case status::shipchosen: return "chosen shipping";
    case status::caption: return "caption";
    case status::printcaption: return "offered";
    default: return "no rule";
  }
}

// The code as the option list shows it: none for "#", "i" and "?" ids.
std::string namedid(const option& o) {
  if (o.id[0] == '#' || o.id[0] == 'i' || o.id[0] == '?') return {};
  // The length is bounded at 7, so an id that fills its field without a terminator is still read
  // correctly; the padding blanks then go.
  std::string id(o.id, strnlen(o.id, 7));
  while (!id.empty() && id.back() == ' ') id.pop_back();
  return id;
}

std::string money(int32_t cost, char mark, int32_t list) {
  return strprintf("%ld%s/%ld", static_cast<long>(cost), mark == '*' ? "*" : "", static_cast<long>(list));
}

// A ratio as typedcost reads it: whole percent up to tenthsabove, tenths of a percent above.
std::string ratiotext(int costper, int tenthsabove) {
  // With a limit of 200, 85 reads "85%", 200 reads "200%" and 875 reads "87.5%". The limit must be
  // the one that goes with the ratio: 150 is "150%" under 200 but "15.0%" under 100.
  if (costper > tenthsabove) return strprintf("%d.%d%%", costper / 10, costper % 10);
  return strprintf("%d%%", costper);
}

// The file lines of every entry, relation entry and price-change entry, read at once.
struct Places {
  // The three vectors run parallel to b.options, b.ie and b.pchg: the index of a record in its
  // table is the index of its line here.
  std::string file;
  std::vector<int> entry, ie, pc;
};

Places places(const PriceSession& ps, const bigbuf& b) {
  const int n = entrycount(b);
  // The stored counts are held to the table sizes, so the pointer ranges below cannot run past the
  // arrays.
  const int ni = std::clamp<int>(b.iecnt, 0, maxie), np = std::clamp<int>(b.pccnt, 0, maxpc);
  std::vector<long> pos(ps.entryfpt, ps.entryfpt + n);
  pos.insert(pos.end(), ps.iefpt, ps.iefpt + ni);
  pos.insert(pos.end(), ps.pcfpt, ps.pcfpt + np);
  const std::vector<int> lines = linesat(ps.srcfile, pos);
  Places pl;
  pl.file = ps.srcfile;
  pl.entry.assign(lines.begin(), lines.begin() + n);
  pl.ie.assign(lines.begin() + n, lines.begin() + n + ni);
  pl.pc.assign(lines.begin() + n + ni, lines.end());
  return pl;
}

// Builds the text for one entry: the part methods append to `out` through add(), so their call
// order is the order on screen. It holds references into the session's tables, so it must not
// outlive the Quote. x is used as an index without a check; callers test isoption() or isstyle()
// first.
struct Why {
  Quote& q;
  const bigbuf& b;    // as the engine left it
  const bigbuf& org;  // as loaded
  Places pl;
  int x;
  std::vector<std::string> out;

  Why(Quote& q_, int x_) : q(q_), b(q_.b()), org(*q_.ps->base2), pl(places(*q_.ps, q_.b())), x(x_) {}

  const option& me() const { return b.options[x]; }

  // An index outside the vector and a line number that is not positive both become "line ?", so a
  // lost position never stops the explanation.
  static std::string at(const std::vector<int>& v, long k) {
    const int line = k >= 0 && k < static_cast<long>(v.size()) ? v[static_cast<size_t>(k)] : 0;
    return line > 0 ? strprintf("line %d", line) : std::string("line ?");
  }
  std::string entat(int y) const { return at(pl.entry, y); }
  // The index comes from the record's address, so r must be a reference into b.ie itself; a copy
  // would give a meaningless index. This is why the loops take records by reference and Actor
  // keeps a pointer. pcat() has the same rule for b.pchg.
  std::string ieat(const iedata& r) const { return at(pl.ie, &r - b.ie); }
  std::string pcat(const pchange& p) const { return at(pl.pc, &p - b.pchg); }

  std::string desc(int y, size_t len) const {
    std::string d = datapt(*q.ps, b.options[y].descriptxr);
    if (d.size() > len) d.resize(len);
    return d;
  }
  // "#12 PKG1 Sport package", the chosen style as "the style #1 X1 ...".
  std::string name(int y, size_t desclen = 28) const {
    // References read from the tables can lie beyond the last entry, so the range is tested before
    // any lookup. Numbers are shown from 1: index 11 prints as "#12".
    if (y < 0 || y >= entrycount(b)) return "an entry outside the table";
    std::string s = y == b.selstyxr && isstyle(b, y) ? "the style " : "";
    s += strprintf("#%d", y + 1);
    if (const std::string id = namedid(b.options[y]); !id.empty()) s += " " + id;
    const std::string d = desc(y, desclen);
    if (!d.empty()) s += " " + d;
    return s;
  }
  // Has no range check, unlike name(): y must already be known to lie inside the table.
  std::string shortname(int y) const {
    const std::string id = namedid(b.options[y]);
    return strprintf("#%d", y + 1) + (id.empty() ? "" : " " + id);
  }
  // A zero status is printed as a blank, which keeps a NUL character out of the text.
  std::string statof(int y) const {
    const char c = b.options[y].stat;
    return strprintf("%c %s", c ? c : ' ', statword(c));
  }

  // A line, wrapped at blanks onto indented continuation lines.
  void add(std::string s, int indent = 4) {
    // Converted before it is measured, so the wrap counts the characters of the converted text.
    s = celltext(s);
    while (static_cast<int>(s.size()) > width) {
      size_t cut = s.rfind(' ', width);
      // A blank too near the start is no use as a break: on a continuation line it may be the
      // indent itself. Cutting at the full width instead makes each pass take off more than the
      // indent puts back, so the loop ends even for one very long word.
      if (cut == std::string::npos || static_cast<int>(cut) <= indent + 8) cut = width;
      out.push_back(s.substr(0, cut));
      // The blank at the break is dropped; after a cut inside a word nothing is lost.
      size_t from = cut < s.size() && s[cut] == ' ' ? cut + 1 : cut;
      s = std::string(static_cast<size_t>(indent), ' ') + s.substr(from);
    }
    out.push_back(s);
  }

  // The chosen style's relation of this type on x, or null.
  const iedata* stylerel(char type) const {
    // Without a chosen style there are no style relations to search. Otherwise the first match is
    // returned, and its pointer stays in b.ie, as ieat() needs.
    if (!isstyle(b, b.selstyxr)) return nullptr;
    for (const iedata& r : relsof(b, b.selstyxr))
      if (r.type == type && r.ref == x) return &r;
    return nullptr;
  }
  // Where the base status comes from: the chosen style's relation, or the entry's own line.
  std::string origin() const {
    // A base status and the relation that sets it share a letter, so the status can be looked up
    // as a relation type. If the style has no such relation, the letter is taken from the table as
    // loaded and cited with the entry's own line.
    const char c = me().orgstat;
    if (const iedata* r = stylerel(c)) return strprintf("by the style's '%c' relation, ", c) + ieat(*r);
    return strprintf("the price file gives it %c, ", org.options[x].orgstat ? org.options[x].orgstat : ' ') + entat(x);
  }

  struct Actor {
    int owner;
    const iedata* rel;
  };
  // Selected options whose relation of this type reaches x, in index order; a hand-set owner
  // keeps only its "s" relations.
  std::vector<Actor> actors(char type) const {
    std::vector<Actor> v;
    // Starts at stylecount(), past the styles, whose relations are looked up by stylerel()
    // instead.
    for (int y = stylecount(b), n = entrycount(b); y < n; ++y) {
      const option& o = b.options[y];
      // Status `selected` is required of the owner; an entry that was itself brought in with
      // another does not count as an actor.
      if (o.stat != status::selected || (type != relcode::select && o.refline >= refhand)) continue;
      for (const iedata& r : relsof(b, y))
        if (r.type == type && r.ref == x) v.push_back({y, &r});
    }
    return v;
  }

  void head(const std::string& s) { add(strprintf("Status %c: ", me().stat ? me().stat : ' ') + s); }

  // Explains a status that another entry, the style or the user caused. c arrives as a status
  // letter and is compared with relation codes, the two sharing letters.
  void derived(char c) {
    static const char* const byhand[] = {"selected by hand (REL 999)", "included by hand (REL 999)",
                                         "left out by hand (REL 999)", "kept by hand (REL 999)"};
    static const char* const by[] = {"selected with ", "included at no charge in ", "excluded by ", "offered by "};
    static const char* const plain[] = {"selected as part of the vehicle", "included at no charge", "excluded",
                                        "offered"};
    // Index into the three word tables above: selected, included, excluded, then offered for what
    // remains. The tables must keep this order.
    const int w = c == relcode::select ? 0 : c == relcode::include ? 1 : c == relcode::exclude ? 2 : 3;
    const option& o = me();
    if (o.refline >= refhand) {
      head(byhand[w]);
      return;
    }
    const std::vector<Actor> who = actors(c);
    // REL names the entry that wrote the status unless a price change wrote it afterwards;
    // otherwise the engine's last writer is the highest-numbered one.
    const Actor* pick = who.empty() ? nullptr : &who.back();
    for (const Actor& a : who)
      if (a.owner == o.refline - 1) pick = &a;
    // Sources are tried from the most to the least exact: an actor with its relation line, then
    // the base status, then the bare entry number in REL, and last a plain wording that names no
    // cause.
    if (pick) {
      head(by[w] + name(pick->owner));
      add(strprintf("  by its '%c' relation, ", c) + ieat(*pick->rel));
      std::string also;
      for (const Actor& a : who)
        if (a.owner != pick->owner) also += (also.empty() ? "" : ", ") + shortname(a.owner);
      if (!also.empty()) add("  also by " + also);
    } else if (o.orgstat == c) {
      head(plain[w]);
      add("  " + origin());
    } else if (o.refline > 0) {
      head(by[w] + name(o.refline - 1));
    } else {
      head(plain[w]);
    }
  }

  // Tells three causes apart: an 'E' relation of the chosen style, a package-only entry whose base
  // status became unavailable, and otherwise the base status with its origin.
  void notavailable() {
    const option& o = me();
    if (const iedata* r = stylerel(relcode::unavailable)) {
      head("not available: the style rules it out");
      add("  " + name(b.selstyxr) + ", its 'E' relation, " + ieat(*r));
    } else if (org.options[x].orgstat == status::packageonly && o.orgstat == status::unavailable) {
      // Recognised by comparing two tables: the loaded one still says package-only while the base
      // status here says unavailable. The entries that could have brought it are listed with their
      // present status, which shows why none does.
      head("not available: it comes only in a package, and no package is available");
      bool any = false;
      for (int y = stylecount(b), n = entrycount(b); y < n; ++y)
        for (const iedata& r : relsof(b, y))
          if (r.ref == x && (r.type == relcode::include || r.type == relcode::select || r.type == relcode::offer)) {
            add("  " + name(y) + " (" + statof(y) + ") would bring it, " + ieat(r));
            any = true;
          }
      if (!any) add("  no entry includes, selects or offers it");
    } else {
      head("not available for this style");
      add("  " + origin());
    }
  }

  // Each case must call head() before it adds anything else, directly or through derived() or
  // notavailable(), because statusline() returns just the first line produced.
  void status() {
    const option& o = me();
    switch (o.stat) {
      case status::selected:
        // The base status separates the two kinds of selected entry: one that started selected
        // cannot be taken off, one that started otherwise was added by the user.
        if (o.orgstat == status::selected) {
          head("selected from the start; it cannot be removed");
          add("  " + origin());
        } else {
          head("selected by you; - or Del removes it");
        }
        break;
      case status::selectedby: case status::included: case status::excluded: case status::madeoptional:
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
        bool any = false;
        for (int y = stylecount(b), n = entrycount(b); y < n; ++y) {
          // An unavailable owner cannot bring the entry, so it is left out and may lead to the "no
          // available entry" line.
          if (b.options[y].stat == status::unavailable) continue;
          for (const iedata& r : relsof(b, y)) {
            if (r.ref != x || (r.type != relcode::include && r.type != relcode::select && r.type != relcode::offer)) continue;
            const char* how = r.type == relcode::include ? "included in " : r.type == relcode::select ? "selected with " : "offered by ";
            add("  " + std::string(how) + name(y) + ", " + ieat(r));
            any = true;
          }
        }
        if (!any) add("  no available entry brings it");
        break;
      }
      case status::shipping: head("another shipping charge, not chosen; + chooses it"); break;
      case status::shipchosen: head("the chosen shipping charge: it replaces the model's"); break;
      case status::caption: head("a caption: a heading of the list, not an option"); break;
      case status::notoffered: head("not offered; its line shows blank unless Alt-L is on"); break;
      case status::printcaption: head("shown as an option, printed as a caption line"); break;
      default: head("no rule acts on this status"); break;
    }
  }

  // Its own requirements with what their options are now, the engine's verdict on them, and
  // the other entries whose requirements name it.
  void requirements() {
    const int n = entrycount(b);
    bool any = false;
    // Plain requirements are told one by one, but members of a class are alternatives, so they are
    // gathered in three slots (n, 1, 2) and told as one sentence each. first[] keeps the relation
    // whose line is cited and also marks a slot as used.
    std::string members[3];
    const iedata* first[3] = {};
    for (const iedata& r : relsof(b, x)) {
      if (r.ref >= n) continue;
      if (r.type == relcode::needs) {
        add("Requires " + name(r.ref) + ": now " + statof(r.ref) + ", " + ieat(r));
        any = true;
      } else if (r.type == relcode::classn || r.type == relcode::class1 || r.type == relcode::class2) {
        const int c = r.type == relcode::classn ? 0 : r.type == relcode::class1 ? 1 : 2;
        if (!first[c]) first[c] = &r;
        members[c] += (members[c].empty() ? "" : ", ") + shortname(r.ref) + strprintf(" (%c)", b.options[r.ref].stat);
      }
    }
    for (int c = 0; c < 3; ++c)
      if (first[c]) {
        add(strprintf("Requires one of class %c: ", "n12"[c]) + members[c] + ", " + ieat(*first[c]));
        any = true;
      }
    // The engine is asked once for the requirements together, and just when some were listed. Its
    // text is used only when the test fails.
    if (any) {
      char text[80];
      if (reqtest(b, x, text, sizeof text))
        add("  its requirements are met now");
      else
        add(std::string("  not met now: ") + text);
    }
    // The reverse direction: looks through the other options for requirements that name x.
    // Unavailable ones are skipped.
    for (int y = stylecount(b); y < n; ++y) {
      if (y == x || b.options[y].stat == status::unavailable) continue;
      auto rels = relsof(b, y);
      for (const iedata& r : rels) {
        if (r.ref != x) continue;
        if (r.type == relcode::needs) {
          add("Needed by " + name(y) + " (" + statof(y) + "): it requires it, " + ieat(r));
        } else if (r.type == relcode::classn || r.type == relcode::class1 || r.type == relcode::class2) {
          // x is one choice among several here, so the whole class is spelled out from the same
          // owner's relations; otherwise x would look like the sole way to meet it.
          std::string m;
          for (const iedata& s : rels)
            if (s.type == r.type && s.ref < n) m += (m.empty() ? "" : ", ") + shortname(s.ref);
          add("Needed by " + name(y) + " (" + statof(y) + "): " + strprintf("one of class %c: ", r.type) + m + ", " +
              ieat(r));
        }
      }
    }
  }

  // Every price change that writes x's display prices, in the order the recomputation applies
  // them, and whether it holds with the statuses as they are.
  struct Cand {
    // For a package price the owner is the package and x its target; for a conditional price the
    // owner is x itself. p points into b.pchg, as pcat() needs.
    int owner;
    const pchange* p;
    bool holds;
  };
  std::vector<Cand> candidates() const {
    std::vector<Cand> v;
    for (int y = stylecount(b), n = entrycount(b); y < n; ++y)
      for (const pchange& p : pchsof(b, y)) {
        // A package line prices the entry it refers to, so its reference must be x. Other types
        // price the entry they stand under, so there the owner must be x and the references are
        // conditions.
        if (p.type == pccode::package ? p.ref != x : y != x) continue;
        bool holds;
        if (p.type == pccode::package) {
          holds = b.options[y].stat == status::selected;
        } else {
          // Any-of needs a result of exactly 1, all-of needs no result of 0. Another value is
          // therefore neutral: it neither satisfies an any-of line nor breaks an all-of line.
          // Results 1, 0, 0 hold as any-of and fail as all-of.
          const int r[3] = {inclchk(b, p.ref), inclchk(b, p.ref1), inclchk(b, p.ref2)};
          holds = p.type == pccode::anyof ? r[0] == 1 || r[1] == 1 || r[2] == 1 : r[0] != 0 && r[1] != 0 && r[2] != 0;
        }
        v.push_back({y, &p, holds});
      }
    return v;
  }

  // Explains a conditional price reference by reference. Unused slots are passed over; with none
  // in use, any-of can never hold and all-of always does, in line with the test in candidates().
  void conditions(const pchange& p) {
    const uint8_t refs[3] = {p.ref, p.ref1, p.ref2};
    bool any = false;
    for (uint8_t r : refs) {
      if (r == noentry) continue;
      any = true;
      if (r >= entrycount(b)) {
        add("  an entry outside the table: does not hold");
        continue;
      }
      add("  " + name(r) + ": " + statof(r) + (present(b.options[r].stat) ? ", holds" : ", does not hold"));
    }
    if (!any) add(p.type == pccode::anyof ? "  no conditions: never" : "  no conditions: always");
  }

  // Follows the price through three stages: cost and list as loaded (f), cost and list for the
  // chosen style (o), and discost and dislist, the prices in effect. Captions carry no price part.
  void prices() {
    const option& o = me();
    const option& f = org.options[x];
    if (o.stat == status::caption) return;
    add("Prices (invoice/list) in the price file: " + money(f.cost, f.aprox, f.list) + ", " + entat(x));
    if (f.aprox == '*') add("  * the invoice is estimated from the model's ratio of invoice to list");
    if (o.cost != f.cost || o.list != f.list) {
      std::string from;
      // `from` is overwritten at each match, so the last '$' line of the style for x is the one
      // cited.
      for (const pchange& p : pchsof(b, b.selstyxr))
        if (p.type == pccode::package && p.ref == x) from = ", the style's '$' line, " + pcat(p);
      add("For this style: " + money(o.cost, ' ', o.list) + from);
    }
    const bool hand = o.refline >= refhand;
    const std::vector<Cand> cands = candidates();
    // The line in effect is found by its amounts, since the tables do not say which change wrote
    // the display price. The last match wins because changes apply in this order: if two holding
    // lines both give 500/600, the second is named. Hand-set prices skip the search, as no line is
    // behind them.
    const Cand* eff = nullptr;
    if (!hand) {
      for (const Cand& c : cands)
        if (c.holds && c.p->ocost == o.discost && c.p->olist == o.dislist) eff = &c;
      // When no holding line has the displayed amounts, the last line with equal amounts is named
      // whatever its conditions say now.
      if (!eff)
        for (const Cand& c : cands)
          if (c.p->ocost == o.discost && c.p->olist == o.dislist) eff = &c;
    }
    for (const Cand& c : cands) {
      const pchange& p = *c.p;
      // Compared by address, so eff must keep pointing into this same, unchanged vector.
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
      // A hand-set entry counts as having a typed price when its invoice is marked as an estimate
      // and equals what typedcost() makes of the list price and ratio. An estimate whose list
      // price is still the loaded one is excluded, since nobody needed to type it.
      const bool typed = o.aprox == '*' && o.costper >= 0 && o.discost == typedcost(o.dislist, o.costper) &&
                         !(f.aprox == '*' && o.dislist == f.list);
      if (typed) add("  a typed list price: invoice = list x " + ratiotext(o.costper, 200) + ", its ratio");
    }
    const std::string now = money(o.discost, o.aprox, o.dislist);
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
    // Entries selected by the user and those selected through another are charged alike. A chosen
    // shipping charge is worded apart because it replaces an amount instead of adding one.
    if (o.stat == status::selected || o.stat == status::selectedby)
      add("In the summary: charged " + money(o.discost, o.aprox, o.dislist));
    else if (o.stat == status::shipchosen)
      add("In the summary: it replaces the shipping charge with " + money(o.discost, ' ', o.dislist));
    else
      add("In the summary: not charged (" + statof(x) + ")");
  }

  void effects() {
    const option& o = me();
    if (o.stat == status::caption) return;
    // The same trial runs whatever the status is; the heading alone changes, to say whether the
    // differences would come, would go or are hypothetical.
    const auto trial = trialselect(b, x);
    if (o.stat == status::offered || o.stat == status::madeoptional || o.stat == status::shipping)
      add("Adding it would change (F4):");
    else if (o.stat == status::selected || o.stat == status::shipchosen)
      add("Removing it takes away what it changes on its own (F4):");
    else
      add("If it were selected, it would change (F4):");
    bool any = false;
    for (int y = stylecount(b), n = entrycount(b); y < n; ++y)
      if (trialchanged(*trial, x, y)) {
        // F4's own line, without the blanks that pad it to F4's wider column.
        std::string line = trialline(q, *trial, y);
        // A line of blanks alone is handled too: the first erase empties it, then
        // find_last_not_of() returns npos, and npos + 1 wraps to 0.
        line.erase(0, line.find_first_not_of(' '));
        line.erase(line.find_last_not_of(' ') + 1);
        add(" " + line);
        any = true;
      }
    if (!any) add("  no other entry");
    // Read from the trial's own table: x not standing as selected there means the selection did
    // not last through the trial.
    if (trial->options[x].stat != status::selected)
      add("  the trial cannot keep it selected: its requirements are not met");
  }

  // One price change in short form, as "'$' #12 PKG1 900/1100" for a package line. A package
  // reference outside the table shows as "?", while unusable condition references are left out.
  std::string pcitem(const pchange& p) const {
    if (p.type == pccode::package) return "'$' " + (p.ref < entrycount(b) ? shortname(p.ref) : std::string("?")) + " " +
                              money(p.ocost, ' ', p.olist);
    std::string s = strprintf("'%c' ", p.type) + money(p.ocost, ' ', p.olist);
    const uint8_t refs[3] = {p.ref, p.ref1, p.ref2};
    std::string c;
    for (uint8_t r : refs)
      if (r != noentry && r < entrycount(b)) c += (c.empty() ? "" : ", ") + shortname(r);
    return c.empty() ? s : s + " if " + c;
  }

  // Lists the entry's own line with the records under it, then records under other entries that
  // refer to it. Nothing is filtered by status, so lines that have no effect at present appear
  // too.
  void sources() {
    const int n = entrycount(b);
    add("Where it comes from: " + (pl.file.empty() ? std::string("the price file") : pl.file));
    const char* kind = isstyle(b, x) ? "style" : me().stat == status::caption ? "caption" : "option";
    add("  " + entat(x) + ": the " + kind + " line");
    for (const iedata& r : relsof(b, x))
      add("  " + ieat(r) + strprintf(": '%c' ", r.type) + (r.ref < n ? name(r.ref) : std::string("?")) +
          (r.type == relcode::voided ? " (given twice: voided)" : ""));
    for (const pchange& p : pchsof(b, x)) add("  " + pcat(p) + ": " + pcitem(p));
    bool told = false;
    // Starts at 0, unlike the option loops, because styles also carry relations and '$' lines that
    // name options.
    for (int y = 0; y < n; ++y) {
      if (y == x) continue;
      // Puts the heading out just before the first hit, so an entry that nothing refers to gets no
      // empty section.
      auto tell = [&](const std::string& line) {
        if (!told) add("Lines under other entries that name it:");
        told = true;
        add(line);
      };
      for (const iedata& r : relsof(b, y))
        if (r.ref == x) tell("  " + ieat(r) + ", under " + shortname(y) + strprintf(": '%c'", r.type));
      for (const pchange& p : pchsof(b, y)) {
        // In a package line just `ref` names an entry; in the conditional types the three
        // references are all conditions and each may name x.
        const bool names = p.type == pccode::package ? p.ref == x : p.ref == x || p.ref1 == x || p.ref2 == x;
        if (names) tell("  " + pcat(p) + ", under " + shortname(y) + ": " + pcitem(p));
      }
    }
  }

  // A style's typed price is seen as a difference from the loaded table in cost, list or estimate
  // mark. Its package lines then show what choosing the style would do to option prices.
  void styleprices() {
    const option& o = me();
    const option& f = org.options[x];
    add("Prices (invoice/list) in the price file: " + money(f.cost, f.aprox, f.list) + ", " + entat(x));
    if (f.aprox == '*') add("  * marks the invoice as an estimate");
    if (o.cost != f.cost || o.list != f.list || o.aprox != f.aprox) {
      add("Typed list price (Alt-P): " + money(o.cost, o.aprox, o.list) + ", for the next option session only");
      // A negative costper means there is no ratio to show. The limit depends on ownratio: 150
      // reads "15.0%" with it and "150%" without.
      if (o.costper >= 0)
        add("  invoice = list x " + ratiotext(o.costper, o.ownratio ? 100 : 200) + ", the style's ratio");
    }
    add("In the list: " + money(o.cost, o.aprox, o.list));
    for (const pchange& p : pchsof(b, x))
      if (p.type == pccode::package && p.ref < entrycount(b))
        add("Chosen, it prices " + name(p.ref) + " at " + money(p.ocost, ' ', p.olist) + ", " + pcat(p));
  }
};

}  // namespace

// Tests the index before Why is built, since Why reads the tables with it unchecked; other entries
// give an empty result. Styles get their price part in place of the four option parts, and both
// end with the sources.
std::vector<std::string> explaintext(Quote& q, int entry) {
  if (!isoption(q.b(), entry) && !isstyle(q.b(), entry)) return {};
  Why w(q, entry);
  if (isstyle(q.b(), entry)) {
    w.styleprices();
  } else {
    w.status();
    w.requirements();
    w.prices();
    w.effects();
  }
  w.sources();
  // The move is needed because `out` is a member: returning it by name would copy the vector.
  return std::move(w.out);
}

// Runs the complete status part and keeps its first line. Since add() wraps, a long sentence is
// returned up to its first break, at most 74 characters.
std::string statusline(Quote& q, int entry) {
  if (!isoption(q.b(), entry)) return {};
  Why w(q, entry);
  w.status();
  return w.out.empty() ? std::string() : w.out.front();
}

// Shows the text in a scrolling window. The text is built once, before anything is drawn, so the
// keys merely move the first visible line. An entry that is neither option nor style returns at
// once with the screen untouched.
int explain(Quote& q, int entry) {
  if (!isoption(q.b(), entry) && !isstyle(q.b(), entry)) return 0;
  const std::vector<std::string> text = explaintext(q, entry);
  Screen& s = q.con.screen();
  const unsigned atr = q.con.attrs.dataatr, rev = revatr(atr);
  // Colour and cursor are noted before the first drawing call and put back after the inner block,
  // once the box has been closed.
  const unsigned keepatr = s.disp_getattr();
  const int keeprow = s.row(), keepcol = s.col();
  {
    SavedBox box(s, wtop, wleft, wbottom, wright);
    s.disp_fillbox(atr << 8 | ' ', wtop, wleft, wbottom, wright);
    s.disp_box(1, rev, wtop, wleft, wbottom, wright);
    s.disp_setattr(rev);
    const bool style = isstyle(q.b(), entry);
    const char* title = style ? "EXPLAIN STYLE PRICE" : "EXPLAIN OPTION";
    // Centred on column 40: the 14 characters of "EXPLAIN OPTION" start in column 33, the 19 of
    // "EXPLAIN STYLE PRICE" in column 31.
    s.disp_move(wtop, 40 - static_cast<int>(std::strlen(title)) / 2);
    s.disp_puts(title);
    s.disp_move(wbottom, 24);
    s.disp_puts("UP/DOWN/HOME=more  ESC=return");
    const option& o = q.b().options[entry];
    std::string head = strprintf("%s  #%3d  %-7s ", style ? "Style " : "Option", entry + 1, namedid(o).c_str()) +
                       datapt(*q.ps, o.descriptxr);
    s.disp_setattr(atr);
    s.disp_move(wtop + 1, 4);
    // From column 4, 72 characters end in column 75, inside the frame.
    s.disp_puts(celltext(head.substr(0, 72)));
    constexpr int markcol = 75;
    // Must be read after the frame and title are drawn and before the first arrow goes there, or
    // the wrong cells would be put back when an arrow disappears.
    const Cell topcell = s.cell(wtop, markcol), botcell = s.cell(wbottom, markcol);
    // The highest first line that still fills the window: 30 lines give 19, so paging down goes 0,
    // 11, 19. With 11 lines or fewer it is 0, and neither scrolling nor arrows occur.
    const int last = std::max(0, static_cast<int>(text.size()) - textrows);
    int first = 0;
    for (bool open = true; open;) {
      // The text area is cleared on each pass, so a shorter line leaves no remains of the one
      // shown there before.
      s.disp_fillbox(atr << 8 | ' ', texttop, textcol, textbottom, wright - 1);
      s.disp_setattr(atr);
      for (int r = 0; r < textrows && first + r < static_cast<int>(text.size()); ++r) {
        s.disp_move(texttop + r, textcol);
        s.disp_puts(text[static_cast<size_t>(first + r)].substr(0, width));
      }
      // Arrows on the frame while lines lie above or below; the frame's own cells otherwise.
      s.disp_pokebox({first > 0 ? Cell{0x18, static_cast<uint8_t>(rev)} : topcell}, wtop, markcol, wtop, markcol);
      s.disp_pokebox({first < last ? Cell{0x19, static_cast<uint8_t>(rev)} : botcell}, wbottom, markcol, wbottom,
                     markcol);
      switch (q.con.getkey()) {
        case Key::Esc:
        case Key::Backspace:
        case '?':
          open = false;
          break;
        case Key::Down: first = std::min(last, first + 1); break;
        case Key::Up: first = std::max(0, first - 1); break;
        case Key::PgDn: first = std::min(last, first + textrows); break;
        case Key::PgUp: first = std::max(0, first - textrows); break;
        case Key::Home: first = 0; break;
        case Key::End: first = last; break;
        default: break;
      }
    }
  }
  s.disp_move(keeprow, keepcol);
  s.disp_setattr(keepatr);
  return 0;
}
