// Monthly loan payment table over rows 8-24.
#pragma once

#include "platform/console.h"

// The loan table (main menu "l", F9 on the option screen): asks for a loan amount, shows the
// monthly payments and total interest, prints on F8.
void getintdata(Console& con);
