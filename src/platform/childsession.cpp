#include "platform/childsession.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

namespace {

// Plain slots a signal handler can read.
volatile sig_atomic_t sessions[8];

void enlistsession(pid_t pid) {
  static const bool ended = std::atexit(endsessions) == 0;
  (void)ended;
  for (volatile sig_atomic_t& s : sessions)
    if (s == 0) {
      s = pid;
      return;
    }
}

}  // namespace

pid_t forksession() {
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, sig);
  ::pthread_sigmask(SIG_BLOCK, &ending, &before);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD})
      ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    return 0;
  }
  if (pid > 0) enlistsession(pid);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return pid;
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
