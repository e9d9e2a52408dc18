// Terminal backend: the real terminal behind a Screen, described by terminfo.
#pragma once

#include <memory>
#include <string>

#include "platform/terminal.h"

class CursesTerminal : public Terminal {
 public:
  // compat: draw frames with the terminal's own line-drawing set, for terminals without Unicode.
  explicit CursesTerminal(bool compat);
  // Why the program cannot run on its standard input and output (not a terminal, a terminal
  // type that is unknown or cannot address the cursor), or "" when it can. Touches nothing.
  static std::string unusable();
  ~CursesTerminal() override;  // gives the terminal back clean
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void show(const Screen& screen) override;
  int readkey(int timeout_ms) override;
  void discard() override;
  void beep() override;

  // 3 on a colour terminal, 7 on a monochrome one.
  int videomode() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};
