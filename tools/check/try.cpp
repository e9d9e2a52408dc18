// vquote-check --try: a model loaded as the program loads it, one style chosen, the actions
// played with a full recomputation after each, the figures printed.
#include "try.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check.h"
#include "rules/enginescript.h"
#include "catalogue/idtext.h"
#include "catalogue/textref.h"
#include "shown.h"

namespace {

constexpr int tryunusable = 2;

const char tryusage[] = "usage: vquote-check --try DIR MAKEFILE MAKE MODEL STYLE [ACTION ...]\n"
                        "  ACTION: +ID add, -ID remove, =ID Enter, e:ID i:ID s:ID by hand,\n"
                        "          p:ID=PRICE typed list price (the style's id: the style's price)\n"
                        "  STYLE and ID may also be @N, entry number N (index + 1)\n";

// What the option screen would show, one line each, as the user would read it. An entry named
// by its number alone gets its id and description: "#11" in a price file is universal text 11.
struct StderrUI : EngineUI {
  explicit StderrUI(const PriceSession& ps) : ps_(ps) {}
  void message(const char* text) override { putline(stderr, text); }
  void reqerror(const char* text, int) override { putline(stderr, named(text)); }

 private:
  std::string named(const std::string& text) const {
    const bigbuf& b = *ps_.base;
    const std::string head = "Option #";
    if (text.rfind(head, 0) != 0) return text;
    const int n = std::atoi(text.c_str() + head.size());
    if (n < 1 || n > entrycount(b)) return text;
    const option& o = b.options[n - 1];
    return text + " (entry " + std::to_string(n) + ": '" + shown(o.id) + "' " + datapt(ps_, o.descriptxr) + ")";
  }
  const PriceSession& ps_;
};

int unusable(const std::string& what) {
  putline(stderr, "vquote-check --try: " + what);
  return tryunusable;
}

}  // namespace

std::string playtry(OneModel& m, const std::vector<std::string>& args, const std::vector<std::string>& actions,
                    std::vector<std::string>* skipped, bool configured) {
  if (args.size() < 5) return "DIR MAKEFILE MAKE MODEL STYLE needed";
  const std::string &dir = args[0], &makefile = args[1], &make = args[2], &model = args[3],
                    &style = args[4];
  if (chdir(dir.c_str()) != 0) return "cannot enter folder " + dir + ": " + std::strerror(errno);

  // Problems of the files themselves are what plain vquote-check reports; here only why the
  // model could not be loaded counts.
  if (std::string why = loadonemodel(m, makefile, make, model, configured); !why.empty()) return why;
  // The style list always starts from the model as loaded.
  *m.ps->base = *m.ps->base2;
  bigbuf& b = *m.ps->base;

  int stxr = -1;
  std::string bad = parsestyle(b, style, stxr);
  if (stxr < 0 && bad.rfind("no style", 0) == 0) return "model \"" + model + "\" has " + bad;
  if (!bad.empty()) return bad;

  std::vector<Action> acts;
  for (const std::string& text : actions) {
    Action a;
    bad = parseaction(b, stxr, text, a);
    if (!bad.empty() && skipped) {
      skipped->push_back(bad);
      continue;
    }
    if (!bad.empty()) return bad;
    acts.push_back(a);
  }

  StderrUI ui(*m.ps);
  playsession(b, ui, stxr, acts);
  return "";
}

int trymain(int argc, char** argv) {
  if (argc < 6) {
    std::fputs(tryusage, stderr);
    return tryunusable;
  }
  OneModel m;
  const std::string why = playtry(m, {argv + 1, argv + 6}, {argv + 6, argv + argc});
  if (!why.empty()) return unusable(why);
  const bigbuf& b = *m.ps->base;
  std::string out;
  for (int x = 0; x < entrycount(b); ++x) out += entryline(b, x);
  out = shown(out + totalline(b), true);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
