// Counts lines the way the line reader does when it is asked for places: pieces that end in a
// line end, with an "*eof" line passed over, since price blocks stand after one in a make file.
#include "catalogue/sourceline.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/textfile.h"

std::vector<int> linesat(const std::string& file, const std::vector<long>& pos) {
  std::vector<int> out(pos.size(), 0);
  TextFile f;
  if (pos.empty() || file.empty() || !f.open(file)) return out;
  std::vector<size_t> order(pos.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pos[a] < pos[b]; });
  size_t k = 0;
  int line = 1;
  char buf[128];
  while (k < order.size()) {
    const long before = f.tell();
    std::memset(buf, 0, sizeof buf);
    if (!f.fgetl(buf, sizeof buf)) f.seek(f.tell());
    const long after = f.tell();
    if (after == before) break;
    while (k < order.size() && pos[order[k]] < after) {
      if (pos[order[k]] >= before) out[order[k]] = line;
      ++k;
    }
    // A NUL inside the piece hides what follows it from strlen: the last byte read decides.
    int last = static_cast<int>(sizeof buf) - 1;
    while (last >= 0 && buf[last] == '\0') --last;
    if (last >= 0 && buf[last] == '\n') ++line;
  }
  return out;
}
