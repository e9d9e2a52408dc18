// Where the price blocks inside a make file begin, told against the file's line starts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "catalogue/makelist.h"
#include "sink.h"

// What the position checks need of a make file, learnt from one read of it.
// The byte at which each price block of a make file begins, in file order: just after the
// "*eof" line that ends the lists and after each block's own; text after the last one that
// holds only blanks is no block.
std::vector<long> blockstarts(const std::string& bytes);

struct MakeBytes {
  size_t size = 0;
  size_t lists = 0;   // where the make lists end
  bool crlf = false;  // some line ends in CR LF
  const std::vector<long>* starts = nullptr;
  std::vector<long> blocks;  // blockstarts
  std::vector<long> crs;     // where each CR of a CR LF stands, in file order
};

// Reads the make file once: its line starts go to the sink for the readers.
MakeBytes makebytes(const std::string& raw, CheckSink& sink);
// False when the model's block cannot be read where it is said to be.
bool checkposition(const MakeTables& mk, int x, const MakeBytes& mb, CheckSink& sink);

// vquote-check --positions: argv[0] is "--positions", then DIR MAKEFILE. Prints the make file
// with every in-file block position set to where its block starts; 0 when printed, 1 when a
// model's block cannot be told (nothing printed), 2 for a bad argument or file.
int positionsmain(int argc, char** argv);
