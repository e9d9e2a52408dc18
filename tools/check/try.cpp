// vquote-check --try: a model loaded as the program loads it, one style chosen, the actions
// played with a full recomputation after each, the figures printed.
#include "try.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pricing/enginescript.h"
#include "pricing/pricefile.h"
#include "shell/config.h"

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

  Config cfg;
  if (!readconfig(cfg, nullptr))
    return unusable(cfg.conffile + ": cannot open the configuration file");

  // Problems of the files themselves are what plain vquote-check reports; here nobody listens.
  auto ps = std::make_unique<PriceSession>();
  ReadCtx ctx;
  loaduniv(*ps, univfilename(cfg.optionfile, cfg.autoyear), ctx);

  auto mk = std::make_unique<MakeTables>();
  mk->makefile = makefile;
  makeinit(*mk, ctx);
  if (!mk->makesfp.isopen()) return unusable("cannot open the make file " + makefile);
  const int mx = findmake(*mk, make);
  if (mx < 0) return unusable(mk->makefile + " has no make \"" + make + "\"");
  const int modelxr = findmodel(*mk, mx, model);
  if (modelxr < 0)
    return unusable("make \"" + make + "\" of " + mk->makefile + " has no model \"" + model + "\"");
  if (loadmodel(*ps, *mk, modelxr, cfg.stylefilepfx, ctx) != 0)
    return unusable("model \"" + model + "\": NO INFORMATION FOR THIS MODEL");
  // The style list always starts from the model as loaded.
  *ps->base = *ps->base2;
  bigbuf& b = *ps->base;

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
