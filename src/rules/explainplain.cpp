// "?" in the salesperson's words: plain sentences on an entry's status, its requirements and
// its price, before the author's details.
#include <string>
#include <vector>

#include "catalogue/codes.h"
#include "rules/explainer.h"

namespace explainer {

namespace {

bool isrequirement(char c) {
  return c == relcode::needs || c == relcode::classn || c == relcode::class1 || c == relcode::class2;
}

}  // namespace

// Gives one finished sentence for the current status. Where setter returns "", the wording does
// without a name.
std::string Why::plainstatus() const {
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
      // The base status is already selectedby, so the style is named and no selecting entry is
      // looked up.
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
      // The last test lets the style's own relation go first, as notavailable does by asking for
      // it before anything else. Without it this sentence and the author's part could give
      // different reasons for one entry.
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
    // Tells the two forms of adds apart by their text: the plain one becomes "chooses it", the one
    // about unmet requirements is kept. This literal must therefore match the wording of adds
    // exactly.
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

void Why::plainrequirements() {
  bool any = false;
  const int n = entrycount(b);
  std::string needs[4];  // "N", then classes "n", "1", "2"
  for (const iedata& r : relsof(b, x)) {
    if (r.ref >= n || !isrequirement(r.type)) continue;
    const int k = r.type == relcode::needs ? 0 : r.type == relcode::classn ? 1
                                             : r.type == relcode::class1   ? 2
                                                                           : 3;
    const std::string item = name(r.ref) + " (now " + statplain(b.options[r.ref].stat) + ")";
    // An outright requirement is said at once. Class members wait in slots 1 to 3 until the loop
    // has gathered them all, since any one of them is enough and they belong in one sentence.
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
      // The last item is joined with "and", the earlier ones with commas: three unmet requirements
      // read "a, b and c".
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
        // One sentence for each entry, however many of its relations name x; the first that
        // matches decides the wording.
        break;
      }
  }
}

// Builds the sentence in three parts: the displayed price, the reason for it, and whether it is
// charged. Reasons are tried in order: set by hand, the price change in effect, the style's price.
// When none applies, the price stands without a reason.
void Why::plainprice() {
  const option& o = me();
  const option& f = org.options[x];
  if (o.stat == status::caption) return;
  std::string why;
  if (o.refline >= refhand) {
    why = ", as set by hand";
  } else if (const Cand* c = effective()) {
    // A package price is explained by the entry that owns the line, other price changes by the
    // entries they depend on.
    if (c->p->type == pccode::package) {
      why = ", the price " + name(c->owner) + " gives it";
    } else {
      std::vector<std::string> conds;
      for (uint8_t r : {c->p->ref, c->p->ref1, c->p->ref2})
        if (r != noentry && r < entrycount(b)) conds.push_back(name(r));
      // Here one condition is enough, so the names are joined with "or" and the verb stays
      // singular. Otherwise all must hold: listed joins them with "and", and the verb follows
      // their number, "A is on" but "A and B are on".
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

// A style is told by cost and list, where plainprice takes discost and dislist. The package lines
// under the style then show what it makes single options cost; references that are not options are
// passed over.
void Why::styleplain() {
  const option& o = me();
  say("Price " + pair(o.cost, o.list) + " (invoice / list)" +
      (o.aprox == '*' ? "; the invoice is an estimate." : "."));
  for (const pchange& p : pchsof(b, x))
    if (p.type == pccode::package && isoption(b, p.ref))
      say("On this style " + namedentry(ps, b, p.ref) + " costs " + pair(p.ocost, p.olist) + ".");
}

}  // namespace explainer
