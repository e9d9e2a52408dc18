// Signals while the program runs full-screen, and giving the terminal back on every way out:
// the interrupt, terminate and hang-up signals end it (128 + the signal), a crash gives the
// terminal back and dies of its signal, a stop gives it back and a continue takes it again.
#pragma once

#include <csignal>
#include <string>

namespace termsig {

// Set by the handlers, cleared by the key loop.
extern volatile std::sig_atomic_t lost;     // the screen may have gone: draw it whole
extern volatile std::sig_atomic_t resized;  // the terminal's size may have changed
// Readable when a handler has set a flag, so a key wait ends at once; -1 without one.
int wakefd();
void drainwake();

// Before curses or anyone else takes the signals; keeps the shell's terminal modes.
void install();
// The terminal is now in the program's modes and shows its screen: from here every way out
// gives it back. `resume` takes the terminal again after a stop.
void hold(const std::string& resume);
// The bytes that give the terminal back, for its current size. A handler may be sending the
// previous ones meanwhile.
void setrestore(const std::string& bytes);
// The bytes that take the terminal again after a stop, from now on.
void setresume(const std::string& bytes);
// Gives the terminal back (once) and the signals to what they were.
void release();

}  // namespace termsig
