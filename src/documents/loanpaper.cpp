// The loan payment table on paper; its figures are deal/loantable.h's, at the screen's columns.
#include "documents/loanpaper.h"

#include "deal/loantable.h"
#include "platform/strprintf.h"

std::string loanpaper(long amount) {
  const auto a = static_cast<unsigned>(amount);
  std::string p = strprintf("\n\n            MONTHLY PAYMENT TABLE for $%ld Loan \n\n", amount);
  p += "  mo     3%    4%    5%    6%    7%    8%    9%   10%   11%   12%   13%   14%\n";
  for (int t = 0; t < loanterms; ++t) p += loanrow(t, a, false);
  p += "\n           Total Interest on Loan.\n";
  for (int t = 0; t < loanterms; ++t) p += loanrow(t, a, true);
  p += "\f";
  return p;
}
