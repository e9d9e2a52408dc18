// One pricing session: what it holds, and the flow from the make-file box to the style screen.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/config.h"
#include "pdf/copypdf.h"
#include "deal/deal.h"
#include "catalogue/diag.h"
#include "rules/enginescript.h"
#include "catalogue/makelist.h"
#include "catalogue/pricesession.h"
#include "store/savedquote.h"
#include "screens/rulesconsole.h"
#include "screens/switches.h"
#include "platform/console.h"

// The settings the user changes while the program runs: read from the configuration by the
// first session, never written back to it.
struct RunFiles {
  bool read = false;       // taken from the configuration yet
  std::string autoyear;    // model-year suffix of the files opened; "+"/"-" step it for the run
  std::string optionfile;  // the universal option file as last opened, its year put in per session
};

// The make-file box and the make column, from one session to the next.
struct MakeMemory {
  int opt = 0;     // make-file box highlight
  int msgnum = 0;  // configured message under the make screen's title
  // The session comes from the menu's dealer entry: the make column's first Enter, Esc or
  // Backspace lists the dealers instead.
  bool listdealer = false;
};

// The style screen's highlight and the make and model it belongs to: the highlight comes back
// only on the same model (svmdlxr, its index in the model table) of the same make (svmkxr).
struct StyleMemory {
  int entry = 0, line = 0, svmdlxr = 0, svmkxr = 0;
};

// What the option list shows besides the entries on offer.
struct OptList {
  int dispincl = 1;  // standard equipment (F3)
  int Eover = 0;     // entries that are not available (Alt-L); off at each start of the screen
};

// Where the customer's PDF copy is made: handed in by the program, which links the renderer
// (nullptr: no PDF), and the folder its command runs in ("" the current one).
struct CopyOutput {
  CopyPdfMaker pdf = nullptr;
  std::string folder;
};

// What the pricing screens keep for the whole run of the program.
struct QuoteMemory {
  MakeTables mk;
  RunFiles files;
  MakeMemory makes;
  StyleMemory style;
  OptList list;
  CopyOutput copy;
};

// Where the make and model screen stands in one session. A model box of more than modelrows
// models scrolls: modfirst is the model (within the make) on row modtop; ln the highlighted
// one, modelxr the same model in the model table (the one quoted once chosen).
struct MakeModelScreen {
  static constexpr int modelrows = 18;
  int mktop = 0, modtop = 0, modelcnt = 0, modelxr = 0;
  int modfirst = 0, ln = 0;
};

// One session, handed by reference to every pricing screen.
struct Quote {
  Quote(Console& c, const Config& cf, const Switches& s, QuoteMemory& m);

  Console& con;
  const Config& cfg;  // as read: what the user changes lives in mem.files
  const Switches& sw;
  QuoteMemory& mem;
  MakeTables& mk;
  std::unique_ptr<PriceSession> ps = std::make_unique<PriceSession>();
  RulesConsole ui;  // the engine's messages and requirement box
  DebugSink debugsink;
  ReadCtx ctx;  // the readers' context: debug messages only with switch d

  MakeModelScreen makescreen;

  // What a saved quote keeps: the option screen's changes in the order made, and the style
  // prices typed on the style screen since the tables were last restored.
  std::vector<Action> choices;
  std::map<int, int32_t> styleprices;
  // While the last choice is an add made on the option screen, the record as it was before it:
  // a remove of that entry that brings the record back exactly takes the add back instead.
  std::unique_ptr<bigbuf> beforeadd;
  size_t addedat = SIZE_MAX;  // that add's place in choices
  // The saved quote on the option screen: the file it was opened from or last saved to (""
  // while it was never saved), its reference and version; and the choices as they stood then.
  struct Opened {
    std::string file, reference;
    int version = 0;
    // What the customer's copy takes from it: the customer's phone and e-mail, the quote's
    // number ("" for a quote saved before quotes had one), colour and trim as saved, its date
    // and its totals.
    std::string phone, email, number, colour, trim, date;
    int32_t cost = 0, list = 0;
  } opened;
  std::vector<Action> savedchoices;
  // A line on the summary's lower border (a reopened quote whose price list changed).
  std::string notice;
  // Colour and trim chosen with Alt-T; "" none.
  std::string colour, trim;
  // The deal worked out on the deal screen (Alt-D); none until it is first opened. Dropped
  // with the choices when the style is chosen again.
  std::optional<DealInputs> deal;
  std::optional<DealInputs> saveddeal;  // the deal as last saved or opened

  bigbuf& b() { return *ps->base; }
  const makeinfo& make() const { return mk.makelist[mk.makexr]; }
};

// Loads model modelxr and runs its style screen, each time from the model as loaded, until the
// user leaves the model. With saved, its style and choices are played first and its option
// screen opened (file names the quote in messages).
void procmodel(Quote& q, int modelxr, const SavedQuote* saved = nullptr, const std::string& file = "");

// The make file just chosen, and its make screen with the first make highlighted.
void openmakes(Quote& q);

// One pricing session, from the main menu back to it: 0, or -1 when the universal option file
// cannot be opened.
int price(Console& con, const Config& cfg, const Switches& sw, QuoteMemory& mem);
