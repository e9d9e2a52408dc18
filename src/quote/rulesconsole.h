// The rules engine's messages and requirement error box drawn on a Console.
#pragma once

#include <functional>

#include "pricing/rules.h"
#include "platform/console.h"

class RulesConsole : public EngineUI {
 public:
  explicit RulesConsole(Console& con) : con_(con) {}

  // Whether a failed requirement also opens the requirement screen; the option screen turns
  // it off while it makes trial runs of the rules.
  int dispreqopt = 1;
  // The requirement screen of an entry. While none is installed, the box itself waits for
  // a key, so that the user can read it.
  std::function<void(int entry)> dispoptreq;

  void message(const char* text) override;
  void reqerror(const char* text, int entry) override;

 private:
  Console& con_;
};
