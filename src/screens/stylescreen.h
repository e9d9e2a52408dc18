// The style screen: the loaded model's body styles with their invoice and list prices.
#pragma once

#include "screens/session.h"

// The frame: box, title, key line, the interior in selectatr.
void dispstybox(Quote& q);
// The whole screen from style entry on, nothing highlighted (the list scrolls from entry when
// the model has more styles than rows).
void displaystyle(Quote& q, int entry);
// Style stxr at row line, highlighted or plain.
void displaysline(Quote& q, bool hl, int line, int stxr);
// The key loop: 1 after a style's option selection has ended, 0 when the user leaves.
int selectstyle(Quote& q);
