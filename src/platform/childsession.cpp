#include "platform/childsession.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// Plain slots a signal handler can read.
volatile sig_atomic_t sessions[8];

void enlistsession(pid_t pid) {
  static const bool ended = std::atexit(endsessions) == 0;
  (void)ended;
  for (volatile sig_atomic_t& s : sessions)
    if (s == pid) return;
  for (volatile sig_atomic_t& s : sessions)
    if (s == 0) {
      s = pid;
      return;
    }
}

bool listed(pid_t pid) {
  for (const volatile sig_atomic_t& s : sessions)
    if (s == pid) return true;
  return false;
}

// From here on only what a signal handler may call: /proc read with plain system calls.

// The parent's pid from the text of /proc/PID/stat ("pid (name) S ppid ..."); the name may
// hold blanks and parentheses, so it is read from the last ')'.
pid_t parentof(const char* stat, ssize_t len) {
  ssize_t close = -1;
  for (ssize_t i = 0; i < len; ++i)
    if (stat[i] == ')') close = i;
  if (close < 0 || close + 4 >= len) return -1;
  ssize_t i = close + 4;  // past ") S "
  pid_t ppid = 0;
  for (; i < len && stat[i] >= '0' && stat[i] <= '9'; ++i) ppid = ppid * 10 + (stat[i] - '0');
  return ppid;
}

// Kills and reaps every child of the program but the listed ones (all when every is set):
// descendants whose parents have died, come back to it as their reaper. How many were found.
int endchildren(bool every) {
  const int procfd = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (procfd < 0) return 0;
  const pid_t self = ::getpid();
  int found = 0;
  alignas(8) char buf[4096];
  for (;;) {
    const long n = ::syscall(SYS_getdents64, procfd, buf, sizeof buf);
    if (n <= 0) break;
    for (long at = 0; at < n;) {
      // struct linux_dirent64: inode (8 bytes), offset (8), record length (2), type (1), name.
      unsigned short reclen = 0;
      std::memcpy(&reclen, buf + at + 16, sizeof reclen);
      const char* c = buf + at + 19;
      at += reclen;
      if (reclen == 0) break;
      pid_t pid = 0;
      for (; *c >= '0' && *c <= '9'; ++c) pid = pid * 10 + (*c - '0');
      if (*c || pid <= 0 || pid == self || (!every && listed(pid))) continue;
      char path[32] = "/proc/";
      char digits[16];
      int k = 0;
      for (pid_t v = pid; v > 0 && k < 15; v /= 10) digits[k++] = static_cast<char>('0' + v % 10);
      int p = 6;
      while (k > 0) path[p++] = digits[--k];
      for (const char* s = "/stat"; *s;) path[p++] = *s++;
      path[p] = 0;
      const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      char stat[512];
      const ssize_t len = ::read(fd, stat, sizeof stat);
      ::close(fd);
      if (len <= 0 || parentof(stat, len) != self) continue;
      ++found;
      ::kill(pid, SIGKILL);
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      if (every) {
        for (volatile sig_atomic_t& s : sessions)
          if (s == pid) s = 0;
      }
    }
  }
  ::close(procfd);
  return found;
}

// Until none is left: each one reaped hands its own children to the program.
void endall(bool every) {
  const int e = errno;
  for (int round = 0; round < 64 && endchildren(every) > 0; ++round) {
  }
  errno = e;
}

}  // namespace

pid_t forksession() {
#ifdef __linux__
  // What a command leaves behind when it leaves its session (setsid) comes back to the program
  // when its parent ends, rather than to init, so that it can be ended too.
  static const bool reaper = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
  (void)reaper;
#endif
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

void endstrays() { endall(false); }

void endsessions() {
  for (volatile sig_atomic_t& s : sessions) {
    const pid_t pid = s;
    if (pid <= 0) continue;
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);  // it may not have its session yet
  }
  endall(true);
}
