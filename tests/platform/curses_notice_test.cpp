// The notice of a terminal too small for the screen fits whatever the terminal is.
#include "platform/curses_notice.h"

#include <gtest/gtest.h>

namespace {

// Puts back the single space that each line break replaced, so the wrapped notice can be compared
// as one sentence.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
  return out;
}

TEST(SmallNotice, FitsTheTerminal) {
  const struct {
    int rows, cols;
    bool whole;  // every word shows, as written
  } cases[] = {{24, 80, true}, {25, 79, true}, {12, 20, true}, {40000, 40, true}, {3, 20, false}, {1, 1, false}, {25, 2, false}};
  for (const auto& c : cases) {
    const auto lines = smallnotice(c.rows, c.cols);
    const std::string where = std::to_string(c.cols) + " x " + std::to_string(c.rows);
    EXPECT_LE(lines.size(), static_cast<size_t>(c.rows)) << where;
    // An empty notice would pass the loop below without a single check, so it ends the test here.
    ASSERT_FALSE(lines.empty()) << where;
    for (const auto& l : lines) {
      // The last column stays free, except where there is only one: 80 columns allow 79
      // characters, 2 allow 1, and 1 still allows 1.
      EXPECT_LE(static_cast<int>(l.size()), std::max(c.cols - 1, 1)) << where << ": " << l;
      EXPECT_FALSE(l.empty()) << where;
    }
    if (c.whole) {
      EXPECT_EQ(joined(lines), "vquote needs a terminal of at least 80 x 25 (this one is " + where +
                                   "). Enlarge it to go on: drag its edge, or set 25 rows in its settings (26 for "
                                   "a window with tmux's status line).");
    }
  }
}

TEST(SmallNotice, BreaksBetweenWords) {
  // 21 columns leave 20 characters: "vquote needs a" is 14 and would be 23 with "terminal", while
  // the second line fills all 20.
  const auto lines = smallnotice(10, 21);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "vquote needs a");
  EXPECT_EQ(lines[1], "terminal of at least");
}

}  // namespace
