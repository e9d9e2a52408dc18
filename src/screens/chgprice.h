// The typed list price of an option or a style, in a small box over the screen.
#pragma once

#include <cstdint>

#include "screens/session.h"

// Alt-P: asks for a new list price and stores it in entry, an option's display prices or a
// style's base prices. Esc, an empty line or a refused entry (a caption, a line not offered)
// leave the price as it was; input that is no number is refused with a message. The screen
// under the box comes back. True when a price was set (typed gets it).
bool chgprice(Quote& q, Typed type, int entry, int32_t* typed = nullptr);
// The box alone: true when a price was typed and confirmed (list gets it); nothing is stored.
bool askprice(Quote& q, int32_t& list);
