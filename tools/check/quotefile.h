// vquote-check --try-file, --quote-file and --deal-file: a saved quote played as --try plays
// its choices.
#pragma once

#include <string>

#include "store/savedquote.h"
#include "try.h"

// argv[0] is "--try-file" or "--quote-file"; then FILE, for --quote-file an optional CHOICE
// (1 to 3, default 1), then an optional DIR (the catalogue, default the current folder).
// Prints what --try or --quote prints; --deal-file every input and figure of the quote's deal,
// one "name: value" a line, over the totals as the catalogue now gives them; --deal-sheet its
// deal sheet as F8 on the deal screen prints it, headed with the quote and the desk's salesperson. A choice that no longer applies, and totals that now
// differ from the saved ones, are named on standard error. 0 when the quote played as saved;
// 1 when it played with such differences; 2 for an unusable file, argument or catalogue.
int quotefilemain(int argc, char** argv);

// argv[0] is "--compare"; then two or more saved quotes, each played on the catalogue in the
// current folder, and --customer anywhere among them. Prints their comparison as the program
// prints it, for the desk or with --customer for the customer. 0 when they agree in every entry
// and total printed, 1 when they differ, 2 for an unusable file, argument or catalogue.
int comparemain(int argc, char** argv);

// sq, read from file (as the caller names it), played on the catalogue in dir as --try plays
// its choices, and its deal taken over the totals the catalogue now gives. A choice that no
// longer applies, and totals that now differ from the saved ones, are named on standard error
// and set differs. "" when played, else why not (naming the file).
std::string playsaved(SavedQuote& sq, const std::string& file, const std::string& dir, OneModel& m, bool& differs);
