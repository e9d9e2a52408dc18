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
// A make file (makefile) goes on after each "*eof"; any other file ends at its first. A file of
// ';' fields (fields: price, make and universal files) is also read for tabs after a ';'.
void checkfile(const std::string& raw, CheckSink& sink, std::set<std::string>& done, bool makefile = false,
               bool fields = false);
// Whole file as bytes ("" when it does not open), or its first limit bytes.
std::string readbytes(const std::string& name, size_t limit = std::string::npos);
// Bytes that read otherwise than they look: characters saved as UTF-8 or Latin-1 (each line's
// first), a tab after a ';' (fields), and a Ctrl-Z byte, which ends the text with lines still
// after it.
// A file other than a make file also loses whatever stands after an "*eof" line.
void checkbytes(const std::string& raw, const std::string& bytes, CheckSink& sink, bool makefile, bool fields = false);
