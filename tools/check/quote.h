// vquote-check --quote: the printed quote of one session played as --try plays it, without
// the screens.
#pragma once

// argv[0] is "--quote"; argv[1..] are DIR MAKEFILE MAKE MODEL STYLE CHOICE [ACTION ...]. Writes
// to standard output exactly the bytes the printer would receive for print choice CHOICE (1 to
// 3), the engine's messages to standard error. 0 when the quote was written; 2 for a bad
// argument, folder, file, name, id or action, or when standard output could not take it.
int quotemain(int argc, char** argv);
