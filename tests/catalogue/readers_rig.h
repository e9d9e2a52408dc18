// Small helpers for the reader tests: universal texts and price blocks from strings, the
// reports they gave, entries by id and their texts.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogue/ids.h"
#include "catalogue/loadmodel.h"
#include "catalogue/pass1.h"
#include "catalogue/pass2.h"
#include "catalogue/tablecheck.h"
#include "catalogue/textref.h"
#include "catalogue/univfile.h"

namespace rig {

// A session with universal texts read from text (one "#n;text" per line).
struct Loaded {
  PriceSession ps;
  DiagList diags;
  ReadCtx ctx;

  explicit Loaded(const std::string& univ = {}, int debug = 0) {
    ctx.sink = &diags;
    ctx.debug = debug;
    if (!univ.empty()) {
      TextFile f;
      f.openmemory(univ);
      readuniv(ps, f, ctx);
      diags.diags.clear();
    }
  }
  // Both passes over block into *ps.base, as the model loader does before the exchange.
  bigbuf& load(const std::string& block, long pricefp = 0, char aprox = ' ') {
    TextFile f;
    f.openmemory(block);
    ctx.file = "block";
    loadblock(ps, f, pricefp, aprox, ctx);
    return *ps.base;
  }
  bigbuf& b() { return *ps.base; }

  int find(const char* id) const {
    char want[8];
    bldid(id, want);
    return findopt(*ps.base, want, 1);
  }
  const option& opt(const char* id) const {
    int x = find(id);
    EXPECT_GE(x, 0) << id;
    return ps.base->options[x < 0 ? 0 : x];
  }
  std::string text(int xr) const { return datapt(ps, xr); }
  std::string desc(const char* id) const { return text(opt(id).descriptxr); }
  // "type target-id" for each relation entry of id, in order.
  std::vector<std::string> rels(const char* id) const {
    std::vector<std::string> out;
    const option& o = opt(id);
    for (int i = o.iexr; i < o.iexr + o.iecnt; ++i) {
      std::string t = ps.base->options[ps.base->ie[i].ref].id;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      out.push_back(std::string(1, ps.base->ie[i].type) + " " + t);
    }
    return out;
  }
  std::vector<pchange> pchs(const char* id) const {
    const option& o = opt(id);
    return std::vector<pchange>(ps.base->pchg + o.prxr, ps.base->pchg + o.prxr + o.prcnt);
  }
  // The program's own debug messages among the reports, first rows only.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const Diag& d : diags.diags)
      if (!d.msg1.empty() || !d.msg2.empty()) out.push_back(d.msg1 + (d.msg2.empty() ? "" : " | " + d.msg2));
    return out;
  }
  std::string whats() const {
    std::string s;
    for (const Diag& d : diags.diags) s += std::to_string(d.line) + ": " + d.what + "\n";
    return s;
  }
  std::string fault() const { return tablefault(ps, *ps.base); }
};

// Universal texts used across the tests.
inline const std::string univ = "#4;Radio\n#5;Cassette radio\n#12;Tinted glass\n#45;Heavy duty battery\n"
                                "#123;Alloy wheels\n#190;Warranty: 3 years\n";

// A session whose pool holds a known text at 300 and, below 255, something a universal number
// must never be read as.
struct Pool : Loaded {
  Pool() : Loaded(univ) {
    load(">S\nX1;O;1;2;Coupe\n");
    std::strcpy(ps.stringpt + 12, "pool at twelve");
    std::strcpy(ps.stringpt + 300, "At three hundred");
  }
};

}  // namespace rig
