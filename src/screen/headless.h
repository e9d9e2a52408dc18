// Headless backend for tests: keys come from a script, the last shown screen can be read back.
// When the script runs out a blocking read throws, so a key loop can never hang a test.
#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "screen/console.h"

struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("headless keyboard: no keys left") {}
};

class ScriptTerminal : public Terminal {
 public:
  void show(const Screen& s) override {
    shown = s;
    ++shows;
  }
  int readkey(int timeout_ms) override {
    if (keys.empty()) {
      if (timeout_ms >= 0) return -1;
      throw KeysExhausted();
    }
    int k = keys.front();
    keys.pop_front();
    return k;
  }
  void discard() override { ++discards; }  // scripted keys are the user's future, not typeahead

  std::deque<int> keys;
  Screen shown;
  int shows = 0;
  int discards = 0;
};

// Base-from-member: the terminal must exist before the Console that refers to it.
struct HeadlessTerm {
  ScriptTerminal term;
};

class Headless : private HeadlessTerm, public Console {
 public:
  Headless() : Console(HeadlessTerm::term) {}
  Headless(std::initializer_list<int> ks) : Console(HeadlessTerm::term) { keys(ks); }

  Headless& keys(std::initializer_list<int> ks) {
    for (int k : ks) term.keys.push_back(k);
    return *this;
  }
  // Queue the characters of a typed text (add "\r" for Enter).
  Headless& type(const std::string& s) {
    for (unsigned char c : s) term.keys.push_back(c == '\r' || c == '\n' ? 13 : c);
    return *this;
  }
  size_t keysleft() const { return term.keys.size(); }
  ScriptTerminal& script() { return term; }
};
