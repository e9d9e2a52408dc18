#include "platform/curses_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/printer.h"

namespace termsig {

volatile std::sig_atomic_t lost = 0;
volatile std::sig_atomic_t resized = 0;

namespace {

// Signal handlers cannot be handed anything, so what they need is here, as plain bytes they
// can send as they stand.
volatile std::sig_atomic_t held = 0;    // the program runs full-screen (between start and end)
volatile std::sig_atomic_t termup = 0;  // ... and the terminal is in its modes right now
int wake[2] = {-1, -1};
struct termios shellmodes, progmodes;
// Two copies: the one a resize rewrites is never the one a handler may be sending.
char restore[2][192];
volatile std::sig_atomic_t restorelen[2] = {0, 0};
volatile std::sig_atomic_t restorecur = 0;
char resume[2][128];
volatile std::sig_atomic_t resumelen[2] = {0, 0};
volatile std::sig_atomic_t resumecur = 0;

// A terminal nobody reads must not hold the program inside a handler: the bytes go out
// without blocking, and what does not leave within the deadline is dropped.
void sendnoblock(const char* p, size_t len) {
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  if (flags >= 0 && !(flags & O_NONBLOCK)) fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
  struct timespec t0 {};
  clock_gettime(CLOCK_MONOTONIC, &t0);
  for (size_t done = 0; done < len;) {
    const ssize_t n = write(STDOUT_FILENO, p + done, len - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN) break;
    struct timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const long left = 200 - ((t.tv_sec - t0.tv_sec) * 1000 + (t.tv_nsec - t0.tv_nsec) / 1000000);
    struct pollfd pf = {STDOUT_FILENO, POLLOUT, 0};
    if (left <= 0 || poll(&pf, 1, static_cast<int>(left)) <= 0) break;
  }
  if (flags >= 0 && !(flags & O_NONBLOCK)) fcntl(STDOUT_FILENO, F_SETFL, flags);
}

// Only what is safe inside a signal handler from here to the end of the handlers.
void letgo() {
  if (!termup) return;
  termup = 0;
  const int i = restorecur;
  sendnoblock(restore[i], static_cast<size_t>(restorelen[i]));
  tcsetattr(STDOUT_FILENO, TCSANOW, &shellmodes);
}

void retake() {
  if (!held) return;
  tcsetattr(STDOUT_FILENO, TCSANOW, &progmodes);
  const int i = resumecur;
  sendnoblock(resume[i], static_cast<size_t>(resumelen[i]));
  termup = 1;
}

void wakeup() {
  const int e = errno;
  if (wake[1] >= 0 && write(wake[1], "", 1) < 0) {
  }
  errno = e;
}

void giveback() {
  held = 0;
  Printer::endall();
  letgo();
}

extern "C" void onquit(int sig) {
  giveback();
  _exit(128 + sig);
}

// The actions a crash signal had before ours: it dies of them once the terminal is back.
struct sigaction crashprev[NSIG];

extern "C" void oncrash(int sig, siginfo_t* info, void*) {
  giveback();
  struct sigaction& prev = crashprev[sig];
  if (prev.sa_handler == SIG_IGN) prev.sa_handler = SIG_DFL;
  sigaction(sig, &prev, nullptr);
  // A fault comes back when the instruction runs again; a signal sent is sent again.
  if (!info || info->si_code <= 0) raise(sig);
}

extern "C" void onstop(int) {
  const int e = errno;
  letgo();
  struct sigaction sa = {};
  struct sigaction mine = {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTSTP, &sa, &mine);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);
  // Running again: SIGCONT has come, or nobody could stop us (an orphaned job).
  sigaction(SIGTSTP, &mine, nullptr);
  if (!termup) retake();
  lost = 1;
  wakeup();
  errno = e;
}

extern "C" void oncont(int) {
  const int e = errno;
  retake();
  lost = 1;
  wakeup();
  errno = e;
}

extern "C" void onwinch(int) {
  resized = 1;
  wakeup();
}

extern "C" void onexit() { giveback(); }

const int quitsignals[] = {SIGINT, SIGTERM, SIGHUP};
const int crashsignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

void handle(int sig, void (*fn)(int)) {
  struct sigaction sa {};
  sa.sa_handler = fn;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

// The modes curses' raw(), noecho(), nonl() and intrflush(FALSE) give: every byte as it
// comes, no echo, no translation of CR or NL, no flush on an interrupt.
struct termios rawmodes(struct termios t) {
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  t.c_lflag |= NOFLSH;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
  t.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

}  // namespace

int wakefd() { return wake[0]; }

void drainwake() {
  char drop[64];
  while (wake[0] >= 0 && read(wake[0], drop, sizeof drop) > 0) {
  }
}

void install() {
  for (int sig : quitsignals) handle(sig, onquit);
  handle(SIGTSTP, onstop);
  handle(SIGCONT, oncont);
  handle(SIGWINCH, onwinch);
  {
    // A crash may be a stack overflow: its handler needs a stack of its own.
    static char altstack[64 * 1024];
    stack_t ss{};
    ss.ss_sp = altstack;
    ss.ss_size = sizeof altstack;
    sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_sigaction = oncrash;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : crashsignals) sigaction(sig, &sa, &crashprev[sig]);
  }
  if (pipe(wake) == 0) {
    for (int fd : wake) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  tcgetattr(STDOUT_FILENO, &shellmodes);
}

void hold(const std::string& resumebytes) {
  setresume(resumebytes);
  progmodes = rawmodes(shellmodes);
  tcsetattr(STDOUT_FILENO, TCSANOW, &progmodes);
  held = 1;
  termup = 1;
  std::atexit(onexit);
}

void setrestore(const std::string& bytes) {
  const int next = 1 - restorecur;
  const size_t len = std::min(bytes.size(), sizeof restore[0]);
  std::memcpy(restore[next], bytes.data(), len);
  restorelen[next] = static_cast<std::sig_atomic_t>(len);
  restorecur = next;
}

void setresume(const std::string& bytes) {
  const int next = 1 - resumecur;
  const size_t len = std::min(bytes.size(), sizeof resume[0]);
  std::memcpy(resume[next], bytes.data(), len);
  resumelen[next] = static_cast<std::sig_atomic_t>(len);
  resumecur = next;
}

void release() {
  giveback();
  for (int sig : quitsignals) handle(sig, SIG_DFL);
  for (int sig : {SIGTSTP, SIGCONT, SIGWINCH}) handle(sig, SIG_DFL);
  for (int sig : crashsignals) sigaction(sig, &crashprev[sig], nullptr);
  for (int& fd : wake) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

}  // namespace termsig
