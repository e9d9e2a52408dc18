// vquote-check --try: a model loaded as the program loads it, one style chosen, the actions
// played with a full recomputation after each, the figures printed.
#include "try.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check.h"
#include "pricing/enginescript.h"
#include "shown.h"

namespace {

constexpr int tryunusable = 2;

const char tryusage[] = "usage: vquote-check --try DIR MAKEFILE MAKE MODEL STYLE [ACTION ...]\n"
                        "  ACTION: +ID add, -ID remove, =ID Enter, e:ID i:ID s:ID by hand,\n"
                        "          p:ID=PRICE typed list price (the style's id: the style's price)\n"
                        "  STYLE and ID may also be @N, entry number N (index + 1)\n";

// What the option screen would show, one line each, as the user would read it.
struct StderrUI : EngineUI {
  void message(const char* text) override { putline(stderr, text); }
  void reqerror(const char* text, int) override { putline(stderr, text); }
};

int unusable(const std::string& what) {
  putline(stderr, "vquote-check --try: " + what);
  return tryunusable;
}

// Entry number N of "@N" (index + 1), or 0 when text is not written that way.
int entrynumber(const std::string& text, std::string& bad) {
  if (text.size() < 2 || text[0] != '@' || text.find_first_not_of("0123456789", 1) != std::string::npos)
    return 0;
  // No table reaches 100000; counting stops there, so no number can overflow.
  int n = 0;
  for (size_t i = 1; i < text.size(); ++i) n = std::min(n * 10 + (text[i] - '0'), 100000);
  if (n == 0) bad = "there is no entry " + text + ": entries count from @1";
  return n;
}

std::string outsidetable(const bigbuf& b, const std::string& name) {
  return "there is no entry " + name + ": the model has " + std::to_string(entrycount(b)) + " entries";
}

// An action whose entry is written "@N"; anything else is parseaction's.
std::string parsetryaction(const bigbuf& b, int stxr, const std::string& text, Action& out) {
  size_t at = 0;
  if (!text.empty() && std::strchr("+-=", text[0])) at = 1;
  else if (text.size() >= 2 && text[1] == ':' && text[0] && std::strchr("eisp", text[0])) at = 2;
  const size_t end = at == 2 && text[0] == 'p' ? text.find('=', at) : std::string::npos;
  const std::string name = at ? text.substr(at, end == std::string::npos ? end : end - at) : "";
  std::string bad;
  const int n = entrynumber(name, bad);
  if (!bad.empty()) return "action '" + text + "': " + bad;
  if (n == 0) return parseaction(b, stxr, text, out);
  if (n > entrycount(b)) return "action '" + text + "': " + outsidetable(b, name);
  const int x = n - 1;
  if (text[0] == 'p') {
    // The price is read by the same rules as with an id: try it on the chosen style.
    const std::string standin = "p:" + std::string(b.options[stxr].id, strnlen(b.options[stxr].id, 7)) +
                                (end == std::string::npos ? "" : text.substr(end));
    bad = parseaction(b, stxr, standin, out);
    if (!bad.empty()) {
      const std::string was = "action '" + standin + "'";
      if (bad.compare(0, was.size(), was) == 0) bad.replace(0, was.size(), "action '" + text + "'");
      return bad;
    }
  } else {
    out = Action{};
    out.kind = text[0];
  }
  if (!isoption(b, x) && !(out.kind == 'p' && x == stxr))
    return "action '" + text + "': entry " + name + " is a style, not an option";
  out.entry = x;
  return "";
}

}  // namespace

std::string playtry(OneModel& m, const std::vector<std::string>& args, const std::vector<std::string>& actions) {
  if (args.size() < 5) return "DIR MAKEFILE MAKE MODEL STYLE needed";
  const std::string &dir = args[0], &makefile = args[1], &make = args[2], &model = args[3],
                    &style = args[4];
  if (chdir(dir.c_str()) != 0) return "cannot enter folder " + dir + ": " + std::strerror(errno);

  // Problems of the files themselves are what plain vquote-check reports; here only why the
  // model could not be loaded counts.
  if (std::string why = loadonemodel(m, makefile, make, model); !why.empty()) return why;
  // The style list always starts from the model as loaded.
  *m.ps->base = *m.ps->base2;
  bigbuf& b = *m.ps->base;

  std::string bad;
  int stxr = entrynumber(style, bad) - 1;
  if (!bad.empty()) return bad;
  if (stxr >= entrycount(b)) return outsidetable(b, style);
  if (stxr >= 0 && !isstyle(b, stxr)) return "entry " + style + " is an option, not a style";
  if (stxr < 0) stxr = findid(b, style, 0, stylecount(b));
  if (stxr < 0) return "model \"" + model + "\" has no style with the id '" + style + "'";

  std::vector<Action> acts;
  for (const std::string& text : actions) {
    Action a;
    bad = parsetryaction(b, stxr, text, a);
    if (!bad.empty()) return bad;
    acts.push_back(a);
  }

  StderrUI ui;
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
