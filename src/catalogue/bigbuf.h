// The price tables of one model: entries, relation entries, price-change entries.
// Money is kept at 32 bits throughout, so no price read from a file ever wraps.
#pragma once

#include <cstdint>

inline constexpr int maxopt = 200;  // styles, options and captions together
inline constexpr int maxie = 1000;  // relation entries
inline constexpr int maxpc = 130;   // price-change entries
inline constexpr uint8_t noentry = 254;

struct option {
  int16_t ref = 0;         // entry number (index + 1), what the screens show as "#n"
  char id[8] = {};         // code padded with blanks to 7, NUL-ended; "#n" names universal option n
  int16_t descriptxr = 0;  // text reference of the description (0 none, 1-254 universal, else pool)
  int32_t cost = 0;        // invoice price; a style's base price (a style's "$" may rewrite it)
  int32_t list = 0;        // list price
  int32_t discost = 0;     // invoice price shown and summed: cost, changed by price changes and by hand
  int32_t dislist = 0;     // list price shown and summed, likewise
  char stat = 0;           // current status (status:: in catalogue/codes.h)
  char orgstat = 0;        // base status for the chosen style; each recomputation starts from it
  int16_t refline = 0;     // number of the entry whose rule set stat or the prices; 0 none, refhand by hand
  int16_t costper = 0;     // invoice as a share of list, for typed list prices (see ownratio)
  int16_t iexr = 0;        // first of its relation entries in ie
  int16_t iecnt = 0;       // how many relation entries it owns
  int16_t prxr = 0;        // first of its price-change entries in pchg
  int16_t prcnt = 0;       // how many price-change entries it owns
  char aprox = ' ';        // '*' when the invoice price is an estimate
  // A style's costper is its own invoice-to-list ratio, always in tenths of a percent (not the
  // record's percent). Fits the record's padding, so the record keeps its size.
  char ownratio = 0;
  char orgaprox = ' ';  // the mark of the price as loaded, which comes back with that price
  // The user's own "S" or "D" while a package's "i" or "s" relation holds the entry; it comes
  // back when the package lets go. 0 otherwise. Also in the padding.
  char usersel = 0;
};

// A relation: while its owner (the entry whose iexr/iecnt range holds it) is selected, it acts
// on the target.
struct iedata {
  char type = 0;          // relcode:: in catalogue/codes.h
  uint8_t ref = noentry;  // index of the target entry
};

// A price change, owned like a relation.
struct pchange {
  char type = 0;           // pccode:: in catalogue/codes.h
  uint8_t ref = noentry;   // "$": the entry repriced; "&", "|": the first condition, or noentry
  int32_t ocost = 0;       // the invoice price it sets
  int32_t olist = 0;       // the list price it sets
  uint8_t ref1 = noentry;  // second condition of "&" and "|", or noentry
  uint8_t ref2 = noentry;  // third condition, or noentry
};

struct bigbuf {
  int16_t stylecnt = 0;                  // styles: options[0 .. stylecnt - 1]
  int16_t optcnt = 0;                    // entries in all; options and captions follow the styles
  int16_t linecnt = 0;                   // never read
  int16_t percent = 0;                   // default invoice-to-list ratio ("%" line): up to 200 whole, above in tenths
  int32_t orgshcost = 0, orgshlist = 0;  // the model's shipping charge, invoice and list
  int32_t shcost = 0, shlist = 0;        // the shipping charge in force (a chosen "D" replaces it)
  int16_t headerxr = 0;                  // 1 when the file gave a header line (its text is at pool offset 1)
  int16_t iecnt = 0;                     // relation entries used in ie
  int16_t pccnt = 0;                     // price-change entries used in pchg
  option options[maxopt];
  iedata ie[maxie];      // relations, each owner's together
  pchange pchg[maxpc];   // price changes, each owner's together
  int16_t selstyxr = 0;  // index of the chosen style
  int16_t seloptxr = 0;  // the entry last acted on in the option screen
  int32_t optcost = 0;   // total of the charged options, invoice
  int32_t optlist = 0;   // and list
};
