// vquote-check: the catalogue checker for the people who write the data files.
//
//   vquote-check [DIR]                              every problem of the catalogue in DIR
//   vquote-check --dump DIR MAKEFILE MAKE MODEL     one model's tables
//   vquote-check --try DIR MAKEFILE MAKE MODEL STYLE [ACTION ...]
//   vquote-check --quote DIR MAKEFILE MAKE MODEL STYLE CHOICE [ACTION ...]
//   vquote-check --try-file FILE [DIR]              a saved quote's statuses
//   vquote-check --quote-file FILE [CHOICE [DIR]]   a saved quote's printout
//
// --try and --quote are handed to trymain (try.h) and quotemain (quote.h) with argv[0] = the
// option, argv[1] = DIR, and so on: the arguments after the program's own name, unchanged.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "check.h"
#include "quote.h"
#include "quotefile.h"
#include "try.h"

namespace {

const char usage[] =
    "usage: vquote-check [DIR]\n"
    "       vquote-check --dump DIR MAKEFILE MAKE MODEL\n"
    "       vquote-check --try DIR MAKEFILE MAKE MODEL STYLE [ACTION ...]\n"
    "       vquote-check --quote DIR MAKEFILE MAKE MODEL STYLE CHOICE [ACTION ...]\n"
    "       vquote-check --try-file FILE [DIR]\n"
    "       vquote-check --quote-file FILE [CHOICE [DIR]]\n";

// Every name in the configuration is relative to the data folder, as it is for the program.
bool enter(const char* dir) {
  if (chdir(dir) == 0) return true;
  std::fprintf(stderr, "vquote-check: cannot enter folder %s: %s\n", dir, std::strerror(errno));
  return false;
}

}  // namespace

namespace {

int run(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--try") == 0) return trymain(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "--quote") == 0) return quotemain(argc - 1, argv + 1);
  if (argc >= 2 && (std::strcmp(argv[1], "--try-file") == 0 || std::strcmp(argv[1], "--quote-file") == 0))
    return quotefilemain(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "--dump") == 0) {
    if (argc != 6) {
      std::fputs("vquote-check: --dump needs DIR MAKEFILE MAKE MODEL\n", stderr);
      std::fputs(usage, stderr);
      return checkunusable;
    }
    if (!enter(argv[2])) return checkunusable;
    return dumpmodel(argv[3], argv[4], argv[5], stdout, stderr);
  }
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fprintf(stderr, "vquote-check: unexpected argument %s\n", argc > 2 ? argv[2] : argv[1]);
    std::fputs(usage, stderr);
    return checkunusable;
  }
  if (argc == 2 && !enter(argv[1])) return checkunusable;
  return checkcatalogue(stdout, stderr);
}

}  // namespace

int main(int argc, char** argv) {
  int rc = run(argc, argv);
  // A report that could not be written is no report: never let it pass for a clean catalogue.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "vquote-check: cannot write to standard output: %s\n", std::strerror(errno));
    rc = checkunusable;
  }
  if (std::fflush(stderr) != 0 || std::ferror(stderr)) rc = checkunusable;
  return rc;
}
