// The option search's matching: which entries every word of a search finds, ranked, and the
// step from one match to the next. The search line on the option screen types and draws.
#pragma once

#include <string>
#include <vector>

#include "catalogue/pricesession.h"
#include "rules/rules.h"

// The options that every word matches (codes and descriptions, any case, words in any
// order), whether the list shows them now or not: first an option whose code is one of the
// words, then those whose code starts with one, then the rest, each group in list order.
class FindIndex {
 public:
  FindIndex(const PriceSession& ps, const bigbuf& b);
  std::vector<int> find(const std::string& words) const;

 private:
  std::vector<int> entry_;
  std::vector<std::string> code_;  // lower-case code, no trailing blanks
  std::vector<std::string> text_;  // lower-case code, a line end, lower-case description
};

// The match after (dir 1) or before (dir -1) entry in the order of hits, wrapping round; from
// an entry that is no match, the first (or last) one. -1 when there is none.
int findstep(const std::vector<int>& hits, int entry, int dir);
