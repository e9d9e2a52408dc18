// The price summary panel over rows 0-7 of the option screen.
#pragma once

#include "screens/session.h"

// What the summary draws: all of it, or only the figures that change.
enum class SummaryDraw { whole,
                         figures };
// The figures over the option list: recomputes the totals and shows them. stxr is the chosen
// style.
void procopthead(Quote& q, SummaryDraw act, int stxr);
// The same without the recomputation, for a change the engine has just recomputed.
void drawsummary(Quote& q, SummaryDraw act, int stxr);
// The saved quote on screen, on the summary's upper border: " Quote: REFERENCE, version N "
// from column 2, or the plain border for a quote never saved.
void sumquoteref(Quote& q);
