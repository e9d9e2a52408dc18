// vquote-check --try: a model loaded as the program loads it, one style chosen, the actions
// played with a full recomputation after each, the figures printed.
#include "try.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check.h"
#include "pricing/enginescript.h"

namespace {

constexpr int tryunusable = 2;

const char tryusage[] = "usage: vquote-check --try DIR MAKEFILE MAKE MODEL STYLE [ACTION ...]\n"
                        "  ACTION: +ID add, -ID remove, =ID Enter, e:ID i:ID s:ID by hand,\n"
                        "          p:ID=PRICE typed list price (the style's id: the style's price)\n";

// What the option screen would show, one line each, as the user would read it.
struct StderrUI : EngineUI {
  void message(const char* text) override { std::fprintf(stderr, "%s\n", text); }
  void reqerror(const char* text, int) override { std::fprintf(stderr, "%s\n", text); }
};

int unusable(const std::string& what) {
  std::fprintf(stderr, "vquote-check --try: %s\n", what.c_str());
  return tryunusable;
}

}  // namespace

int trymain(int argc, char** argv) {
  if (argc < 6) {
    std::fputs(tryusage, stderr);
    return tryunusable;
  }
  const std::string dir = argv[1], makefile = argv[2], make = argv[3], model = argv[4],
                    style = argv[5];
  if (chdir(dir.c_str()) != 0)
    return unusable("cannot enter folder " + dir + ": " + std::strerror(errno));

  // Problems of the files themselves are what plain vquote-check reports; here only why the
  // model could not be loaded counts.
  OneModel m;
  if (std::string why = loadonemodel(m, makefile, make, model); !why.empty()) return unusable(why);
  // The style list always starts from the model as loaded.
  *m.ps->base = *m.ps->base2;
  bigbuf& b = *m.ps->base;

  const int stxr = findid(b, style, 0, stylecount(b));
  if (stxr < 0) return unusable("model \"" + model + "\" has no style with the id '" + style + "'");

  std::vector<Action> acts;
  for (int k = 6; k < argc; ++k) {
    Action a;
    std::string bad = parseaction(b, stxr, argv[k], a);
    if (!bad.empty()) return unusable(bad);
    acts.push_back(a);
  }

  StderrUI ui;
  playsession(b, ui, stxr, acts);
  std::string out;
  for (int x = 0; x < entrycount(b); ++x) out += entryline(b, x);
  out += totalline(b);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
