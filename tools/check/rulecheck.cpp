// The loaded tables read for what the program will make of them. Each style is started as the
// style screen starts it (the engine itself), then what the user could ever reach from there is
// grown until nothing changes: an option that is reachable on no style stays out for good.
#include "rulecheck.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/codes.h"
#include "rules/explain.h"
#include "catalogue/idtext.h"
#include "rules/rules.h"
#include "catalogue/sourceline.h"
#include "catalogue/textref.h"
#include "conflictcheck.h"

namespace {

bool present(char s) {
  return s == status::selected || s == status::selectedby || s == status::standard || s == status::included;
}
bool isreq(char t) {
  return t == relcode::needs || t == relcode::classn || t == relcode::class1 || t == relcode::class2;
}
std::string name(const bigbuf& b, int x) { return "'" + shown(b.options[x].id) + "'"; }

// w: the record b as the style screen leaves it for style s: chosen, started, recomputed.
const bigbuf& started(const bigbuf& b, int s, bigbuf& w) {
  w = b;
  choosestyle(w, s);
  startoptions(w, s);
  SilentUI ui;
  priceopt(w, ui);
  return w;
}

// What the user could ever reach on one style: options that can be added, entries that can be
// on the vehicle. Exclusions are left out, so "never" is never said of what one order allows.
struct Reach {
  std::vector<char> stat;  // as the style starts
  std::vector<char> offer, can, have;
};

// The first requirement relation of option x (its index in ie) that nothing reachable meets, or -1.
int unmet(const bigbuf& b, const Reach& r, int x) {
  const int n = entrycount(b);
  const option& o = b.options[x];
  // Classes n, 1, 2: the first relation of each, and whether a member is or may be present.
  int first[3] = {-1, -1, -1};
  bool ok[3] = {false, false, false}, open[3] = {false, false, false};
  const auto rels = relsof(b, x);
  for (size_t k = 0; k < rels.size(); ++k) {
    const iedata& e = rels[k];
    if (e.ref >= n || !isreq(e.type)) continue;
    const int t = e.ref;
    const char s = r.stat[t];
    const bool there = r.have[t] || r.can[t];
    if (e.type == relcode::needs) {
      const bool gone = s == status::excluded || s == status::packageonly || s == status::offered || s == status::madeoptional;
      if (gone && !there) return o.iexr + static_cast<int>(k);
      continue;
    }
    const int c = e.type == relcode::classn ? 0 : e.type == relcode::class1 ? 1
                                                                            : 2;
    if (first[c] < 0) first[c] = o.iexr + static_cast<int>(k);
    if (there) ok[c] = true;
    else if (s != status::unavailable) open[c] = true;
  }
  for (int c = 2; c >= 0; --c)
    if (first[c] >= 0 && !ok[c] && open[c]) return first[c];
  return -1;
}

// Grown from a work list: an option is looked at again only when something it needs changed.
Reach reach(const bigbuf& b, const bigbuf& w, const std::vector<std::vector<int>>& needers, const std::vector<char>& needs) {
  const int n = entrycount(b), from = stylecount(b);
  Reach r;
  r.stat.resize(static_cast<size_t>(n));
  r.offer.assign(static_cast<size_t>(n), 0);
  r.can = r.offer;
  r.have = r.offer;
  std::vector<char> queued(static_cast<size_t>(n), 0);
  std::vector<int> work;
  work.reserve(static_cast<size_t>(n));
  auto push = [&](int x) {
    if (!queued[x]) queued[x] = 1, work.push_back(x);
  };
  for (int x = 0; x < n; ++x) {
    const char s = r.stat[x] = w.options[x].stat;
    r.have[x] = present(s);
    r.offer[x] = x >= from && (s == status::offered || s == status::madeoptional || s == status::shipping);
    if (r.offer[x]) push(x);
  }
  auto changed = [&](int t) {
    for (int x : needers[t])
      if (r.offer[x] && !r.can[x]) push(x);
  };
  while (!work.empty()) {
    const int x = work.back();
    work.pop_back();
    queued[x] = 0;
    if (!r.offer[x] || r.can[x] || (needs[x] && unmet(b, r, x) >= 0)) continue;
    r.can[x] = 1;
    changed(x);
    for (const iedata& e : relsof(b, x)) {
      if (e.ref >= n) continue;
      const int t = e.ref;
      const char s = r.stat[t];
      if (!r.have[t] && (e.type == relcode::select || (e.type == relcode::include && s != status::unavailable))) {
        r.have[t] = 1;
        changed(t);
      }
      if (!r.offer[t] && e.type == relcode::offer && s != status::unavailable && s != status::selected && t >= from) {
        r.offer[t] = 1;
        push(t);
      }
    }
  }
  return r;
}

class Checker {
 public:
  Checker(const PriceSession& ps, const bigbuf& b, CheckSink& sink) : ps_(ps), b_(b), sink_(sink) {}

