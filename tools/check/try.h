// vquote-check --try: one style of one model, the option screen's changes played on it from the
// command line, and the statuses, prices and totals after them.
#pragma once

#include <string>
#include <vector>

#include "check.h"

// argv[0] is "--try"; argv[1..] are DIR MAKEFILE MAKE MODEL STYLE [ACTION ...]. Prints one line
// per entry and the totals line to standard output, the engine's messages to standard error.
// 0 when every action could be played; 2 for a bad argument, folder, file, name, id or action.
int trymain(int argc, char** argv);

// What --try and --quote share: enter DIR, load the model, read STYLE and the actions (an id,
// or "@N" for entry number N), play the session on m.ps->base. args are DIR MAKEFILE MAKE
// MODEL STYLE. "" when it was played, else why not; the engine's messages go to stderr. With
// skipped, an action that does not apply is left out and why is added there instead. With
// configured (a saved quote's make file), MAKEFILE must be one the configuration names.
std::string playtry(OneModel& m, const std::vector<std::string>& args, const std::vector<std::string>& actions,
                    std::vector<std::string>* skipped = nullptr, bool configured = false);
