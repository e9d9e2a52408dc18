// The option screen's changes written as text ("+ID", "-ID", "=ID", "e:ID", "i:ID", "s:ID",
// "p:ID=PRICE"), played on a record exactly as the screens play them, and the record's figures
// printed line by line; for trying a catalogue's rules without the screens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/rules.h"

struct Action {
  char kind = 0;      // actkind:: in catalogue/codes.h
  int entry = -1;     // index in options
  int32_t price = 0;  // for 'p'
};

// Index of the entry among [from, to) whose id is `id` as written in a file, or -1.
int findid(const bigbuf& b, const std::string& id, int from, int to);

// Entry number N of "@N" (index + 1), or 0 when text is not written that way; bad says why an
// "@0" names nothing.
int entrynumber(const std::string& text, std::string& bad);

// Reads one action for a session on style stxr ("p:" may name the style itself). Its entry is
// an id as written in the price file, or "@N". Returns "" when it is good, else what is wrong.
std::string parseaction(const bigbuf& b, int stxr, const std::string& text, Action& out);

// The style named by an id or "@N": stxr its index. "" when there is one, else why not.
std::string parsestyle(const bigbuf& b, const std::string& style, int& stxr);

// One change on the option screen followed by its recomputation.
void playaction(bigbuf& b, EngineUI& ui, const Action& a);

// A whole session on style stxr: typed style prices (as on the style screen), the choice of the
// style, the start of option selection with its first recomputation, then every other action.
int playsession(bigbuf& b, EngineUI& ui, int stxr, const std::vector<Action>& acts);

// "%3d %-7s %c %c %3d %6ld %6ld\n": index, id, stat, orgstat, refline, discost, dislist.
std::string entryline(const bigbuf& b, int x);
// "style %ld %ld shipping %ld %ld options %ld %ld total %ld %ld\n".
std::string totalline(const bigbuf& b);