  void run() {
    optionlike();
    invoices();
    const int styles = stylecount(b_);
    if (styles == 0) return;
    // Who needs each entry: the options to look at again when it becomes reachable.
    const int n = entrycount(b_);
    std::vector<std::vector<int>> needers(static_cast<size_t>(n));
    std::vector<char> needs(static_cast<size_t>(n), 0);
    for (int x = styles; x < n; ++x)
      for (const iedata& e : relsof(b_, x)) {
        if (!isreq(e.type) || e.ref >= n) continue;
        needs[x] = 1;
        if (needers[e.ref].empty() || needers[e.ref].back() != x) needers[e.ref].push_back(x);
      }
    std::vector<Reach> r;
    for (int s = 0; s < styles; ++s) r.push_back(reach(b_, started(b_, s, *w_), needers, needs));
    packages(r);
    requirements(r);
    shippings();
    ruledout(r);
    dearer(r);
    std::vector<StyleReach> sel;
    for (const Reach& one : r) {
      StyleReach& s = sel.emplace_back();
      s.stat = one.stat;
      s.selectable = one.can;
      for (int x = styles; x < n; ++x)
        if (one.stat[x] == status::selected) s.selectable[x] = 1;
    }
    checkconflicts(ps_, b_, sel, sink_);
  }

 private:
  int line(long pos) const {
    if (int k = sink_.linesbefore(ps_.srcfile, pos); k >= 0) return k + 1;
    const std::vector<int> v = linesat(ps_.srcfile, {pos});
    return v.empty() ? 0 : v[0];
  }
  void at(long pos, const std::string& what) { sink_.add(ps_.srcfile, line(pos), what); }
  // Whether the line at pos has been told of already (a number read in part): one cause, one report.
  bool toldat(long pos) const {
    const int l = line(pos);
    const std::string file = opened(ps_.srcfile);
    return std::any_of(sink_.diags.begin(), sink_.diags.end(), [&](const Diag& d) { return d.line == l && d.file == file; });
  }
  std::string desc(int x) const { return datapt(ps_, b_.options[x].descriptxr); }
  std::string money(long cost, long list) const { return std::to_string(cost) + " / " + std::to_string(list); }

  // Two 'D' lines under one style: the later entry in the option list is the charge.
  void shippings() {
    const int n = entrycount(b_);
    for (int s = 0; s < stylecount(b_); ++s) {
      const option& o = b_.options[s];
      int first = -1, last = -1, lastie = -1;
      for (int k = 0; k < o.iecnt; ++k) {
        const iedata& e = b_.ie[o.iexr + k];
        if (e.type != relcode::shipchosen || e.ref >= n) continue;
        if (first < 0) first = e.ref;
        else last = std::max(last, static_cast<int>(e.ref)), lastie = o.iexr + k;
      }
      if (last < 0) continue;
      const int wins = std::max(first, last), loses = std::min(first, last);
      at(ps_.iefpt[lastie], "style " + name(b_, s) + " has two 'D' shipping charges, " + name(b_, loses) + " and " +
                                name(b_, wins) + ": only " + name(b_, wins) +
                                ", the later in the option list, is charged (keep one 'D' line)");
    }
  }

  // A requirement met by what the style rules out: "needs" of an unavailable entry is met, so
  // the entry is sold without it; and a package that needs what it excludes.
  void ruledout(const std::vector<Reach>& r) {
    const int n = entrycount(b_);
    for (int x = stylecount(b_); x < n; ++x) {
      const auto rels = relsof(b_, x);
      for (size_t k = 0; k < rels.size(); ++k) {
        const iedata& e = rels[k];
        if (e.type != relcode::needs || e.ref >= n) continue;
        const long pos = ps_.iefpt[b_.options[x].iexr + static_cast<int>(k)];
        if (std::any_of(rels.begin(), rels.end(), [&](const iedata& o) { return o.type == relcode::exclude && o.ref == e.ref; })) {
          at(pos, "option " + name(b_, x) + " needs " + name(b_, e.ref) + " and excludes it: with " + name(b_, x) + ", " +
                      name(b_, e.ref) + " is excluded, so the need is met by nothing (drop the 'N' or the 'e')");
          continue;
        }
        int first = -1, more = 0;
        for (size_t s = 0; s < r.size(); ++s) {
          if (!r[s].offer[x] || r[s].stat[e.ref] != status::unavailable) continue;
          if (first < 0) first = static_cast<int>(s);
          else ++more;
        }
        if (first < 0) continue;
        at(pos, "option " + name(b_, x) + " needs " + name(b_, e.ref) + ", which is 'E' on style " + name(b_, first) +
                    (more ? " (and " + std::to_string(more) + (more == 1 ? " more style)" : " more styles)") : "") +
                    ", where " + name(b_, x) + " is offered: a need of what is not available counts as met, so " + name(b_, x) +
                    " is sold there without " + name(b_, e.ref) + " (make " + name(b_, x) + " 'E' on that style, or offer " +
                    name(b_, e.ref) + ")");
      }
    }
  }

