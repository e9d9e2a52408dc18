// Commands the program starts (a printer command, the PDF command) each run in a session of
// their own, and every session still running is ended with the program, however it ends.
#pragma once

#include <signal.h>
#include <sys/types.h>

// Signals that end the program: held off from just before a fork until the child is listed,
// so that none ends the program with an unlisted child.
sigset_t endsignals();

// In the child just forked: a session of its own (no controlling terminal, so it can neither
// read the keyboard nor open /dev/tty to write over the screen), signals at their defaults and
// none blocked.
void becomesession();

// The parent's list of running sessions; the first one listed also ends them all at exit.
void enlistsession(pid_t pid);
void unlistsession(pid_t pid);
// Every listed session killed; safe in a signal handler.
void endsessions();
