// The printed quote as text: the price box, the option sections and the footer lines, built
// from the working record, the session's texts and the configuration. Nothing is drawn here.
#pragma once

#include <string>

#include "catalogue/config.h"
#include "catalogue/pricesession.h"

// Print choices, also the detail of the option sections.
inline constexpr int printselected = 1;  // selected options only
inline constexpr int printincluded = 2;  // with their relations and the standard equipment
inline constexpr int printall = 3;       // and the options still to be chosen

// One line printed under a quote: the footer text at offset inxr of the configuration's text
// buffer, expanded into outbuf (at least 81 characters, NUL-ended, at most 80 long). True when
// the text holds the end marker "@e", after which no footer line follows.
bool hdftline(const Config& cfg, int inxr, char* outbuf);

// The lines under a printed option naming what it includes or requires: option x's relations
// of code statcode under the label comment, appended to out; nothing when no related option is
// available.
void inclpr(std::string& out, const PriceSession& ps, const bigbuf& b, int x, int statcode,
            const char* comment);

// The option sections of a printed quote.
enum class Printed { selected,
                     standard,
                     remaining };
// The lines of one section for print choice outtype, appended to out.
void printopt(std::string& out, const PriceSession& ps, const bigbuf& b, Printed srchtype, int outtype);

// Every byte the printer receives for print choice 1 to 3, form feed included; "" for any
// other choice.
std::string quotetext(const PriceSession& ps, const bigbuf& b, const Config& cfg, int choice);
