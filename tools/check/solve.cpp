// vquote-check --solve: the deal screen's payment target from the command line.
#include "solve.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check.h"
#include "deal/dealsolve.h"
#include "rules/rules.h"
#include "quotefile.h"
#include "store/quotesfolder.h"
#include "shown.h"
#include "try.h"

namespace {

// Exit codes: 1 is kept for a solver that ran and found nothing, so a caller can tell that from
// bad input.
constexpr int answered = 0, noanswer = 1, unusable = 2;

const char usage[] =
    "usage: vquote-check --solve FILE [DIR] --payment AMOUNT --term MONTHS (--finance | --lease) (--down | --price)\n";

int fail(const std::string& what) {
  putline(stderr, "vquote-check --solve: " + what);
  return unusable;
}

// For a command line of the wrong shape; a well-formed one with a bad value or file goes to
// fail(), without the usage text.
int badusage(const std::string& what) {
  putline(stderr, "vquote-check --solve: " + what);
  std::fputs(usage, stderr);
  return unusable;
}

}  // namespace

int solvemain(int argc, char** argv) {
  std::vector<std::string> files;
  std::string payment, term;
  // Counted rather than flagged, so that both options of a pair, or the same one twice, are
  // refused below along with none.
  int kinds = 0, whats = 0;
  PaymentTarget t;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // The next argument is taken whatever it looks like, so "--payment -5" reaches parsemoney()
    // instead of being refused as an unknown option. When repeated, the last value counts.
    if (a == "--payment" || a == "--term") {
      if (i + 1 >= argc) return badusage(a + " needs a value");
      (a == "--payment" ? payment : term) = argv[++i];
    } else if (a == "--finance" || a == "--lease") {
      ++kinds;
      t.lease = a == "--lease";
    } else if (a == "--down" || a == "--price") {
      ++whats;
      t.what = a == "--down" ? SolveFor::down : SolveFor::price;
    } else if (!a.empty() && a[0] == '-') {
      return badusage("unexpected argument " + a);
    } else {
      files.push_back(a);
    }
  }
  if (files.empty() || files.size() > 2) return badusage("FILE and at most one DIR");
  if (payment.empty() || term.empty()) return badusage("--payment and --term are both needed");
  if (kinds != 1) return badusage("one of --finance and --lease");
  if (whats != 1) return badusage("one of --down and --price");
  std::string why;
  const auto p = parsemoney(payment, why);
  if (!p) return fail("--payment " + payment + ": " + why);
  t.payment = *p;
  const auto n = parsefixed(term, 0, maxterm, why);
  if (!n || *n == 0) return fail("--term " + term + ": months from 1 to " + std::to_string(maxterm));
  t.term = static_cast<int>(*n);

  // The file is read before DIR is entered: its name is the caller's, not the catalogue's.
  const std::string file = files[0];
  SavedQuote sq;
  if (std::string bad = readquotefile(file, sq); !bad.empty()) return fail(bad);
  // Must come before *sq.deal is read below, and it spares loading a model for a quote that has
  // nothing to solve.
  if (!sq.deal) return fail(file + ": no deal in this quote (Alt-D, then Alt-W, saves one)");
  OneModel m;
  bool differs = false;
  // Nothing here reads differs, so a difference from the saved quote does not change the exit
  // code.
  if (std::string bad = playsaved(sq, file, files.size() > 1 ? files[1] : ".", m, differs); !bad.empty())
    return fail(bad);
  DealInputs in = *sq.deal;
  // Another lease term is typed as the deal screen takes it: with its own residual.
  if (t.lease && t.term != in.leaseterm) setleaseterm(in, m.cfg.deal, t.term);
  const DealAnswer a = solvedeal(in, t);
  if (!a.found) {
    putline(stderr, "vquote-check --solve: " + file + ": " + a.why);
    return noanswer;
  }
  // The payment printed is the one the solver returned with its answer, not the one asked for.
  std::string out = (t.what == SolveFor::down ? "down: " : "selling price: ") + fmtmoney(a.amount, 0) + "\n";
  out += "payment " + std::to_string(t.term) + ": " + fmtmoney(a.payment, 0) + "\n";
  std::fputs(out.c_str(), stdout);
  return answered;
}
