// Where the main menu hands over to a pricing session.
#pragma once

#include "shell/app.h"

// One pricing session, from the main menu back to it.
int price(App& app);
