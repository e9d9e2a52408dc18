// Price records laid out in code, for tests of the rules engine that need no price file.
#pragma once

#include <cstdio>
#include <vector>

#include "catalogue/bigbuf.h"

namespace rig {

// A record laid out in code: entries first, then each owner's relations and price changes.
struct Record {
  bigbuf b;
  std::vector<std::vector<iedata>> rels;
  std::vector<std::vector<pchange>> pchs;

  int add(const char* id, char stat, int32_t cost, int32_t list, bool style = false) {
    int x = b.optcnt++;
    if (style) b.stylecnt = b.optcnt;
    option& o = b.options[x];
    o.ref = static_cast<int16_t>(x + 1);
    std::snprintf(o.id, sizeof o.id, "%-7s", id);
    o.stat = o.orgstat = stat;
    o.cost = o.discost = cost;
    o.list = o.dislist = list;
    rels.resize(b.optcnt);
    pchs.resize(b.optcnt);
    return x;
  }
  Record& rel(int owner, char type, int target) {
    rels[owner].push_back({type, static_cast<uint8_t>(target)});
    return *this;
  }
  Record& pch(int owner, pchange p) {
    pchs[owner].push_back(p);
    return *this;
  }
  bigbuf& done() {
    int ie = 0, pc = 0;
    for (int x = 0; x < b.optcnt; ++x) {
      b.options[x].iexr = static_cast<int16_t>(ie);
      b.options[x].iecnt = static_cast<int16_t>(rels[x].size());
      for (auto& r : rels[x]) b.ie[ie++] = r;
      b.options[x].prxr = static_cast<int16_t>(pc);
      b.options[x].prcnt = static_cast<int16_t>(pchs[x].size());
      for (auto& p : pchs[x]) b.pchg[pc++] = p;
    }
    b.iecnt = static_cast<int16_t>(ie);
    b.pccnt = static_cast<int16_t>(pc);
    return b;
  }
};

}  // namespace rig
