// Headless backend for tests: keys come from a script, the last shown screen can be read back.
// When the script runs out a blocking read throws, so a key loop can never hang a test.
#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "platform/console.h"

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
    if (timeout_ms >= 0 && pacing && !(keys.front() & aheadbit)) return -1;
    int k = keys.front() & ~aheadbit;
    keys.pop_front();
    return k;
  }
  // Scripted keys are the user's future, not typeahead; with pacing, keys marked ahead are.
  void discard() override {
    ++discards;
    while (pacing && !keys.empty() && (keys.front() & aheadbit)) keys.pop_front();
  }

  // With pacing on, a poll sees only the keys queued with the ahead mark (typed before the
  // program asked); the others come one at a time, as a person types them.
  static constexpr int aheadbit = 1 << 20;
  bool pacing = false;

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
  Headless& pace() {
    term.pacing = true;
    return *this;
  }
  // Keys already waiting when the program next looks (a held key's repeats); turns pacing on.
  Headless& ahead(std::initializer_list<int> ks) {
    term.pacing = true;
    for (int k : ks) term.keys.push_back(k | ScriptTerminal::aheadbit);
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
