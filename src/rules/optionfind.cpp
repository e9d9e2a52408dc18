// The option search's matching. The texts are lower-cased once when the index is made, so a
// typed character costs one pass of plain substring tests over the entries.
#include "rules/optionfind.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "catalogue/textref.h"

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t j = s.find(' ', i);
    if (j == std::string::npos) j = s.size();
    if (j > i) w.push_back(lower(s.substr(i, j - i)));
    i = j;
  }
  return w;
}

}  // namespace

FindIndex::FindIndex(const PriceSession& ps, const bigbuf& b) {
  for (int x = stylecount(b), n = entrycount(b); x < n; ++x) {
    const option& o = b.options[x];
    std::string id(o.id, strnlen(o.id, 7));
    id.erase(id.find_last_not_of(' ') + 1);
    entry_.push_back(x);
    code_.push_back(lower(id));
    text_.push_back(lower(id + "\n" + datapt(ps, o.descriptxr)));
  }
}

std::vector<int> FindIndex::find(const std::string& words) const {
  const std::vector<std::string> w = split(words);
  // Rank 0: a word is the whole code; 1: a word starts the code; 2: the words are elsewhere.
  std::vector<std::pair<int, int>> ranked;
  if (w.empty()) return {};
  for (size_t k = 0; k < entry_.size(); ++k) {
    int rank = 2;
    bool all = true;
    for (const std::string& word : w) {
      if (text_[k].find(word) == std::string::npos) {
        all = false;
        break;
      }
      if (code_[k] == word) rank = 0;
      else if (rank > 1 && code_[k].compare(0, word.size(), word) == 0) rank = 1;
    }
    if (all) ranked.emplace_back(rank, entry_[k]);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> hits;
  for (const auto& r : ranked) hits.push_back(r.second);
  return hits;
}

int findstep(const std::vector<int>& hits, int entry, int dir) {
  if (hits.empty()) return -1;
  const auto it = std::find(hits.begin(), hits.end(), entry);
  if (it == hits.end()) return dir > 0 ? hits.front() : hits.back();
  const long at = it - hits.begin(), n = static_cast<long>(hits.size());
  return hits[static_cast<size_t>((at + (dir > 0 ? 1 : n - 1)) % n)];
}
