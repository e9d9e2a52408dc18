// A model from text for the pricing screen tests: universal texts (optional), then both passes
// over the price block into the working record, nobody listening to the readers.
#pragma once

#include <string>

#include "catalogue/loadmodel.h"
#include "catalogue/univfile.h"

inline void loadtext(PriceSession& ps, const std::string& block, const std::string& univ = {}) {
  ReadCtx ctx;
  if (!univ.empty()) {
    TextFile u;
    u.openmemory(univ);
    readuniv(ps, u, ctx);
  }
  TextFile f;
  f.openmemory(block);
  loadblock(ps, f, 0, ' ', ctx);
}
