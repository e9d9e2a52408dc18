// Monthly loan payment table over rows 8-24.
#pragma once

#include "platform/console.h"

// The loan table (main menu "l", F9 on the option screen): asks for a loan amount, shows the
// monthly payments and total interest, prints on F8. An offer of 0 or more stands in the field
// as the amount until a key replaces it. Esc at the amount leaves without a table.
void getintdata(Console& con, long offer = -1);
