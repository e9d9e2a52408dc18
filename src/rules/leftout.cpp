// What a switch of style leaves out, worked out on the records before and after it.
#include "rules/leftout.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/codes.h"
#include "catalogue/idtext.h"
#include "catalogue/textref.h"

namespace {

// An entry as the note names it: code and description, or with withtext unset its code alone.
std::string entrylabel(const PriceSession& ps, const bigbuf& b, int x, bool withtext) {
  const option& o = b.options[x];
  std::string code = codeof(o);
  code.erase(code.find_last_not_of(' ') + 1);
  const std::string desc = datapt(ps, o.descriptxr);
  if (!withtext && !code.empty()) return code;
  return code.empty() ? desc : code + " " + desc;
}

}  // namespace

std::string leftout(const PriceSession& ps, const bigbuf& was, const bigbuf& now, const std::vector<Action>& acts) {
  // The style left as it comes, nothing chosen: what it has without the choices.
  auto bare = std::make_unique<bigbuf>(*ps.base2);
  SilentUI silent;
  playsession(*bare, silent, was.selstyxr, {});
  std::vector<int> lost, with;
  auto listed = [&](int x) {
    return std::find(lost.begin(), lost.end(), x) != lost.end() || std::find(with.begin(), with.end(), x) != with.end();
  };
  for (const Action& a : acts) {
    if (a.kind == actkind::exclude || a.kind == actkind::remove || !isoption(was, a.entry)) continue;
    if (present(was.options[a.entry].stat) && !present(now.options[a.entry].stat) && !listed(a.entry))
      lost.push_back(a.entry);
  }
  for (int d : lost)
    for (int x = stylecount(was), n = entrycount(was); x < n; ++x)
      if (!listed(x) && brings(was, d, x) && present(was.options[x].stat) && !present(bare->options[x].stat) &&
          !present(now.options[x].stat))
        with.push_back(x);
  if (lost.empty()) return "";
  const option& st = now.options[now.selstyxr];
  std::string style = stylecode(st);
  style.erase(style.find_last_not_of(' ') + 1);
  if (style.empty()) style = datapt(ps, st.descriptxr);
  // Named whole where the two message rows hold it (the first broken at a blank), else by code.
  constexpr size_t room = 2 * 77 - 14;
  std::string out;
  for (bool withtext : {true, false}) {
    auto names = [&](const std::vector<int>& xs) {
      std::string t;
      for (size_t k = 0; k < xs.size(); ++k) {
        if (k > 0) t += k + 1 == xs.size() ? " and " : ", ";
        t += entrylabel(ps, was, xs[k], withtext);
      }
      return t;
    };
    out = "Not on " + style + ", left out: " + names(lost) + (with.empty() ? "" : "; with them " + names(with)) + ".";
    if (out.size() <= room) break;
  }
  return out.size() <= room ? out : out.substr(0, room - 3) + "...";
}
