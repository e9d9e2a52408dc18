// Conflicts between options that can be selected together, found per target: its includers,
// selectors and excluders, and the owners of its package prices.
#include "conflictcheck.h"

#include <set>
#include <string>
#include <tuple>

#include "catalogue/codes.h"
#include "rules/rules.h"
#include "catalogue/sourceline.h"
#include "catalogue/idtext.h"

namespace {

// Finds pairs of options that clash over a third. It first gathers, for each target option, the
// relations and package prices that act on it, then goes through the styles and compares those
// actions two by two. The tables, the session and the style list must all come from the same load,
// since entry numbers and file positions index across them.
class Conflicts {
 public:
  Conflicts(const PriceSession& ps, const bigbuf& b, CheckSink& sink) : ps_(ps), b_(b), sink_(sink) {}

  void run(const std::vector<StyleReach>& styles) {
    const int n = entrycount(b_), ns = stylecount(b_);
    // One option's action on a target: who acts, where its line is in the file, and its code. p is
    // set only for a package price and is null for a relation.
    struct Act {
      int owner;
      long pos;
      char type;
      const pchange* p;
    };
    // Indexed by target entry number; the slots of the styles stay empty.
    std::vector<std::vector<Act>> on(static_cast<size_t>(n));
    for (int y = ns; y < n; ++y) {
      const option& o = b_.options[y];
      const auto rels = relsof(b_, y);
      for (size_t k = 0; k < rels.size(); ++k) {
        const iedata& r = rels[k];
        // Drops references to styles, to numbers outside the table and to the owner itself.
        if (r.ref < ns || r.ref >= n || r.ref == y) continue;
        // The file positions run parallel to the relations, so the k-th relation of an owner has
        // its position at iexr + k.
        if (r.type == relcode::include || r.type == relcode::select || r.type == relcode::exclude)
          on[r.ref].push_back({y, ps_.iefpt[o.iexr + static_cast<int>(k)], r.type, nullptr});
      }
      const auto pchs = pchsof(b_, y);
      for (size_t k = 0; k < pchs.size(); ++k)
        if (pchs[k].type == pccode::package && pchs[k].ref >= ns && pchs[k].ref < n)
          on[pchs[k].ref].push_back({y, ps_.pcfpt[o.prxr + static_cast<int>(k)], pccode::package, &pchs[k]});
    }
    // Keyed by both owners, the target and the kind of conflict, so one pair can be told for
    // several targets but not again for each style. Owners were gathered in ascending order, so a
    // pair has one spelling.
    std::set<std::tuple<int, int, int, char>> told;
    for (size_t s = 0; s < styles.size(); ++s) {
      const StyleReach& r = styles[s];
      for (int t = ns; t < n; ++t)
        for (size_t i = 0; i < on[t].size(); ++i)
          for (size_t j = i + 1; j < on[t].size(); ++j) {
            const Act& a = on[t][i];
            const Act& c = on[t][j];
            // Both owners must be selectable on this very style, and neither may bring in or rule
            // out the other.
            if (a.owner == c.owner || !r.selectable[a.owner] || !r.selectable[c.owner] || apart(a.owner, c.owner)) continue;
            const bool prices = a.type == pccode::package && c.type == pccode::package;
            // Exactly one of the two must be an exclusion: two includes agree, and so do two
            // exclusions. A target unavailable on the style is not fought over.
            const bool fight = a.type != pccode::package && c.type != pccode::package &&
                               (a.type == relcode::exclude) != (c.type == relcode::exclude) &&
                               r.stat[t] != status::unavailable;
            // Two package prices with the same cost and list give the same result whichever holds.
            if (prices && a.p->ocost == c.p->ocost && a.p->olist == c.p->olist) continue;
            if (!prices && !fight) continue;
            // Recorded only after the tests above, so a pair that is harmless on one style can
            // still be told on a later one.
            if (!told.insert({a.owner, c.owner, t, prices ? '$' : 'e'}).second) continue;
            const std::string tn = name(t), an = name(a.owner), cn = name(c.owner);
            std::string what = "options " + an + " and " + cn + " can be selected together on style " +
                               name(static_cast<int>(s)) + " and act on " + tn + " in conflict: ";
            if (prices) {
              // The lower list wins and an equal list goes to the lower cost: of 900/1000 and
              // 950/990 the second holds, of 900/1000 and 850/1000 also the second.
              const pchange& low = a.p->olist < c.p->olist || (a.p->olist == c.p->olist && a.p->ocost <= c.p->ocost) ? *a.p : *c.p;
              what += an + " prices it " + pair(*a.p) + " (line " + std::to_string(line(a.pos)) + "), " + cn + " " +
                      pair(*c.p) + " (line " + std::to_string(line(c.pos)) + "); with both, the lower list price holds, " +
                      pair(low);
            } else {
              // As exactly one action is an exclusion, these two picks are never the same one.
              const Act& out = a.type == relcode::exclude ? a : c;
              const Act& in = a.type == relcode::exclude ? c : a;
              what += name(in.owner) + (in.type == relcode::include ? " includes it" : " selects it") + " (line " +
                      std::to_string(line(in.pos)) + "), " + name(out.owner) + " rules it out (line " +
                      std::to_string(line(out.pos)) + "); with both, it is ruled out";
            }
            sink_.add(ps_.srcfile, line(a.pos), what + " (decide which holds, or have one option rule the other out)");
          }
    }
  }

 private:
  std::string name(int x) const { return "'" + shown(b_.options[x].id) + "'"; }
  static std::string pair(const pchange& p) { return std::to_string(p.ocost) + "/" + std::to_string(p.olist); }
  int line(long pos) const {
    if (int k = sink_.linesbefore(ps_.srcfile, pos); k >= 0) return k + 1;
    const std::vector<int> v = linesat(ps_.srcfile, {pos});
    return v.empty() ? 0 : v[0];
  }
  // Whether the two cannot both be selected: one brings or rules out the other, or one rules
  // out what the other requires.
  bool apart(int x, int y) const { return touches(x, y) || touches(y, x); }
  // Looks one way only, from x's relations to y, which is why apart asks twice. If x excludes
  // entry 7 and y needs entry 7, they cannot stand together. Longer chains through other options
  // are not followed.
  bool touches(int x, int y) const {
    for (const iedata& r : relsof(b_, x)) {
      if (r.ref == y && (r.type == relcode::include || r.type == relcode::select || r.type == relcode::exclude)) return true;
      if (r.type != relcode::exclude) continue;
      for (const iedata& q : relsof(b_, y))
        if (q.type == relcode::needs && q.ref == r.ref) return true;
    }
    return false;
  }

  const PriceSession& ps_;
  const bigbuf& b_;
  CheckSink& sink_;
};

}  // namespace

void checkconflicts(const PriceSession& ps, const bigbuf& b, const std::vector<StyleReach>& styles, CheckSink& sink) {
  Conflicts(ps, b, sink).run(styles);
}
