#include "platform/childsession.h"

#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

namespace {

// Plain slots a signal handler can read.
volatile sig_atomic_t sessions[8];

}  // namespace

sigset_t endsignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, sig);
  return set;
}

void becomesession() {
  ::setsid();
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD})
    ::signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

void enlistsession(pid_t pid) {
  static const bool ended = std::atexit(endsessions) == 0;
  (void)ended;
  for (volatile sig_atomic_t& s : sessions)
    if (s == 0) {
      s = pid;
      return;
    }
}

void unlistsession(pid_t pid) {
  for (volatile sig_atomic_t& s : sessions)
    if (s == pid) s = 0;
}

void endsessions() {
  for (volatile sig_atomic_t& s : sessions) {
    const pid_t pid = s;
    if (pid <= 0) continue;
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);  // it may not have its session yet
  }
}
