// Where the price blocks inside a make file begin, told against the file's line starts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "pricing/makelist.h"
#include "sink.h"

// What the position checks need of a make file, learnt from one read of it.
struct MakeBytes {
  size_t size = 0;
  size_t lists = 0;     // where the make lists end
  bool crlf = false;    // some line ends in CR LF
  const std::vector<long>* starts = nullptr;
};

// Reads the make file once: its line starts go to the sink for the readers.
MakeBytes makebytes(const std::string& raw, CheckSink& sink);
// False when the model's block cannot be read where it is said to be.
bool checkposition(const MakeTables& mk, int x, const MakeBytes& mb, CheckSink& sink);
