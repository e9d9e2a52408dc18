// Where the catalogue is read and where the program's own output goes.
#pragma once

#include <string>
#include <vector>

// The catalogue folder the command line names: --dir DIR (or --dir=DIR), --demo, or neither
// (the current folder). error is set, and nothing else counts, when the line is unusable.
struct Place {
  std::string dir;  // empty: the current folder
  bool demo = false;
  std::string error;
};
Place catalogueplace(int argc, const char* const* argv);

// True when argv[i] is the value of a --dir before it, so it is no switch.
bool dirvalue(int argc, const char* const* argv, int i);

// The demo catalogues to try, best first, for a program at exe: one installed beside the
// program's prefix, one left in its build tree, one in the prefix it was built for.
std::vector<std::string> democandidates(const std::string& exe, const std::string& builddir,
                                        const std::string& sourcedemo, const std::string& datadir);
// The first of those for this program that holds a configuration file, or "".
std::string demodir();
// The running program's own file; "" when the system does not tell.
std::string selfexe();

// A name the program writes to, resolved against startdir (the folder it was started in) so
// that it never lands in the catalogue folder. Absolute names, "|command" printers and an
// empty startdir leave it as written.
std::string outputpath(const std::string& startdir, const std::string& name);
