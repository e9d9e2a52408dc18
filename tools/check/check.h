// The data checker: every problem of a catalogue as "file:line: message", and one model's
// tables in the dump's line formats.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/diag.h"
#include "catalogue/makelist.h"
#include "catalogue/pricesession.h"
#include "catalogue/config.h"

// Exit statuses of the checker.
inline constexpr int checkclean = 0;
inline constexpr int checkproblems = 1;
inline constexpr int checkunusable = 2;  // the configuration, a folder or an argument was unusable

// Reads the configuration in the current folder, the universal option file, every configured
// make file and every model's price block; problems (each naming its file as opened) and the
// summary go to out, fatal errors to err. Returns one of the statuses above.
int checkcatalogue(FILE* out, FILE* err);

// One model as the program loads it, for the commands that work on a single model.
struct OneModel {
  Config cfg;
  std::unique_ptr<PriceSession> ps = std::make_unique<PriceSession>();
  std::unique_ptr<MakeTables> mk = std::make_unique<MakeTables>();
  std::vector<Diag> diags;  // what loading it met, each naming its file as opened
};

// A make file of the configuration: its name at the configured year, or at a year the
// program's year step reaches (the base name, a dot, the year's digits).
bool configuredmake(const Config& cfg, const std::string& name);

// Reads the configuration in the current folder and the universal option file, then loads
// model `model` of make `make` from make file `makefile` (its name with the year suffix) into
// m.ps->base2. "" when it loaded; otherwise one line saying why not.
// With configured, only a make file the configuration names is opened, as the program opens
// one for a saved quote: at the configuration's model year or another ("autos.95").
std::string loadonemodel(OneModel& m, const std::string& makefile, const std::string& make, const std::string& model,
                         bool configured = false);

// Loads model `model` of make `make` from make file `makefile` (its name with the year suffix)
// as the program does, the configuration read from the current folder, and writes its tables
// to out; what loading it met goes to err as problem lines. When the model cannot be loaded,
// one line to err saying why, and checkunusable.
int dumpmodel(const std::string& makefile, const std::string& make, const std::string& model, FILE* out, FILE* err);
