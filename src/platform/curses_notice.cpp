/*
 * Puts the current size into a message, fills lines greedily with its words, one column narrower
 * than the terminal, and cuts off lines below the last row.
 */
#include "platform/curses_notice.h"

#include <algorithm>

namespace {

// Lines of at most width characters, broken between words; a word longer than a line is split.
std::vector<std::string> wrapwords(const std::string& text, size_t width) {
  std::vector<std::string> out;
  std::string cur;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (!cur.empty() && cur.size() + 1 + word.size() > width) {
      out.push_back(cur);
      cur.clear();
    }
    // With width 3, "terminal" leaves "ter" and "min" as full lines, and "al" starts the next one.
    while (word.size() > width) {
      if (!cur.empty()) {
        out.push_back(cur);
        cur.clear();
      }
      out.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (!cur.empty()) cur += ' ';
    cur += word;
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace

std::vector<std::string> smallnotice(int rows, int cols) {
  const std::string msg = "vquote needs a terminal of at least 80 x 25 (this one is " +
                          std::to_string(cols) + " x " + std::to_string(rows) +
                          "). Enlarge it to go on: drag its edge, or set 25 rows in its settings (26 for a"
                          " window with tmux's status line).";
  // Never 0: the splitting loop would then erase nothing and run forever.
  auto lines = wrapwords(msg, static_cast<size_t>(std::max(cols - 1, 1)));
  // A negative row count would become huge as size_t, so it counts as 0 and gives no lines.
  if (lines.size() > static_cast<size_t>(std::max(rows, 0))) lines.resize(static_cast<size_t>(std::max(rows, 0)));
  return lines;
}
