// Curses backend (being built by the platform engineer; placeholder so the tree links).
#include "screen/curses_terminal.h"

struct CursesTerminal::Impl {};
CursesTerminal::CursesTerminal(bool) : impl_(std::make_unique<Impl>()) {}
CursesTerminal::~CursesTerminal() = default;
void CursesTerminal::show(const Screen&) {}
int CursesTerminal::readkey(int) { return 27; }
void CursesTerminal::discard() {}
void CursesTerminal::beep() {}
int CursesTerminal::videomode() const { return 7; }
