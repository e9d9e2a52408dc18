// What the option screen's key would change on the quote as it stands: the trial, played by the
// engine on a copy of the tables, and its outcome in the salesperson's words.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/codes.h"
#include "rules/enginescript.h"
#include "rules/explain.h"
#include "rules/explainer.h"

namespace {

// The trial's engine messages: a refused add and what the recomputation takes off, with the
// requirement read off the copy as the test found it.
struct TrialUI final : EngineUI {
  // A reference to the live copy: each callback reads it while the engine is still at work, so the
  // requirement is taken in the state that failed it.
  const bigbuf& t;
  WhatIf& w;
  TrialUI(const bigbuf& t_, WhatIf& w_) : t(t_), w(w_) {}
  void message(const char*) override {}
  // One slot, so a later refusal overwrites an earlier one; plaineffects tests its code to know
  // whether there was a refusal.
  void reqerror(const char*, int entry) override { w.refused = requnmet(t, entry); }
  void reqdropped(const char*, int entry) override { w.dropped.push_back({entry, requnmet(t, entry)}); }
};

}  // namespace

// Works out the key's effect without touching b: the engine plays the action on w.after, and the
// result carries the copy, both totals, any refusal and what was dropped, for plaineffects and
// plainpackage to put into words.
WhatIf whatif(const bigbuf& b, int entry) {
  WhatIf w;
  // The copy has to exist before ui is built, since ui binds a reference to it.
  w.after = std::make_unique<bigbuf>(b);
  w.before = grandtotal(b);
  const char s = isoption(b, entry) ? b.options[entry].stat : 0;
  // The sign comes from the status in b, before the action is played. Whatever is neither selected
  // nor shipchosen gets '+', an entry that is not an option included.
  w.kind = s == status::selected || s == status::shipchosen ? '-' : '+';
  TrialUI ui(*w.after, w);
  Action a;
  a.kind = '=';
  a.entry = entry;
  playaction(*w.after, ui, a);
  w.now = grandtotal(*w.after);
  return w;
}

namespace explainer {

// Compares entry y in the quote (p) with the same index in the copy (a) and returns one phrase, or
// an empty string when there is nothing to tell. Dropped entries return empty because plaineffects
// lists them itself, with the reason.
std::string Why::effect(const bigbuf& t, int y, const WhatIf& w) const {
  const option& p = b.options[y];
  const option& a = t.options[y];
  for (const WhatIf::Dropped& d : w.dropped)
    if (d.entry == y) return {};
  const std::string nm = namedentry(ps, t, y);
  // Selected now though its base status is not: only then do the phrases below add that the user
  // chose it.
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
        // usersel can still be set on an entry whose status something else had taken over; that
        // mark tells a choice coming back from a new selection.
        s = p.usersel ? "gives back " + nm + ", as you had chosen it" : "selects " + nm;
        break;
      // The new status has no phrase of its own here, so the wording comes from the old status
      // that has ended.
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
  // An entry going from included to offered may change price too, but is not charged, so only its
  // status is told. One that stays offered at a new price does count.
  const bool shown = charged || (a.stat == p.stat && a.stat != status::included && a.stat != status::excluded &&
                                 a.stat != status::standard && a.stat != status::unavailable);
  const bool free = a.discost == 0 && a.dislist == 0;
  if ((a.discost != p.discost || a.dislist != p.dislist) && shown) {
    const std::string to = pair(a.discost, a.dislist);
    // An empty s means the status stayed, so the price is the whole news; otherwise it is added to
    // the status phrase.
    s = s.empty() ? "reprices " + nm + " to " + to : s + (free ? ", at no charge" : ", at " + to);
  } else if (a.stat == status::selectedby && a.stat != p.stat) {
    // Reached only when the price did not move, as selectedby always counts as shown: a newly
    // selected entry still has its charge stated.
    s += free ? ", at no charge" : ", at " + pair(a.discost, a.dislist);
  }
  return s + mine;
}

void Why::plaineffects(const WhatIf& w) {
  const option& o = me();
  if (o.stat == status::caption || o.stat == status::notoffered) return;
  const bigbuf& t = *w.after;
  const bool removing = w.kind == '-';
  // With the current status equal to the base status, there is no removal to describe.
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
    // The requirement was recorded during the trial, while the names are looked up in the quote.
    // The entry itself can be among those dropped, hence the separate wording.
    const std::string because = ", which requires " + unmetwords(ps, b, d.entry, d.why);
    add("  " + std::string(d.entry == x ? "it does not stay on" : "drops " + namedentry(ps, b, d.entry)) + because,
        4);
    any = true;
  }
  // Both records share the same indexes, the second being a copy of the first, so one y serves
  // both.
  for (int y = stylecount(b), n = entrycount(b); y < n; ++y) {
    if (y == x) continue;
    const std::string e = effect(t, y, w);
    if (e.empty()) continue;
    add("  " + e, 4);
    any = true;
  }
  if (!any) add("  no other entry changes", 4);
  // Cost and list may move in opposite directions. With dc 100 and dl 150 it adds both; with -100
  // and 0 it takes off 100 and 0; with -50 and 20 neither wording fits, and the signed pair is
  // given.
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

// Compares the entry's price with the sum of its members' prices when it is off. It needs both
// states, and w supplies the one the quote is not in.
void Why::plainpackage(const WhatIf& w) {
  const option& o = me();
  const bool on = o.stat == status::selected;
  if (!on && o.stat != status::offered && o.stat != status::madeoptional) return;
  // If the entry is on, the trial removed it, so the copy is the state without it; if it is off,
  // the quote is.
  const bigbuf& without = on ? *w.after : b;
  const bigbuf& with = on ? b : *w.after;
  std::vector<int> members;
  // A member named by several relations is kept once, or its price would be summed twice.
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
    // Tested first, so a packageonly member that something else has made optional counts as sold
    // on its own, at its price without this entry.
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
    // Members at 300/400 and 200/250 sum to 500/650; a package at 450/600 gives -50/-50, told as a
    // saving of 50/50.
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

}  // namespace explainer
