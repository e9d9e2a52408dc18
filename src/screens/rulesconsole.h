// The rules engine's messages and requirement error box drawn on a Console.
#pragma once

#include <functional>
#include <string>

#include "catalogue/pricesession.h"
#include "rules/rules.h"
#include "platform/console.h"

class RulesConsole : public EngineUI {
 public:
  explicit RulesConsole(Console& con, const PriceSession* ps = nullptr) : con_(con), ps_(ps) {}

  // Whether a failed requirement also opens the requirement screen; off while a trial run of
  // the rules is made (NoReqScreen).
  int dispreqopt = 1;
  // The requirement screen of an entry. While none is installed, the box itself waits for
  // a key, so that the user can read it.
  std::function<void(int entry)> dispoptreq;

  void message(const char* text) override;
  void reqerror(const char* text, int entry) override;
  void reqdropped(const char* text, int entry) override;

 private:
  // The box with its lines; the requirement screen of entry under it.
  void box(const std::vector<std::string>& lines, int entry);
  // The text with every entry it names by number given its code and description.
  std::string named(const std::string& text) const;

  Console& con_;
  const PriceSession* ps_;  // the session whose working record the engine runs on, to name entries
};

// While it lives, a failed requirement opens no requirement screen and waits for no key.
class NoReqScreen {
 public:
  explicit NoReqScreen(RulesConsole& ui) : ui_(ui), was_(ui.dispreqopt) { ui_.dispreqopt = 0; }
  ~NoReqScreen() { ui_.dispreqopt = was_; }
  NoReqScreen(const NoReqScreen&) = delete;
  NoReqScreen& operator=(const NoReqScreen&) = delete;

 private:
  RulesConsole& ui_;
  int was_;
};
