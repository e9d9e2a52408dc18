// The make-file box and the two-column make and model screen.
#pragma once

#include <string>

#include "screens/session.h"

// The make-file box when more than one make file is configured: the chosen entry's index, or
// -1 for Esc (and for a name too long for its year suffix with a single make file). Sets
// mk.makefile and mem.makes.msgnum on a choice.
int detmake(Quote& q);
// Clears the screen: frame, title with the model year, footer, "No Price data" line, message.
void bldmakescr(Quote& q);
// The make column; returns and sets q.makescreen.mktop.
int dispmake(Quote& q);
// The model column of the highlighted make: its model count (0: the "NO MODELS" box).
int dispmodel(Quote& q);
// How the user left the make column: on to the models, back, or into a saved quote (the make
// screen is drawn again afterwards, the quote's make highlighted).
enum class MakeExit { models,
                      back,
                      reopened };
// Keys on the make column, until the user goes on to the models or back.
MakeExit selmake(Quote& q);
// Keys on the model column, quoting models until the user goes back to the makes.
void selmodel(Quote& q);
// Model modxr in its model-line format at (line, lside).
void chgmodchoice(Quote& q, bool hl, int line, int lside, int modxr);
