// The quote a customer takes home: a saved quote, played on the engine's record, gives its
// customer's copy, text and PDF, by one call that the program's copy screen and the checker
// both make, so that the two can never tell one quote two ways.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/config.h"
#include "catalogue/pricesession.h"
#include "deal/deal.h"
#include "documents/customercopy.h"
#include "documents/dealsheet.h"
#include "rules/enginescript.h"
#include "rules/rules.h"
#include "store/savedquote.h"

// The deal taken over a quote's totals as they stand (whole dollars, as the engine keeps them),
// as the deal screen takes a deal back.
void rebasedeal(DealInputs& in, const Grandtotal& t);
// A new deal over a quote's totals, with the dealership's defaults.
DealInputs startdeal(const DealSetup& setup, const Grandtotal& t);

// The quote on style stxr of b in the saved form: its style, the price typed for it on the style
// screen (as its first choice), the choices as words, the totals, and the deal taken over them.
// The vehicle's names, colour, trim, and who and when, are the caller's.
SavedQuote savedform(const PriceSession& ps, const bigbuf& b, int stxr, const std::map<int, int32_t>& styleprices,
                     const std::vector<Action>& choices, const std::optional<DealInputs>& deal);

// The customer's copy of sq, whose style and choices b holds as played: who, when and which
// vehicle from sq, its deal (if any) over b's totals.
CustomerCopy takehomecopy(const PriceSession& ps, const bigbuf& b, const Config& cfg, const SavedQuote& sq);

// The vehicle as the deal sheet names it: the model's title, the style's code and name.
std::vector<std::string> sheetvehicle(const PriceSession& ps, const bigbuf& b, int stxr);
// The deal sheet's head from what the copy says of the quote, and the dealer's name.
SheetHead sheethead(const Config& cfg, const CopyFacts& f);
// The head for a quote as it stands: as above when it is saved, with ", changed since saved"
// after its name when it is no longer as saved; else "Quote not saved" and the day it is printed.
SheetHead sheethead(const Config& cfg, const CopyFacts& f, bool saved, bool changed);
// The deal sheet of in, worked out over the quote on style stxr of b, headed as head says: what
// F8 prints on the deal screen, and the checker's --deal-sheet of a saved quote.
std::string quotedealsheet(const PriceSession& ps, const bigbuf& b, int stxr, const SheetHead& head,
                           const DealInputs& in);

// What makes the PDF of a copy: the renderer's entry as the caller has it (the program loads
// the renderer when it first makes one). "" and the bytes in pdf, or why not.
using CopyRenderer = std::function<std::string(const CustomerCopy&, bool a4, std::string& pdf)>;

// The copy made a PDF by render and written beside the saved quote's file (copypdfpath),
// replacing a copy made before: "" and its path in written, or why not.
std::string writecopypdf(const CustomerCopy& c, const CopyRenderer& render, bool a4, const std::string& savedfile,
                         std::string& written);
