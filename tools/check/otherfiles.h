// The files beside the prices that the program opens: the logo, the help file, the saved text,
// the dealer file and the printer.
#pragma once

#include <set>
#include <string>

#include "catalogue/config.h"
#include "sink.h"

// Reports each of them that will not open when the program wants it, dealer records the
// listing cannot read, and a printer that is one of the catalogue's files (files: every file
// checked so far, as opened) or a FIFO.
void checkother(const Config& cfg, CheckSink& sink, std::set<std::string>& files);
