// vquote-check --quote: a --try session, then the quote the print menu would print for it.
#include "quote.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check.h"
#include "documents/quotetext.h"
#include "shown.h"
#include "try.h"

namespace {

constexpr int quoteunusable = 2;

const char quoteusage[] =
    "usage: vquote-check --quote DIR MAKEFILE MAKE MODEL STYLE CHOICE [ACTION ...]\n"
    "  CHOICE: 1 selected options, 2 with included options, 3 all options\n"
    "  STYLE and ACTION as for --try\n";

int unusable(const std::string& what) {
  putline(stderr, "vquote-check --quote: " + what);
  return quoteunusable;
}

}  // namespace

int quotemain(int argc, char** argv) {
  if (argc < 7) {
    std::fputs(quoteusage, stderr);
    return quoteunusable;
  }
  const std::string choicearg = argv[6];
  if (choicearg.size() != 1 || choicearg[0] < '1' || choicearg[0] > '3')
    return unusable("print choice '" + choicearg + "' is not 1, 2 or 3");

  OneModel m;
  const std::string why = playtry(m, {argv + 1, argv + 6}, {argv + 7, argv + argc});
  if (!why.empty()) return unusable(why);

  // The printer's bytes stay exact in a file or a pipe; only a terminal would act on them.
  std::string out = quotetext(*m.ps, *m.ps->base, m.cfg, choicearg[0] - '0');
  if (isatty(STDOUT_FILENO)) out = shown(out, true);
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
    return unusable(std::string("cannot write the quote: ") + std::strerror(errno));
  return 0;
}
