// The loan payment table on paper: the payments, then the total interest, for one amount.
#pragma once

#include <string>

// Every byte the printer receives for the table of amount (0 to maxloan), form feed included.
std::string loanpaper(long amount);
