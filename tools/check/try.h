// vquote-check --try: one style of one model, the option screen's changes played on it from the
// command line, and the statuses, prices and totals after them.
#pragma once

// argv[0] is "--try"; argv[1..] are DIR MAKEFILE MAKE MODEL STYLE [ACTION ...]. Prints one line
// per entry and the totals line to standard output, the engine's messages to standard error.
// 0 when every action could be played; 2 for a bad argument, folder, file, name, id or action.
int trymain(int argc, char** argv);
