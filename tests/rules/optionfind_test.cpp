// The option search's matching on a small block: which entries the words find and in what order,
// and the step round the matches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/loadmodel.h"
#include "rules/enginescript.h"
#include "rules/optionfind.h"

namespace {

struct Block {
  PriceSession ps;
  explicit Block(const std::string& text) {
    TextFile f;
    f.openmemory(text);
    DiagList diags;
    ReadCtx ctx;
    ctx.sink = &diags;
    loadblock(ps, f, 0, ' ', ctx);
  }
  const bigbuf& b() const { return *ps.base; }
  std::vector<std::string> ids(const std::vector<int>& xs) const {
    std::vector<std::string> out;
    for (int x : xs) out.push_back(entryline(b(), x).substr(4, 7));
    return out;
  }
};

TEST(OptionFind, WholeCodeThenCodesItStartsThenDescriptionsInListOrder) {
  Block k(">s0;\n>S\nL1;O;10000;12000;Sedan\n>O\n"
          "TOW;O;300;350;Trailer towing package\n"
          "ACCENT;O;50;60;Body side stripes\n"
          "RADIO;O;100;120;AM/FM radio\n"
          "AC;O;800;900;Air conditioning\n"
          "CASS;O;150;180;AM/FM Radio with cassette\n");
  const FindIndex ix(k.ps, k.b());
  const struct {
    const char* words;
    std::vector<std::string> hits;
  } cases[] = {
      {"ac", {"AC     ", "ACCENT ", "TOW    "}},  // "package" holds "ac" too
      {"  AIR   ac ", {"AC     "}},               // any case, any order, blanks around
      {"radio am/fm", {"RADIO  ", "CASS   "}},    // a code the word is comes first
      {"cass radio", {"CASS   "}},
      {"sedan", {}},  // styles are not searched
      {"", {}},
      {"   ", {}},
      {"zz", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(k.ids(ix.find(c.words)), c.hits) << c.words;
}

TEST(OptionFind, StepGoesRoundTheMatchesEitherWay) {
  const std::vector<int> hits = {7, 3, 9};
  const struct {
    int entry, dir, next;
  } cases[] = {
      {7, 1, 3}, {3, 1, 9}, {9, 1, 7},  // on, and round from the last
      {7, -1, 9},
      {9, -1, 3},
      {3, -1, 7},  // back, and round from the first
      {5, 1, 7},
      {5, -1, 9},
      {-1, 1, 7},  // from no match: the first, or the last
  };
  for (const auto& c : cases) EXPECT_EQ(findstep(hits, c.entry, c.dir), c.next) << c.entry << " " << c.dir;
  EXPECT_EQ(findstep({}, 3, 1), -1);
}

}  // namespace
