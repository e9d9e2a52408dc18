// An entry's id as each place shows it: reports, the dump, the style and option lists, paper.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/bigbuf.h"

// The id without its padding, as reports name it.
std::string shown(const char* id);
// The id field as the record holds it, never read past its 8 bytes (the dump).
std::string idof(const option& o);
// The option list's code column: blank for "#", "i" and "?" ids, else the first 6 characters up
// to a "-".
std::string codeof(const option& o);
// The style list's code: blank for "?" codes, cut at "-", and to 6 without debug.
std::string dispcode(const option& o, int debug);
// An option's code on paper: blanks for generated and unknown ids, at most 6 characters.
std::string_view optcode(const option& o);
// A style's code on paper: up to its suffix, blanks for "?" codes.
std::string stylecode(const option& o);
