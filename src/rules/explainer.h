// The explainers' shared reading of one entry: its names, where its lines are, who set its
// status, which price change is in effect, and the wrapped lines the text is made of. Only
// the explainers include this (explain.cpp, explainplain.cpp, explainauthor.cpp, whatif.cpp).
#pragma once

#include <string>
#include <vector>

#include "catalogue/pricesession.h"
#include "platform/strprintf.h"
#include "rules/explain.h"
#include "rules/rules.h"

namespace explainer {

// The status as a salesperson reads it, for "(now ...)".
const char* statplain(char c);
// Money in the salesperson's sentences: "1020 / 1190".
std::string pair(long cost, long list);
// "A, B and C".
std::string listed(const std::vector<std::string>& v);

// The file lines of every entry, relation entry and price-change entry, read at once.
struct Places {
  std::string file;
  std::vector<int> entry, ie, pc;
};
Places places(const PriceSession& ps, const bigbuf& b);

// One entry's explanation as it is written: the salesperson's part (explainplain.cpp), what a
// key would change (whatif.cpp), the author's part (explainauthor.cpp).
struct Why {
  const PriceSession& ps;
  const bigbuf& b;    // as the engine left it
  const bigbuf& org;  // as loaded
  Places pl;
  int x;
  std::vector<std::string> out;

  Why(const PriceSession& ps_, int x_) : ps(ps_), b(*ps_.base), org(*ps_.base2), pl(places(ps_, *ps_.base)), x(x_) {}

  const option& me() const { return b.options[x]; }

  static std::string at(const std::vector<int>& v, long k);
  std::string entat(int y) const { return at(pl.entry, y); }
  std::string ieat(const iedata& r) const { return at(pl.ie, &r - b.ie); }
  std::string pcat(const pchange& p) const { return at(pl.pc, &p - b.pchg); }

  // "#12 PKG1 Sport package", the chosen style as "the style #1 X1 ...".
  std::string name(int y) const;
  std::string shortname(int y) const;
  std::string statof(int y) const;
  // A style as the salesperson calls it: its code, else its number and description.
  std::string stylename(int s) const;

  // A blank that keeps its neighbours on one line: within "120 / 140", after an entry's "#7".
  static bool binding(const std::string& s, size_t at);
  // A line, wrapped at blanks onto indented continuation lines.
  void add(std::string s, int indent = 4);
  // A sentence of the salesperson's part: continuation lines indented by two.
  void say(const std::string& s) { add(s, 2); }

  // The chosen style's relation of this type on x, or null.
  const iedata* stylerel(char type) const;
  // Whether the chosen style's relation gives x its base status.
  bool bystyle() const;
  // Where the base status comes from: the chosen style's relation, or the entry's own line.
  std::string origin() const;
  // The base status of x under style s, as choosing s would leave it.
  char basefor(int s) const;
  // "offered on the SR4DL and SR5GL; standard on the SR4LX", the chosen style left out.
  std::string otherstyles() const;

  struct Actor {
    int owner;
    const iedata* rel;
  };
  // Selected options whose relation of this type reaches x, in index order; a hand-set owner
  // keeps only its "s" relations.
  std::vector<Actor> actors(char type) const;
  // The actor the engine's REL names, else the first in the file, as the engine names it.
  const Actor* pick(const std::vector<Actor>& who) const;
  // Who set a rule status: the owner's name, or "" when the tables do not say.
  std::string setter(char c) const;

  // Every price change that writes x's display prices, in the order the recomputation applies
  // them, and whether it holds with the statuses as they are.
  struct Cand {
    int owner;
    const pchange* p;
    bool holds;
  };
  std::vector<Cand> candidates() const;
  std::vector<Cand> cands_;
  // The price change whose prices are in effect, or null (none, or set by hand): the engine's
  // own choice among them, on the statuses as they are.
  const Cand* effective();

  // ---- The salesperson's part (explainplain.cpp) ----
  std::string plainstatus() const;
  void plainrequirements();
  void plainprice();
  void styleplain();

  // ---- What the key would change (whatif.cpp) ----
  // What one entry y becomes after the trial, in words; "" when nothing the user sees changed.
  std::string effect(const bigbuf& t, int y, const WhatIf& w) const;
  void plaineffects(const WhatIf& w);
  // For a package: its members at their own prices, against the package's.
  void plainpackage(const WhatIf& w);

  // ---- The author's part (explainauthor.cpp) ----
  void head(const std::string& s) { add(strprintf("Status %c: ", me().stat ? me().stat : ' ') + s); }
  void derived(char c);
  void notavailable();
  void status();
  // Its own requirements with what their options are now, the engine's verdict on them, and
  // the other entries whose requirements name it.
  void requirements();
  void conditions(const pchange& p);
  void prices();
  std::string pcitem(const pchange& p) const;
  void sources();
  void styleprices();
};

}  // namespace explainer