  // A package dearer than its members bought one by one, as the '?' window works it out. An
  // entry dearer than twice its members is worth something itself (an engine that brings a
  // badge), and one that needs another option is priced as part of that combination: neither
  // is told.
  void dearer(const std::vector<Reach>& r) {
    const int n = entrycount(b_), from = stylecount(b_);
    std::vector<std::vector<int>> members(static_cast<size_t>(n));
    for (int x = from; x < n; ++x) {
      const auto rels = relsof(b_, x);
      if (std::any_of(rels.begin(), rels.end(), [](const iedata& e) { return isreq(e.type); })) continue;
      for (const iedata& e : rels)
        if ((e.type == relcode::include || e.type == relcode::select) && e.ref >= from && e.ref < n && e.ref != x &&
            std::find(members[x].begin(), members[x].end(), e.ref) == members[x].end())
          members[x].push_back(e.ref);
    }
    std::vector<char> told(static_cast<size_t>(n), 0);
    for (size_t s = 0; s < r.size(); ++s) {
      const bigbuf* w = nullptr;  // the style started once, when a package needs it
      for (int x = from; x < n; ++x) {
        if (members[x].empty() || told[x] || !r[s].offer[x]) continue;
        if (!w) w = &started(b_, static_cast<int>(s), *w_);
        long cost = 0, list = 0;
        std::string own;
        for (int m : members[x]) {
          const option& a = w->options[m];
          if (a.orgstat != status::offered && a.orgstat != status::shipping && a.stat != status::madeoptional) continue;
          cost += a.discost;
          list += a.dislist;
          own += (own.empty() ? "" : ", ") + name(b_, m) + " " + money(a.discost, a.dislist);
        }
        const long pc = w->options[x].discost, pl = w->options[x].dislist;
        if (own.empty() || pc < cost || pl < list || (pc == cost && pl == list) || pc - cost >= cost || pl - list >= list) continue;
        told[x] = 1;
        at(ps_.entryfpt[x], "package " + name(b_, x) + " at " + money(pc, pl) + " on style " + name(b_, static_cast<int>(s)) +
                                " costs " + money(pc - cost, pl - list) + " more than its members sold on their own (" + own +
                                "): a buyer pays more for the package (price the package below its members)");
      }
    }
  }

  // An option line above ">O" is read as a style: its price gives it away beside the real ones.
  void optionlike() {
    const int styles = stylecount(b_);
    if (styles < 2) return;
    int32_t top = 0;
    for (int s = 0; s < styles; ++s) top = std::max(top, b_.options[s].list);
    for (int s = 0; s < styles; ++s) {
      const option& o = b_.options[s];
      if (static_cast<int64_t>(o.list) * 5 >= top || toldat(ps_.entryfpt[s])) continue;
      at(ps_.entryfpt[s], "style " + name(b_, s) + " (" + desc(s) + ", list " + std::to_string(o.list) +
                              ") looks like an option line: it stands above the '>O' line, so the style screen lists it as a "
                              "body style beside styles of up to " +
                              std::to_string(top) +
                              " (move the line below '>O')");
    }
  }

  // A list price of 0 under a price is another mistake's, reported where it is made.
  void invoices() {
    const int n = entrycount(b_);
    for (int x = 0; x < n; ++x) {
      const option& o = b_.options[x];
      if (o.orgstat == status::caption || o.orgstat == status::printcaption || o.cost <= o.list || o.list <= 0) continue;
      if (o.aprox == '*' && ps_.percentfpt >= 0) continue;  // told once, at the '%' line
      at(ps_.entryfpt[x], std::string(isstyle(b_, x) ? "style " : "option ") + name(b_, x) + ": invoice " +
                              std::to_string(o.cost) + (o.aprox == '*' ? " (estimated from the percentage)" : "") +
                              " is above its list price " + std::to_string(o.list) +
                              ": the quote shows the dealer's cost above the customer's price "
                              "(the invoice comes first: id;status;invoice;list)");
    }
  }

