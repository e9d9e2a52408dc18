// Monthly loan payment table over rows 8-24.
#pragma once

#include "platform/console.h"

// Asks for a loan amount, shows payments and total interest, prints on F8.
void getintdata(Console& con);
