// vquote-check --solve: a saved quote's deal worked backward from a monthly payment.
#pragma once

// argv[0] is "--solve"; then FILE [DIR] and, in any order, --payment AMOUNT --term MONTHS,
// --finance or --lease, --down or --price. The quote is played as --deal-file plays it; prints
// "down: ..." or "selling price: ..." and "payment MONTHS: ..." at that answer. 0 with an
// answer (differences from the saved quote named on standard error); 1 when there is none, the
// reason on standard error; 2 for an unusable file, argument or catalogue.
int solvemain(int argc, char** argv);
