// The option rules engine: statuses, price changes, requirement checks, recomputation and totals
// over the working price record. It draws nothing itself; what it shows goes through EngineUI.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "catalogue/bigbuf.h"
#include "catalogue/tables.h"

// What the user asks of an option (optsel).
enum class OptAct { add,
                    remove };
// Whose typed list price (settyped): an option's display prices, or a style's base prices.
enum class Typed { option,
                   style };

// What the engine shows the user: the message strip and the requirement error.
struct EngineUI {
  virtual ~EngineUI() = default;
  // A one-line engine message ("Option not selected"); returns when the user has read it.
  virtual void message(const char* text) = 0;
  // A requirement of option `entry` is not met; `text` says which.
  virtual void reqerror(const char* text, int entry) = 0;
  // The same, found by the recomputation: the option is taken off the quote. The tables are
  // still as the test found them.
  virtual void reqdropped(const char* text, int entry) { reqerror(text, entry); }
};

// Shows nothing: for trial runs of the rules, for playing back choices the user already saw,
// and for tools without a screen.
struct SilentUI final : EngineUI {
  void message(const char*) override {}
  void reqerror(const char*, int) override {}
};

inline constexpr int refhand = 999;    // refline of an entry the user set by hand
inline constexpr int refnotest = 990;  // refline from which a selected option is not retested

// Whether a status puts the entry on the vehicle: selected or included, by any means.
bool present(char stat);
// Whether entry `by`, being available, includes, selects or offers entry x; bringers lists
// every option that does, in index order. bringrel: the first such relation of `by`, available
// or not, or null.
bool brings(const bigbuf& b, int by, int x);
const iedata* bringrel(const bigbuf& b, int by, int x);
std::vector<int> bringers(const bigbuf& b, int x);

// What a selected entry brings with it: its relations applied to their targets' statuses.
// 1 when the entry is not selected or has no relations.
int modstat(bigbuf& b, int opxr);
// Package-only options that nothing still available offers become unavailable (style choice).
void delpkgopt(bigbuf& b);
// Whether the entry is on the vehicle: 1 selected or included, 0 not, -1 for noentry.
int inclchk(const bigbuf& b, unsigned optxr);
// The entry's price changes: package prices it sets on others, its own conditional price.
void modprice(bigbuf& b, int opxr);
// The price change the recomputation leaves in force on option x with the statuses as they are:
// a selected entry's package price (the lowest list price of several) over x's own last
// conditional price that holds; owner its entry. Null when none (x keeps its base price).
const pchange* pricein(const bigbuf& b, int x, int* owner = nullptr);

// The first requirement of the entry that is not met: code relcode::needs with the entry
// missing, or the class ("n", "1", "2") of which no option is present. code 0: all are met.
struct Unmet {
  char code = 0;
  int entry = -1;
};
Unmet requnmet(const bigbuf& b, int entry);
// Every requirement not met, in the order requnmet tells the first.
std::vector<Unmet> requnmetall(const bigbuf& b, int entry);
// Requirement test without showing anything: 1 met, 0 not met with the message in text.
int reqtest(const bigbuf& b, int entry, char* text, int textsize);
// Whether the user may have the option as far as its requirements go; when not, the
// requirement error says what is missing. 1 met, 0 not.
int checkreq(const bigbuf& b, EngineUI& ui, int entry);
// The user adds or removes an option; only its own status changes here.
void optsel(bigbuf& b, EngineUI& ui, OptAct act, int entry);
// Whether optsel would change the entry's status (an add its requirements allow, a remove of
// the user's own choice).
bool optseltakes(const bigbuf& b, OptAct act, int entry);
// Derives every status and display price again. The derivation repeats until it reaches the
// state it starts from (an option overridden or dropped takes its own effects with it at once),
// and after a requirement pass that drops an option; each failing option is shown once per call.
void redoopt(bigbuf& b, EngineUI& ui);
// The quote's running totals: recomputes, then sums the charged options and the shipping.
void priceopt(bigbuf& b, EngineUI& ui);

// The style screen's choice of a style: it becomes the selected style of the record.
int choosestyle(bigbuf& b, int stxr);
// The start of option selection for the chosen style: its relations and price changes, the
// whole-vehicle price adjustment and the package-only clean-up; the caller then recomputes.
int startoptions(bigbuf& b, int stxr);

// Whether the entry may be set by hand or given a typed price: no caption, no line not offered.
bool byhandok(const bigbuf& b, int entry);
inline constexpr const char* notbyhand = "A caption or an option not offered cannot be set by hand.";
// Hand setting of an option's status to 'e', 'i' or 's'. 1 when refused (byhandok).
int sethand(bigbuf& b, int entry, char code);
// A typed list price: an option's display prices (and it is marked hand-set), or a style's
// base prices. 1 when entry is not of that kind.
int settyped(bigbuf& b, Typed type, int entry, int32_t list);

// Which prices of the chosen style a total counts: those shown, which an option's package price
// on the style replaces, or the style's own. The printed quote and the customer's copy count its
// own, as their style lines show it; the summary, the deal and the saved totals those shown.
enum class StylePrices { shown,
                         own };
// The quote's grand totals: chosen style + shipping + options.
struct Grandtotal {
  int32_t cost = 0;
  int32_t list = 0;
};
Grandtotal grandtotal(const bigbuf& b, StylePrices style = StylePrices::shown);
// The same sums before they are held to what a total holds: the customer's copy prints them so.
struct Grandsums {
  int64_t cost = 0, list = 0;
};
Grandsums grandsums(const bigbuf& b, StylePrices style);
