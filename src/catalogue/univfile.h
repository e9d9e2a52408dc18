// The universal option file: the texts common to every model of a session.
#pragma once

#include <string>

#include "catalogue/diag.h"
#include "catalogue/pricesession.h"
#include "platform/textfile.h"

// optionfile cut at its first "." followed by the first three characters of autoyear.
std::string univfilename(const std::string& optionfile, const std::string& autoyear);
// Reads universal texts from an open file into ps, replacing any held; 0.
int readuniv(PriceSession& ps, TextFile& f, ReadCtx& ctx);
// Opens name and reads it; sets univdataflg. -1 when it cannot be opened: then only the sink
// hears of it (the caller shows its own message).
int loaduniv(PriceSession& ps, const std::string& name, ReadCtx& ctx);
