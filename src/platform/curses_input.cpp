// The key loop: bytes from the terminal into the decoder, with the resizes, stops and redraws
// that the signal handlers flag on the way.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <termios.h>

#include "platform/curses_impl.h"
#include "platform/curses_signals.h"

namespace {

bool inputwaiting() {
  struct pollfd fd = {STDIN_FILENO, POLLIN, 0};
  return poll(&fd, 1, 0) > 0 && fd.revents;
}

}  // namespace

// Tell the decoder how much time has passed, in whole milliseconds.
int CursesTerminal::Impl::catchup() {
  auto now = Clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - mark);
  mark += ms;
  return static_cast<int>(std::min<long long>(ms.count(), 1 << 30));
}

int CursesTerminal::readkey(int timeout_ms) {
  using termsig::lost;
  using termsig::resized;
  using Clock = Impl::Clock;
  Impl& m = *impl_;
  const auto begin = Clock::now();
  bool tried = false;
  for (;;) {
    if (lost || resized) {
      // After a stop the screen may be anything; after a resize it is redrawn as the
      // terminal has it now.
      const bool again = lost || m.readsize();
      lost = 0;
      resized = 0;
      // The notice too is drawn once per size: the poll below only looks for a new one.
      if (again) m.sized();
    }
    // Time spent on earlier keys, or stopped, is no pause after a held Esc: bytes that came
    // meanwhile follow it. Only an empty input lets the held bytes time out.
    if (m.dec.holdtime() < 0 || !inputwaiting()) m.dec.tick(m.catchup());
    for (int k; (k = m.dec.get()) >= 0;) {
      // Ctrl-C ends the program as the interrupt key does elsewhere (raw mode turned it off),
      // Ctrl-Z stops it, Ctrl-L draws the screen again.
      if (k == 3) std::raise(SIGINT);
      if (k == 26) {
        std::raise(SIGTSTP);
        continue;
      }
      if (k == 12) {
        m.sized();
        continue;
      }
      if (!m.small) return k;  // keys typed at the notice are not for the hidden screen
    }
    if (lost || resized) continue;
    int wait = -1;
    if (timeout_ms >= 0) {
      auto gone = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin);
      int left = timeout_ms - static_cast<int>(std::min<long long>(gone.count(), 1 << 30));
      if (left <= 0 && tried) return -1;
      wait = std::max(left, 0);
    }
    const int hold = m.dec.holdtime();
    if (hold >= 0 && (wait < 0 || hold < wait)) wait = hold;
    bool polled = false;
    if (m.small && (wait < 0 || wait > Impl::smallpoll)) {
      // A resize whose signal went astray still brings the screen back.
      wait = Impl::smallpoll;
      polled = true;
    }
    tried = true;
    const int wakefd = termsig::wakefd();
    struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakefd, POLLIN, 0}};
    const int ready = poll(fds, wakefd >= 0 ? 2 : 1, wait);
    if (ready < 0) continue;  // a signal: its flags are looked at above
    if (fds[1].revents) termsig::drainwake();
    if (polled && ready == 0) {
      resized = 1;
      continue;
    }
    if (!fds[0].revents) continue;
    unsigned char buf[256];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
      m.failedreads = 0;
      // Read now, so they were waiting: they follow whatever is held, however late.
      m.catchup();
      for (ssize_t i = 0; i < n; ++i) m.dec.feed(buf[i], 0);
    } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      // a signal, or nothing after all
    } else if (++m.failedreads >= Impl::inputgone) {
      // Reads keep failing at once: the input has ended (a closed terminal). Nobody can
      // answer any more, so leave as on a hang-up instead of spinning.
      std::raise(SIGHUP);
    }
  }
}

void CursesTerminal::discard() {
  tcflush(STDIN_FILENO, TCIFLUSH);
  impl_->dec.reset();
}
