// The monthly loan payment table (the main menu's "l", F9 on the option screen): the payment per
// dollar at twelve rates and six terms, the typed amount read, and each row's figures as text,
// the same on the screen and on paper. Nothing is drawn or printed here.
#pragma once

#include <string>

inline constexpr int loanrates = 12;  // 3% to 14%
inline constexpr int loanterms = 6;
inline constexpr int loanmonths[loanterms] = {12, 24, 36, 48, 60, 72};
inline constexpr long maxloan = 65000;

// The typed amount: blanks around whole dollars, written as plain digits or with commas
// between groups of three ("17,790"); no text at all is 0. False for anything else. Counting
// stops one past the limit, so no run of digits can overflow: an amount above maxloan reads
// as maxloan + 1.
bool loanamount(const std::string& text, long& amount);

// The column of a rate's figures, on the screen and on paper alike.
inline constexpr int loanratecol(int rate) { return 7 + 6 * rate; }
// One figure of the table, as it is shown and printed: a monthly payment or (totals) the total
// interest over the term.
std::string loanfigure(unsigned amount, int rate, int term, bool totals);
// One table line and its line end: 78 characters wide, the months, then each figure at its
// screen column.
std::string loanrow(int term, unsigned amount, bool totals);
