// Commands the program starts (a printer command, the PDF command) each run in a session of
// their own, and every session still running is ended with the program, however it ends.
#pragma once

#include <signal.h>
#include <sys/types.h>

// fork(), the child in a session of its own (no controlling terminal, so it can neither read
// the keyboard nor open /dev/tty to write over the screen), with signals at their defaults and
// none blocked; the parent has it listed (ended at exit and by endsessions) before any signal
// that ends the program is taken. 0 in the child, its pid in the parent, -1 when fork fails.
pid_t forksession();

// A session ended, its leader reaped: no longer one to end.
void unlistsession(pid_t pid);
// Every process that came back to the program from a command (one that left its session,
// setsid, and whose parent has ended: on Linux the program is the reaper of its commands'
// orphans) killed and reaped; the listed sessions are left alone. Called when a command ends.
void endstrays();
// Every listed session killed, and every process that comes back to the program from them,
// until none is left; safe in a signal handler.
void endsessions();
