// What a model's tables mean once loaded, told where the readers see nothing wrong: options no
// selection can add, option lines among the styles, invoices above list prices, packages that
// bring in what a style has as standard.
#pragma once

#include "catalogue/pricesession.h"
#include "sink.h"

// Reports, against the lines of ps.srcfile, what the loaded record b (the model as loaded) will
// do that its author did not mean.
void checkrules(const PriceSession& ps, const bigbuf& b, CheckSink& sink);
