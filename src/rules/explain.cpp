// "?" as text. Every reason is read off the tables as the engine left them (statuses, REL, the
// relation and price-change entries); what a key would change is the engine's own run on a
// copy. Nothing here decides a status or a price.
#include "rules/explain.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "catalogue/codes.h"
#include "rules/enginescript.h"
#include "catalogue/sourceline.h"
#include "catalogue/textref.h"
#include "platform/strprintf.h"

namespace {

constexpr int width = 74;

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

// The status as a salesperson reads it, for "(now ...)".
const char* statplain(char c) {
  switch (c) {
    case status::offered:
    case status::madeoptional:
    case status::printcaption: return "offered, not selected";
    case status::selected:
    case status::selectedby: return "selected";
    case status::standard: return "standard";
    case status::included: return "included";
    case status::unavailable: return "not available";
    case status::excluded: return "ruled out";
    case status::packageonly: return "only in a package";
    case status::shipping: return "not chosen";
    case status::shipchosen: return "chosen";
    default: return statword(c);
  }
}

std::string money(int32_t cost, char mark, int32_t list) {
  return strprintf("%ld%s/%ld", static_cast<long>(cost), mark == '*' ? "*" : "", static_cast<long>(list));
}
// Money in the salesperson's sentences: "1020 / 1190".
std::string pair(long cost, long list) { return amount(cost) + " / " + amount(list); }

// A ratio as typedcost reads it: whole percent up to tenthsabove, tenths of a percent above.
std::string ratiotext(int costper, int tenthsabove) {
  if (costper > tenthsabove) return strprintf("%d.%d%%", costper / 10, costper % 10);
  return strprintf("%d%%", costper);
}

// Characters the display would act on become blanks.
std::string cells(std::string s) {
  for (char& c : s)
    if (c == 0 || c == '\a' || c == '\b' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') c = ' ';
  return s;
}

// "A, B and C".
std::string listed(const std::vector<std::string>& v) {
  std::string s;
  for (size_t k = 0; k < v.size(); ++k) s += (k == 0 ? "" : k + 1 == v.size() ? " and "
                                                                              : ", ") +
                                             v[k];
  return s;
}

// The file lines of every entry, relation entry and price-change entry, read at once.
struct Places {
  std::string file;
  std::vector<int> entry, ie, pc;
};

Places places(const PriceSession& ps, const bigbuf& b) {
  const int n = entrycount(b);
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

// The trial's engine messages: a refused add and what the recomputation takes off, with the
// requirement read off the copy as the test found it.
struct TrialUI final : EngineUI {
  const bigbuf& t;
  WhatIf& w;
  TrialUI(const bigbuf& t_, WhatIf& w_) : t(t_), w(w_) {}
  void message(const char*) override {}
  void reqerror(const char*, int entry) override { w.refused = requnmet(t, entry); }
  void reqdropped(const char*, int entry) override { w.dropped.push_back({entry, requnmet(t, entry)}); }
};

bool isrequirement(char c) {
  return c == relcode::needs || c == relcode::classn || c == relcode::class1 || c == relcode::class2;
}

struct Why {
  const PriceSession& ps;
  const bigbuf& b;    // as the engine left it
  const bigbuf& org;  // as loaded
  Places pl;
  int x;
  std::vector<std::string> out;

  Why(const PriceSession& ps_, int x_) : ps(ps_), b(*ps_.base), org(*ps_.base2), pl(places(ps_, *ps_.base)), x(x_) {}

  const option& me() const { return b.options[x]; }

  static std::string at(const std::vector<int>& v, long k) {
    const int line = k >= 0 && k < static_cast<long>(v.size()) ? v[static_cast<size_t>(k)] : 0;
    return line > 0 ? strprintf("line %d", line) : std::string("line ?");
  }
  std::string entat(int y) const { return at(pl.entry, y); }
  std::string ieat(const iedata& r) const { return at(pl.ie, &r - b.ie); }
  std::string pcat(const pchange& p) const { return at(pl.pc, &p - b.pchg); }

  // "#12 PKG1 Sport package", the chosen style as "the style #1 X1 ...".
  std::string name(int y) const {
    if (y < 0 || y >= entrycount(b)) return "an entry outside the table";
    return (y == b.selstyxr && isstyle(b, y) ? "the style " : "") + namedentry(ps, b, y);
  }
  std::string shortname(int y) const {
    const std::string id = namedid(b.options[y]);
    return strprintf("#%d", y + 1) + (id.empty() ? "" : " " + id);
  }
  std::string statof(int y) const {
    const char c = b.options[y].stat;
    return strprintf("%c %s", c ? c : ' ', statword(c));
  }
  // A style as the salesperson calls it: its code, else its number and description.
  std::string stylename(int s) const {
    const std::string id = namedid(b.options[s]);
    return id.empty() ? namedentry(ps, b, s) : "the " + id;
  }

  // A blank that keeps its neighbours on one line: within "120 / 140", after an entry's "#7".
  static bool binding(const std::string& s, size_t at) {
    if (at == 0 || at + 1 >= s.size() || s[at - 1] == '/' || s[at + 1] == '/') return true;
    size_t w = at;
    while (w > 0 && std::isdigit(static_cast<unsigned char>(s[w - 1]))) --w;
    return w < at && w > 0 && s[w - 1] == '#';
  }
  // A line, wrapped at blanks onto indented continuation lines.
  void add(std::string s, int indent = 4) {
    s = cells(s);
    while (static_cast<int>(s.size()) > width) {
      size_t cut = s.rfind(' ', width);
      size_t loose = cut;
      while (loose != std::string::npos && static_cast<int>(loose) > indent + 8 && binding(s, loose))
        loose = s.rfind(' ', loose - 1);
      if (loose != std::string::npos && static_cast<int>(loose) > indent + 8) cut = loose;
      if (cut == std::string::npos || static_cast<int>(cut) <= indent + 8) cut = width;
      out.push_back(s.substr(0, cut));
      size_t from = cut < s.size() && s[cut] == ' ' ? cut + 1 : cut;
      s = std::string(static_cast<size_t>(indent), ' ') + s.substr(from);
    }
    out.push_back(s);
  }
  // A sentence of the salesperson's part: continuation lines indented by two.
  void say(const std::string& s) { add(s, 2); }

  // The chosen style's relation of this type on x, or null.
  const iedata* stylerel(char type) const {
    if (!isstyle(b, b.selstyxr)) return nullptr;
    for (const iedata& r : relsof(b, b.selstyxr))
      if (r.type == type && r.ref == x) return &r;
    return nullptr;
  }
  // Whether the chosen style's relation gives x its base status.
  bool bystyle() const {
    const char c = me().orgstat;
    return c && stylerel(c);
  }
  // Where the base status comes from: the chosen style's relation, or the entry's own line.
  std::string origin() const {
    const char c = me().orgstat;
    if (const iedata* r = stylerel(c)) return strprintf("by the style's '%c' relation, ", c) + ieat(*r);
    return strprintf("the price file gives it %c, ", org.options[x].orgstat ? org.options[x].orgstat : ' ') + entat(x);
  }
  // The base status of x under style s, as choosing s would leave it.
  char basefor(int s) const {
    char c = org.options[x].orgstat;
    for (const iedata& r : relsof(org, s))
      if (r.ref == x && r.type && std::strchr("IOECpdDs", r.type)) c = r.type == relcode::select ? status::selectedby : r.type;
    return c;
  }
  // "offered on the SR4DL and SR5GL; standard on the SR4LX", the chosen style left out.
  std::string otherstyles() const {
    std::vector<std::string> offered, standard;
    for (int s = 0, ns = stylecount(org); s < ns; ++s) {
      if (s == b.selstyxr) continue;
      const char c = basefor(s);
      if (c == status::offered || c == status::shipping) offered.push_back(stylename(s));
      else if (c == status::standard || c == status::selectedby) standard.push_back(stylename(s));
    }
    std::string t;
    if (!offered.empty()) t = "offered on " + listed(offered);
    if (!standard.empty()) t += (t.empty() ? "" : "; ") + ("standard on " + listed(standard));
    return t.empty() ? "offered on no other style of this model" : t;
  }

  struct Actor {
    int owner;
    const iedata* rel;
  };
  // Selected options whose relation of this type reaches x, in index order; a hand-set owner
  // keeps only its "s" relations.
  std::vector<Actor> actors(char type) const {
    std::vector<Actor> v;
    for (int y = stylecount(b), n = entrycount(b); y < n; ++y) {
      const option& o = b.options[y];
      if (o.stat != status::selected || (type != relcode::select && o.refline >= refhand)) continue;
      for (const iedata& r : relsof(b, y))
        if (r.type == type && r.ref == x) v.push_back({y, &r});
    }
    return v;
  }
  // The actor the engine's REL names, else the first in the file, as the engine names it.
  const Actor* pick(const std::vector<Actor>& who) const {
    const Actor* p = who.empty() ? nullptr : &who.front();
    for (const Actor& a : who)
      if (a.owner == me().refline - 1) p = &a;
    return p;
  }
  // Who set a rule status: the owner's name, or "" when the tables do not say.
  std::string setter(char c) const {
    const std::vector<Actor> who = actors(c);
    if (const Actor* p = pick(who)) return name(p->owner);
    if (me().refline > 0 && me().refline - 1 < entrycount(b)) return name(me().refline - 1);
    return {};
  }

  // ---- The salesperson's part ----

  std::string plainstatus() const {
    const option& o = me();
    const bool hand = o.refline >= refhand;
    const std::string style = isstyle(b, b.selstyxr) ? stylename(b.selstyxr) : "this style";
    // + refuses an option whose requirements are not met: the sentence must not promise it.
    const std::string adds = requnmet(b, x).code ? ": + adds it once its requirements are met." : ": + adds it.";
    switch (o.stat) {
      case status::selected:
        if (o.orgstat == status::selected) return "Always on this model: it cannot be removed.";
        return "Selected by you: - removes it.";
      case status::selectedby: {
        if (hand) return "Selected by hand (Alt-S), and charged.";
        if (o.orgstat == status::selectedby) return "Selected for good on " + style + ", and charged.";
        const std::string by = setter(relcode::select);
        return by.empty() ? "Selected with another entry, and charged." : "Selected with " + by + ", and charged.";
      }
      case status::included: {
        if (hand) return "Included by hand (Alt-I), at no charge.";
        const std::string by = setter(relcode::include);
        return by.empty() ? "Included at no charge." : "Included at no charge in " + by + ".";
      }
      case status::excluded: {
        if (hand) return "Left out by hand (Alt-E).";
        const std::string by = setter(relcode::exclude);
        return by.empty() ? "Ruled out." : "Ruled out by " + by + ".";
      }
      case status::madeoptional: {
        const std::string by = setter(relcode::offer);
        return (by.empty() ? std::string("Offered") : "Offered because " + by + " is chosen") + adds;
      }
      case status::standard:
        if (bystyle()) return "Standard on " + style + ": no charge.";
        return "Standard equipment of this style: no charge.";
      case status::offered:
        if (bystyle()) return "Offered on " + style + ", not selected" + adds;
        return "Offered, not selected" + adds;
      case status::unavailable:
        if (org.options[x].orgstat == status::packageonly && o.orgstat == status::unavailable && !stylerel(relcode::unavailable))
          return "Not available: it comes only in a package, and no package that brings it is available.";
        return "Not available on " + style + "; " + otherstyles() + ".";
      case status::packageonly: {
        std::vector<std::string> by;
        for (int y : bringers(b, x)) by.push_back(name(y));
        if (by.empty()) return "Comes only with a package, and no available package brings it.";
        std::string s = "Comes only with " + by[0];
        for (size_t k = 1; k < by.size(); ++k) s += " or " + by[k];
        return s + ".";
      }
      case status::shipping: return "Another shipping charge, not chosen" + (adds == ": + adds it." ? std::string(": + chooses it.") : adds);
      case status::shipchosen:
        if (o.orgstat == status::shipchosen) return "The shipping charge of this style: it replaces the model's.";
        return "The chosen shipping charge: it replaces the model's. - removes it.";
      case status::caption: return "A caption: a heading of the list, not an option.";
      case status::notoffered: return "Not offered: its line shows blank unless Alt-L is on.";
      case status::printcaption: return "Shown as an option, printed as a heading.";
      default: return "No rule acts on this status.";
    }
  }

  void plainrequirements() {
    bool any = false;
    const int n = entrycount(b);
    std::string needs[4];  // "N", then classes "n", "1", "2"
    for (const iedata& r : relsof(b, x)) {
      if (r.ref >= n || !isrequirement(r.type)) continue;
      const int k = r.type == relcode::needs ? 0 : r.type == relcode::classn ? 1
                                               : r.type == relcode::class1   ? 2
                                                                             : 3;
      const std::string item = name(r.ref) + " (now " + statplain(b.options[r.ref].stat) + ")";
      if (k == 0)
        say("It requires " + item + ".");
      else
        needs[k] += (needs[k].empty() ? "" : ", ") + item;
      any = true;
    }
    for (int k = 1; k < 4; ++k)
      if (!needs[k].empty()) say("It requires one of " + needs[k] + ".");
    if (any) {
      // Every one of them, so that meeting the first does not meet a second refusal.
      const std::vector<Unmet> unmet = requnmetall(b, x);
      std::string s;
      for (size_t k = 0; k < unmet.size(); ++k) {
        if (k > 0) s += k + 1 == unmet.size() ? " and " : ", ";
        s += unmetwords(ps, b, x, unmet[k]);
      }
      say(unmet.empty() ? "These requirements are met now." : "Not met now: it needs " + s + ".");
    }
    for (int y = stylecount(b); y < n; ++y) {
      if (y == x || b.options[y].stat == status::unavailable) continue;
      for (const iedata& r : relsof(b, y))
        if (r.ref == x && isrequirement(r.type)) {
          say(name(y) + (r.type == relcode::needs ? " requires it." : " requires it or another of its class."));
          break;
        }
    }
  }

  void plainprice() {
    const option& o = me();
    const option& f = org.options[x];
    if (o.stat == status::caption) return;
    std::string why;
    if (o.refline >= refhand) {
      why = ", as set by hand";
    } else if (const Cand* c = effective()) {
      if (c->p->type == pccode::package) {
        why = ", the price " + name(c->owner) + " gives it";
      } else {
        std::vector<std::string> conds;
        for (uint8_t r : {c->p->ref, c->p->ref1, c->p->ref2})
          if (r != noentry && r < entrycount(b)) conds.push_back(name(r));
        if (c->p->type == pccode::anyof) {
          std::string any;
          for (size_t k = 0; k < conds.size(); ++k) any += (k ? " or " : "") + conds[k];
          why = ", its price while " + any + " is on";
        } else {
          why = ", its price while " + listed(conds) + (conds.size() > 1 ? " are on" : " is on");
        }
      }
    } else if (o.cost != f.cost || o.list != f.list) {
      why = ", its price on " + (isstyle(b, b.selstyxr) ? stylename(b.selstyxr) : std::string("this style"));
    }
    std::string s = "Price " + pair(o.discost, o.dislist) + " (invoice / list)" + why;
    if (o.aprox == '*') s += "; the invoice is an estimate";
    if (o.stat == status::selected || o.stat == status::selectedby)
      s += ". Charged in the totals.";
    else if (o.stat == status::shipchosen)
      s += ". It replaces the shipping charge.";
    else
      s += ". Not charged now.";
    say(s);
  }

  // What one entry y becomes after the trial, in words; "" when nothing the user sees changed.
  std::string effect(const bigbuf& t, int y, const WhatIf& w) const {
    const option& p = b.options[y];
    const option& a = t.options[y];
    for (const WhatIf::Dropped& d : w.dropped)
      if (d.entry == y) return {};
    const std::string nm = namedentry(ps, t, y);
    const bool yours = p.stat == status::selected && p.orgstat != status::selected;
    std::string s;
    std::string mine;  // said after the price, which belongs to the entry's name
    if (a.stat != p.stat) {
      switch (a.stat) {
        case status::included:
          s = "includes " + nm;
          if (yours) mine = ", which you chose: it comes back if this goes";
          break;
        case status::selectedby:
          s = "selects " + nm;
          if (yours) mine = ", which you chose: it comes back if this goes";
          break;
        case status::excluded:
          s = "rules out " + nm;
          if (yours) mine = ", which you chose";
          break;
        case status::madeoptional: s = "makes " + nm + " available"; break;
        case status::selected:
          s = p.usersel ? "gives back " + nm + ", as you had chosen it" : "selects " + nm;
          break;
        default:
          if (p.stat == status::included) s = "no longer includes " + nm;
          else if (p.stat == status::selectedby) s = "no longer selects " + nm;
          else if (p.stat == status::excluded) s = "no longer rules out " + nm;
          else if (p.stat == status::madeoptional) s = "no longer offers " + nm;
          else s = "changes " + nm + " from " + statplain(p.stat) + " to " + statplain(a.stat);
          break;
      }
    }
    // Prices said where they count: on a charged entry, or on one whose status stays.
    const bool charged = a.stat == status::selected || a.stat == status::selectedby || a.stat == status::shipchosen;
    const bool shown = charged || (a.stat == p.stat && a.stat != status::included && a.stat != status::excluded &&
                                   a.stat != status::standard && a.stat != status::unavailable);
    const bool free = a.discost == 0 && a.dislist == 0;
    if ((a.discost != p.discost || a.dislist != p.dislist) && shown) {
      const std::string to = pair(a.discost, a.dislist);
      s = s.empty() ? "reprices " + nm + " to " + to : s + (free ? ", at no charge" : ", at " + to);
    } else if (a.stat == status::selectedby && a.stat != p.stat) {
      s += free ? ", at no charge" : ", at " + pair(a.discost, a.dislist);
    }
    return s + mine;
  }

  void plaineffects(const WhatIf& w) {
    const option& o = me();
    if (o.stat == status::caption || o.stat == status::notoffered) return;
    const bigbuf& t = *w.after;
    const bool removing = w.kind == '-';
    if (removing && o.orgstat == o.stat) return;  // always on: said above
    const char* key = removing ? "Removing it (-)" : "Adding it (+)";
    const bool addable = o.stat == status::offered || o.stat == status::madeoptional || o.stat == status::shipping;
    if (!removing && !addable) {
      say("+ does not add it while it is " + std::string(statplain(o.stat)) + ".");
      return;
    }
    if (w.refused.code) {
      say("+ refuses it now: it needs " + unmetwords(ps, b, x, w.refused) + ".");
      return;
    }
    say(std::string(key) + " on the quote as it stands:");
    bool any = false;
    // What a requirement takes off first: the changes after it follow from it too.
    for (const WhatIf::Dropped& d : w.dropped) {
      const std::string because = ", which requires " + unmetwords(ps, b, d.entry, d.why);
      add("  " + std::string(d.entry == x ? "it does not stay on" : "drops " + namedentry(ps, b, d.entry)) + because,
          4);
      any = true;
    }
    for (int y = stylecount(b), n = entrycount(b); y < n; ++y) {
      if (y == x) continue;
      const std::string e = effect(t, y, w);
      if (e.empty()) continue;
      add("  " + e, 4);
      any = true;
    }
    if (!any) add("  no other entry changes", 4);
    const long dc = static_cast<long>(w.now.cost) - w.before.cost, dl = static_cast<long>(w.now.list) - w.before.list;
    std::string tot;
    if (dc >= 0 && dl >= 0 && (dc || dl))
      tot = "adds " + pair(dc, dl);
    else if (dc <= 0 && dl <= 0 && (dc || dl))
      tot = "takes off " + pair(-dc, -dl);
    else if (dc || dl)
      tot = "changes the totals by " + pair(dc, dl);
    else
      tot = "leaves the totals as they are";
    add("  " + tot + ": total " + pair(w.now.cost, w.now.list), 4);
  }

  // For a package: its members at their own prices, against the package's.
  void plainpackage(const WhatIf& w) {
    const option& o = me();
    const bool on = o.stat == status::selected;
    if (!on && o.stat != status::offered && o.stat != status::madeoptional) return;
    const bigbuf& without = on ? *w.after : b;
    const bigbuf& with = on ? b : *w.after;
    std::vector<int> members;
    for (const iedata& r : relsof(b, x))
      if ((r.type == relcode::include || r.type == relcode::select) && isoption(b, r.ref) && r.ref != x &&
          std::find(members.begin(), members.end(), r.ref) == members.end())
        members.push_back(r.ref);
    if (members.empty()) return;
    std::vector<std::string> own, standard, only;
    long cost = 0, list = 0;
    for (int m : members) {
      const option& a = without.options[m];
      const char base = a.orgstat;
      if (base == status::offered || base == status::shipping || a.stat == status::madeoptional) {
        own.push_back(namedentry(ps, b, m) + " " + pair(a.discost, a.dislist));
        cost += a.discost;
        list += a.dislist;
      } else if (base == status::standard) {
        standard.push_back(namedentry(ps, b, m));
      } else if (base == status::packageonly) {
        only.push_back(namedentry(ps, b, m));
      }
    }
    const long pc = with.options[x].discost, pl = with.options[x].dislist;
    if (own.empty()) {
      say("As a package: none of its members is sold on its own here.");
    } else {
      say("As a package: its members sold on their own here, " + listed(own) + ", cost " + pair(cost, list) +
          " together.");
      const long dc = pc - cost, dl = pl - list;
      if (dc <= 0 && dl <= 0)
        say("At " + pair(pc, pl) + " it saves " + pair(-dc, -dl) + " on them.");
      else if (dc >= 0 && dl >= 0)
        say("At " + pair(pc, pl) + " it costs " + pair(dc, dl) + " more than they do.");
      else
        say("At " + pair(pc, pl) + " it differs from them by " + pair(dc, dl) + ".");
    }
    if (!only.empty()) say("It also brings " + listed(only) + ", which come only in a package.");
    if (!standard.empty()) say("Already standard on this style: " + listed(standard) + ".");
  }

  // ---- The author's part ----

  void head(const std::string& s) { add(strprintf("Status %c: ", me().stat ? me().stat : ' ') + s); }

  void derived(char c) {
    static const char* const byhand[] = {"selected by hand (REL 999)", "included by hand (REL 999)",
                                         "left out by hand (REL 999)", "kept by hand (REL 999)"};
    static const char* const by[] = {"selected with ", "included at no charge in ", "excluded by ", "offered by "};
    static const char* const plain[] = {"selected as part of the vehicle", "included at no charge", "excluded",
                                        "offered"};
    const int w = c == relcode::select ? 0 : c == relcode::include ? 1
                                         : c == relcode::exclude   ? 2
                                                                   : 3;
    const option& o = me();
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
      head(by[w] + name(o.refline - 1));
    } else {
      head(plain[w]);
    }
  }

  void notavailable() {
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

  void status() {
    const option& o = me();
    switch (o.stat) {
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

  // Its own requirements with what their options are now, the engine's verdict on them, and
  // the other entries whose requirements name it.
  void requirements() {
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
    int owner;
    const pchange* p;
    bool holds;
  };
  std::vector<Cand> candidates() const {
    std::vector<Cand> v;
    for (int y = stylecount(b), n = entrycount(b); y < n; ++y)
      for (const pchange& p : pchsof(b, y)) {
        if (p.type == pccode::package ? p.ref != x : y != x) continue;
        bool holds;
        if (p.type == pccode::package) {
          holds = b.options[y].stat == status::selected;
        } else {
          const int r[3] = {inclchk(b, p.ref), inclchk(b, p.ref1), inclchk(b, p.ref2)};
          holds = p.type == pccode::anyof ? r[0] == 1 || r[1] == 1 || r[2] == 1 : r[0] != 0 && r[1] != 0 && r[2] != 0;
        }
        v.push_back({y, &p, holds});
      }
    return v;
  }
  std::vector<Cand> cands_;
  // The price change whose prices are in effect, or null (none, or set by hand): the engine's
  // own choice among them, on the statuses as they are.
  const Cand* effective() {
    const option& o = me();
    if (o.refline >= refhand) return nullptr;
    cands_ = candidates();
    const pchange* in = pricein(b, x);
    for (const Cand& c : cands_)
      if (c.p == in) return &c;
    return nullptr;
  }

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

  void prices() {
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
    if (o.stat == status::selected || o.stat == status::selectedby)
      add("In the summary: charged " + money(o.discost, o.aprox, o.dislist));
    else if (o.stat == status::shipchosen)
      add("In the summary: it replaces the shipping charge with " + money(o.discost, ' ', o.dislist));
    else
      add("In the summary: not charged (" + statof(x) + ")");
  }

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

  void sources() {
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
    for (int y = 0; y < n; ++y) {
      if (y == x) continue;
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

  void styleplain() {
    const option& o = me();
    say("Price " + pair(o.cost, o.list) + " (invoice / list)" +
        (o.aprox == '*' ? "; the invoice is an estimate." : "."));
    for (const pchange& p : pchsof(b, x))
      if (p.type == pccode::package && isoption(b, p.ref))
        say("On this style " + namedentry(ps, b, p.ref) + " costs " + pair(p.ocost, p.olist) + ".");
  }

  void styleprices() {
    const option& o = me();
    const option& f = org.options[x];
    add("Prices (invoice/list) in the price file: " + money(f.cost, f.aprox, f.list) + ", " + entat(x));
    if (f.aprox == '*') add("  * marks the invoice as an estimate");
    if (o.cost != f.cost || o.list != f.list || o.aprox != f.aprox) {
      add("Typed list price (Alt-P): " + money(o.cost, o.aprox, o.list) + ", for the next option session only");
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

std::string namedid(const option& o) {
  if (o.id[0] == '#' || o.id[0] == 'i' || o.id[0] == '?') return {};
  std::string id(o.id, strnlen(o.id, 7));
  while (!id.empty() && id.back() == ' ') id.pop_back();
  return id;
}

std::string namedentry(const PriceSession& ps, const bigbuf& b, int x) {
  if (x < 0 || x >= entrycount(b)) return strprintf("#%d", x + 1);
  std::string s = strprintf("#%d", x + 1);
  if (const std::string id = namedid(b.options[x]); !id.empty()) s += " " + id;
  const std::string d = datapt(ps, b.options[x].descriptxr);
  if (!d.empty()) s += " " + d;
  return cells(s);
}

std::string unmetwords(const PriceSession& ps, const bigbuf& b, int entry, const Unmet& u) {
  if (u.code == relcode::needs) return namedentry(ps, b, u.entry);
  std::vector<std::string> v;
  for (const iedata& r : relsof(b, entry))
    if (r.type == u.code && isoption(b, r.ref) && b.options[r.ref].stat != status::unavailable)
      v.push_back(namedentry(ps, b, r.ref));
  if (v.empty()) return strprintf("an option of class '%c'", u.code);
  if (v.size() == 1) return v[0];
  std::string s = "one of " + v[0];
  for (size_t k = 1; k < v.size(); ++k) s += (k + 1 == v.size() ? " or " : ", ") + v[k];
  return s;
}

std::string namedtext(const PriceSession& ps, const bigbuf& b, const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t j = i + 1;
    while (text[i] == '#' && j < text.size() && j < i + 5 && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    const bool number = text[i] == '#' && j > i + 1 && (j == text.size() || !std::isdigit(static_cast<unsigned char>(text[j])));
    const int x = number ? std::stoi(text.substr(i + 1, j - i - 1)) - 1 : -1;
    if (number && isoption(b, x)) {
      out += namedentry(ps, b, x);
      i = j;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string amount(long v) {
  std::string d = std::to_string(std::labs(v));
  if (d.size() >= 5)
    for (size_t k = d.size() - 3; k > 0; k = k > 3 ? k - 3 : 0) d.insert(k, " ");
  return (v < 0 ? "-" : "") + d;
}

WhatIf whatif(const bigbuf& b, int entry) {
  WhatIf w;
  w.after = std::make_unique<bigbuf>(b);
  w.before = grandtotal(b);
  const char s = isoption(b, entry) ? b.options[entry].stat : 0;
  w.kind = s == status::selected || s == status::shipchosen ? '-' : '+';
  TrialUI ui(*w.after, w);
  Action a;
  a.kind = '=';
  a.entry = entry;
  playaction(*w.after, ui, a);
  w.now = grandtotal(*w.after);
  return w;
}

std::vector<std::string> explaintext(const PriceSession& ps, int entry) {
  const bigbuf& b = *ps.base;
  if (!isoption(b, entry) && !isstyle(b, entry)) return {};
  Why w(ps, entry);
  if (isstyle(b, entry)) {
    w.styleplain();
    w.add(authorhead);
    w.styleprices();
  } else {
    const WhatIf trial = whatif(b, entry);
    w.say(w.plainstatus());
    if (b.options[entry].usersel) w.say("You chose it yourself: it is selected again when the package goes.");
    w.plainrequirements();
    w.plainprice();
    w.plaineffects(trial);
    w.plainpackage(trial);
    w.add(authorhead);
    w.status();
    w.requirements();
    w.prices();
  }
  w.sources();
  return std::move(w.out);
}

std::string statusline(const PriceSession& ps, int entry) {
  if (!isoption(*ps.base, entry)) return {};
  Why w(ps, entry);
  w.status();
  return w.out.empty() ? std::string() : w.out.front();
}
