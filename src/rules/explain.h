// "?" as text: why an entry has its status and its price, what the option screen's key would
// change on the quote as it stands, and where the price file gives each of these. It reads the
// tables as the engine left them and tries keys on a copy through the engine; it decides
// nothing and draws nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/pricesession.h"
#include "rules/rules.h"

// The code as the option list shows it, unpadded: none for "#", "i" and "?" ids.
std::string namedid(const option& o);
// "#17 AC Air conditioning": the entry's number, its code (none for "#n", "i" and "?" ids)
// and its whole description, as every message that names an entry says it.
std::string namedentry(const PriceSession& ps, const bigbuf& b, int x);
// What a requirement asks for, in words: "#17 AC Air conditioning", "one of #6 E20 ..., #7 E25 ...".
std::string unmetwords(const PriceSession& ps, const bigbuf& b, int entry, const Unmet& u);
// The text with each "#n" that numbers an entry followed by its code and description, as the
// screen says the engine's messages.
std::string namedtext(const PriceSession& ps, const bigbuf& b, const std::string& text);
// "1020", "16 114", "-50": money in the catalogue's units, grouped by threes from five digits on.
std::string amount(long v);

// What Enter on the entry (- on a selected one, + on any other) would do to the quote as it
// stands, played on a copy of the tables through the engine.
struct WhatIf {
  struct Dropped {
    int entry;
    Unmet why;
  };
  char kind = 0;                  // '+' or '-'
  Unmet refused;                  // + refused by a requirement: which one
  std::vector<Dropped> dropped;   // taken off by the recomputation, and why
  std::unique_ptr<bigbuf> after;  // the copy after the key and its recomputation
  Grandtotal before, now;
};
WhatIf whatif(const bigbuf& b, int entry);

// The "?" text, one string of at most 74 characters per line: plain sentences for the
// salesperson first, the author's details (files, lines, relation codes) after them.
std::vector<std::string> explaintext(const PriceSession& ps, int entry);
// The first line of the author's status part ("Status E: not available for this style"), for
// the search's word on why an entry was not listed.
std::string statusline(const PriceSession& ps, int entry);
// The line that starts the author's details.
inline constexpr const char* authorhead = "For the catalogue's author:";
