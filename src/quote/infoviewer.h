// The model information viewer (F2 on the style and option screens).
#pragma once

#include "quote/session.h"

// Pages the loaded model's information lines; the screen is left as it was found. 0.
int dispinfo(Quote& q);
