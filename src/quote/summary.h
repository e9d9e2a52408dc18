// The price summary panel over rows 0-7 of the option screen.
#pragma once

#include "quote/session.h"

// What the summary draws: all of it, or only the figures that change.
enum class SummaryDraw { whole, figures };
// The figures over the option list after every change: recomputes the totals and shows them.
// stxr is the chosen style.
void procopthead(Quote& q, SummaryDraw act, int stxr);

// The totals the summary shows on its TOTAL row, in dollars: invoice and list of the style
// stxr (none: 0), the shipping and the options, as last priced.
struct QuoteTotals {
  long cost = 0, list = 0;
};
QuoteTotals quotetotals(Quote& q, int stxr);
