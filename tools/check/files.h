// The checks of a catalogue's files as files: can they be read, and are they the one file
// the name means.
#pragma once

#include <set>
#include <string>

#include "sink.h"

// Why a file cannot be read as data, for a report: what it is instead of a plain file; "" when
// it reads.
std::string whynot(const std::string& name);
// Once per file that the catalogue reads: names that only case tells apart.
void checkfile(const std::string& raw, CheckSink& sink, std::set<std::string>& done);
// Whole file as bytes ("" when it does not open).
std::string readbytes(const std::string& name);