  // An "s" of what a style has as standard, on a style that offers the package: charged as an
  // option. (An "i" of it only moves it into the package's Incl group on paper.)
  void packages(const std::vector<Reach>& r) {
    const int n = entrycount(b_);
    for (int x = stylecount(b_); x < n; ++x) {
      const option& o = b_.options[x];
      const auto rels = relsof(b_, x);
      for (size_t k = 0; k < rels.size(); ++k) {
        const iedata& e = rels[k];
        if (e.type != relcode::select || e.ref >= n) continue;
        int first = -1, more = 0;
        for (size_t s = 0; s < r.size(); ++s) {
          if (!r[s].offer[x] || r[s].stat[e.ref] != status::standard) continue;
          if (first < 0) first = static_cast<int>(s);
          else ++more;
        }
        if (first < 0) continue;
        const option& t = started(b_, first, *w_).options[e.ref];
        const std::string tn = name(b_, e.ref), pn = name(b_, x);
        at(ps_.iefpt[o.iexr + static_cast<int>(k)],
           "package " + pn + " selects " + tn + ", which is standard on style " + name(b_, first) +
               (more ? " (and " + std::to_string(more) + (more == 1 ? " more style)" : " more styles)") : "") +
               ", where " + pn + " is offered: with the package, " + tn +
               " leaves the standard equipment and is printed under SELECTED OPTIONS, charged at " +
               std::to_string(t.discost) + " / " + std::to_string(t.dislist) + " (take " + tn + " off the 's' line, or make " +
               pn + " 'E' on that style)");
      }
    }
  }

  void requirements(const std::vector<Reach>& r) {
    const int n = entrycount(b_), from = stylecount(b_);
    // never[x]: the ie index of the requirement that keeps x out on the first style offering it.
    std::vector<int> never(static_cast<size_t>(n), -1);
    std::vector<int> where(static_cast<size_t>(n), -1);
    for (int x = from; x < n; ++x) {
      const auto rels = relsof(b_, x);
      if (std::none_of(rels.begin(), rels.end(), [](const iedata& e) { return isreq(e.type); })) continue;
      bool offered = false, added = false;
      for (size_t s = 0; s < r.size() && !added; ++s) {
        if (!r[s].offer[x]) continue;
        if (!offered) where[x] = static_cast<int>(s);
        offered = true;
        added = r[s].can[x];
      }
      if (offered && !added) never[x] = unmet(b_, r[static_cast<size_t>(where[x])], x);
    }
    for (int x = from; x < n; ++x) {
      const int ie = never[x];
      if (ie < 0) continue;
      char said[80] = "";
      const bigbuf& on = started(b_, where[x], *w_);
      reqtest(on, x, said, sizeof said);
      // The words of the requirement box, which names the entry after its number.
      const std::string adding = "adding it says \"" + namedtext(ps_, on, said) + "\"";
      const std::vector<int> loop = cycle(never, x);
      std::string what;
      if (!loop.empty()) {
        what = "requirement cycle: ";
        for (size_t k = 0; k < loop.size(); ++k)
          what += name(b_, loop[k]) + " needs " + name(b_, loop[(k + 1) % loop.size()]) + (k + 1 < loop.size() ? ", " : "");
        what += std::string(loop.size() == 2 ? ": neither" : ": none of them") + " can ever be added (" + name(b_, x) + ": " + adding +
                ") (drop one of these requirements, or have one option include the other with 'i')";
      } else {
        const iedata& e = b_.ie[ie];
        what = "option " + name(b_, x) + " can never be added on any style: " +
               (e.type == relcode::needs ? "it needs " + name(b_, e.ref) + ", which no selection puts on the vehicle"
                                         : std::string("no option of its class '") + e.type + "' can be on the vehicle") +
               " where it is offered (" + adding + "; mend the requirement, or offer what it needs)";
      }
      at(ps_.iefpt[ie], what);
    }
  }

  // x, then the options it needs that can never be added, back to x: the shortest such loop.
  std::vector<int> cycle(const std::vector<int>& never, int x) const {
    const int n = entrycount(b_);
    std::vector<int> from(static_cast<size_t>(n), -2);
    std::vector<int> queue{x};
    from[x] = -1;
    for (size_t q = 0; q < queue.size(); ++q) {
      const int y = queue[q];
      for (const iedata& e : relsof(b_, y)) {
        if (e.type != relcode::needs || e.ref >= n || never[e.ref] < 0) continue;
        if (e.ref == x) {
          std::vector<int> path;
          for (int p = y; p >= 0; p = from[p]) path.push_back(p);
          std::reverse(path.begin(), path.end());
          return path;
        }
        if (from[e.ref] != -2) continue;
        from[e.ref] = y;
        queue.push_back(e.ref);
      }
    }
    return {};
  }

  const PriceSession& ps_;
  const bigbuf& b_;
  CheckSink& sink_;
  std::unique_ptr<bigbuf> w_ = std::make_unique<bigbuf>();  // a style started, one at a time
};

}  // namespace

void checkrules(const PriceSession& ps, const bigbuf& b, CheckSink& sink) { Checker(ps, b, sink).run(); }
