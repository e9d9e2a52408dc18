// vquote-check: the catalogue checker for the people who write the data files.
//
//   vquote-check [DIR]                              every problem of the catalogue in DIR
//   vquote-check --dump DIR MAKEFILE MAKE MODEL     one model's tables
//   vquote-check --try DIR MAKEFILE MAKE MODEL STYLE [ACTION ...]
//   vquote-check --quote DIR MAKEFILE MAKE MODEL STYLE CHOICE [ACTION ...]
//   vquote-check --try-file FILE [DIR]              a saved quote's statuses
//   vquote-check --quote-file FILE [CHOICE [DIR]]   a saved quote's printout
//   vquote-check --compare [--customer] FILE FILE...   saved quotes side by side
//   vquote-check --deal-file FILE [DIR]             every figure of a saved quote's deal
//   vquote-check --deal-sheet FILE [DIR]            its deal sheet, as F8 on the deal screen prints it
//   vquote-check --customer-copy FILE [DIR] [--pdf PATH]   its customer's copy
//   vquote-check --solve FILE [DIR] --payment AMOUNT --term MONTHS (--finance | --lease) (--down | --price)
//                                                   its deal worked back from a payment
//   vquote-check --positions DIR MAKEFILE           the make file, block positions recomputed
//   vquote-check --expect FILE [DIR]                quotes played against their recorded totals
//   vquote-check --expect-write FILE [DIR]          today's totals recorded where none are
//   vquote-check --diff OLD_DIR NEW_DIR             what changed between two catalogues
//   vquote-check --new-model DIR MAKEFILE MAKE MODEL   a new model's price file to start from
//
// --try and --quote are handed to trymain (try.h) and quotemain (quote.h) with argv[0] = the
// option, argv[1] = DIR, and so on: the arguments after the program's own name, unchanged.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "check.h"
#include "diff.h"
#include "expect.h"
#include "newmodel.h"
#include "positions.h"
#include "quote.h"
#include "quotefile.h"
#include "solve.h"
#include "try.h"

namespace {

const char usage[] =
    "usage: vquote-check [DIR]\n"
    "       vquote-check --dump DIR MAKEFILE MAKE MODEL\n"
    "       vquote-check --try DIR MAKEFILE MAKE MODEL STYLE [ACTION ...]\n"
    "       vquote-check --quote DIR MAKEFILE MAKE MODEL STYLE CHOICE [ACTION ...]\n"
    "       vquote-check --try-file FILE [DIR]\n"
    "       vquote-check --quote-file FILE [CHOICE [DIR]]\n"
    "       vquote-check --compare [--customer] FILE FILE...\n"
    "       vquote-check --deal-file FILE [DIR]\n"
    "       vquote-check --deal-sheet FILE [DIR]\n"
    "       vquote-check --customer-copy FILE [DIR] [--pdf PATH]\n"
    "       vquote-check --solve FILE [DIR] --payment AMOUNT --term MONTHS (--finance | --lease) (--down | --price)\n"
    "       vquote-check --positions DIR MAKEFILE\n"
    "       vquote-check --expect FILE [DIR]\n"
    "       vquote-check --expect-write FILE [DIR]\n"
    "       vquote-check --diff OLD_DIR NEW_DIR\n"
    "       vquote-check --new-model DIR MAKEFILE MAKE MODEL\n"
    "       vquote-check --help\n"
    "       vquote-check --version\n";

// One line per form, for --help.
const char forms[] =
    "\n"
    "  [DIR]           every problem of the catalogue in DIR (default: the current folder)\n"
    "  --dump          one model's tables as the program loads them\n"
    "  --try           the statuses and prices after playing option-screen changes\n"
    "  --quote         the printed quote after those changes, for price choice CHOICE\n"
    "  --try-file      the statuses of a saved quote\n"
    "  --quote-file    the printout of a saved quote\n"
    "  --compare       saved quotes side by side, the differences first; status 1 when they differ;\n"
    "                  with --customer, as the customer's paper: no invoice figures\n"
    "  --deal-file     every input and figure of a saved quote's deal, one 'name: value' a line\n"
    "  --deal-sheet    the deal sheet of a saved quote, as F8 on the deal screen prints it\n"
    "  --customer-copy the customer's copy of a saved quote: its printout, and the PDF at PATH\n"
    "  --solve         the least cash down or the highest selling price for a monthly payment\n"
    "  --positions     the make file with every in-file block position recomputed, on standard output\n"
    "  --expect        every quote of FILE played, each whose totals differ from the recorded ones told\n"
    "  --expect-write  today's totals and charged entries recorded on the lines of FILE that have none\n"
    "  --diff          model by model, what changed from the catalogue in OLD_DIR to the one in NEW_DIR\n"
    "  --new-model     a commented price file for a new model, and its line in the make file\n"
    "  --help, -h      this text;  --version  the version\n";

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
    std::fputs(forms, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("vquote-check " VQ_VERSION);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--positions") == 0) return positionsmain(argc - 1, argv + 1);
  if (argc >= 2 && (std::strcmp(argv[1], "--expect") == 0 || std::strcmp(argv[1], "--expect-write") == 0))
    return expectmain(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "--diff") == 0) return diffmain(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "--new-model") == 0) return newmodelmain(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "--try") == 0) return trymain(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "--quote") == 0) return quotemain(argc - 1, argv + 1);
  if (argc >= 2 && (std::strcmp(argv[1], "--try-file") == 0 || std::strcmp(argv[1], "--quote-file") == 0 ||
                    std::strcmp(argv[1], "--deal-file") == 0 || std::strcmp(argv[1], "--deal-sheet") == 0 ||
                    std::strcmp(argv[1], "--customer-copy") == 0))
    return quotefilemain(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "--compare") == 0) return comparemain(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "--solve") == 0) return solvemain(argc - 1, argv + 1);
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
