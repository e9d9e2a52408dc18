// The model information viewer (F2 on the style and option screens).
#pragma once

#include "screens/session.h"

// F2: pages the loaded model's information lines; the screen is left as it was found.
void dispinfo(Quote& q);
