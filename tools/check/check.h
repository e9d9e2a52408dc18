// The data checker: every problem of a catalogue as "file:line: message", and one model's
// tables in the dump's line formats.
#pragma once

#include <cstdio>
#include <string>

// Exit statuses of the checker.
inline constexpr int checkclean = 0;
inline constexpr int checkproblems = 1;
inline constexpr int checkunusable = 2;  // the configuration, a folder or an argument was unusable

// Reads the configuration in the current folder, the universal option file, every configured
// make file and every model's price block; problems (each naming its file as opened) and the
// summary go to out, fatal errors to err. Returns one of the statuses above.
int checkcatalogue(FILE* out, FILE* err);

// Loads model `model` of make `make` from make file `makefile` (its name with the year suffix)
// as the program does, the configuration read from the current folder, and writes its tables
// to out; what loading it met goes to err as problem lines. When the model cannot be loaded,
// one line to err saying why, and checkunusable.
int dumpmodel(const std::string& makefile, const std::string& make, const std::string& model, FILE* out, FILE* err);
