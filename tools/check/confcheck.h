// The configuration files as the checker reads them: what the program drops or cuts.
#pragma once

#include <set>
#include <string>

#include "pricing/config.h"
#include "sink.h"

// Reports the lines of both configuration files (cfg as read) that the program drops or cuts,
// and checks the files they are.
void checkconfig(const Config& cfg, CheckSink& sink, std::set<std::string>& files);
