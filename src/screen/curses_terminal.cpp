// Terminal backend over ncursesw: the only file that includes curses. Shows Screens, reads and
// decodes keys, and gives the terminal back on every way out.
#define NCURSES_WIDECHAR 1
#include "screen/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "screen/cp437.h"
#include "screen/keydecoder.h"
#include "screen/screen.h"

// Last: its capability macros have short names that would clash with the headers above.
#include <term.h>

namespace {

using Clock = std::chrono::steady_clock;

// Whether curses holds the terminal. A signal handler cannot be handed anything, so this flag
// is the one piece of static state: it lets the handlers and atexit give the terminal back.
volatile std::sig_atomic_t cursesup = 0;

void giveback() {
  if (cursesup) {
    cursesup = 0;
    endwin();
  }
}

extern "C" void onsignal(int sig) {
  giveback();
  _exit(128 + sig);
}

extern "C" void onexit() { giveback(); }

const int fatalsignals[] = {SIGINT, SIGTERM, SIGHUP};

// While the too-small notice is up, a key wait never lasts longer than this: the real size is
// read again after it, so a resize whose signal was lost still brings the screen back.
constexpr int smallpoll = 200;

// The notice's words in lines of at most width characters, broken between words; a word longer
// than a line is split.
std::vector<std::string> wrapwords(const std::string& text, size_t width) {
  std::vector<std::string> out;
  std::string cur;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (!cur.empty() && cur.size() + 1 + word.size() > width) {
      out.push_back(cur);
      cur.clear();
    }
    while (word.size() > width) {
      if (!cur.empty()) {
        out.push_back(cur);
        cur.clear();
      }
      out.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (!cur.empty()) cur += ' ';
    cur += word;
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// Frames and accented letters need a UTF-8 character type; an unset locale (common in
// containers and bare tmux sessions) would show them as '?'. Compatibility mode draws only
// ASCII and the terminal's own line set, so it keeps whatever the user has.
void chooselocale(bool compat) {
  std::setlocale(LC_CTYPE, "");
  if (compat || std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  for (const char* l : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
    if (std::setlocale(LC_CTYPE, l)) return;
}

}  // namespace

struct CursesTerminal::Impl {
  SCREEN* sp = nullptr;
  bool compat = false;
  bool colour = false;    // the terminal has at least 8 colours
  bool bright16 = false;  // ... and 16, so high intensity need not be bold
  short pairs[16 * 8] = {};
  int nextpair = 1;

  std::vector<Cell> onterm;  // what the terminal shows now, to send only the changes
  bool valid = false;
  Screen last;  // the latest screen, drawn again after a resize
  bool haslast = false;
  bool small = false;  // smaller than 80 x 25: a notice instead of the screen
  int bells = 0;
  int cursor = -1;  // curs_set state sent last

  // Blocking reads that failed in a row; a signal may fail one, only ended input fails many.
  static constexpr int inputgone = 50;
  int failedreads = 0;

  KeyDecoder dec;
  Clock::time_point mark = Clock::now();  // time already told to the decoder

  short pairfor(int fg, int bg) {
    short& slot = pairs[fg * 8 + bg];
    if (slot == 0) {
      if (nextpair >= COLOR_PAIRS || nextpair > 255) return 0;  // out of pairs: default colours
      init_pair(static_cast<short>(nextpair), static_cast<short>(fg), static_cast<short>(bg));
      slot = static_cast<short>(nextpair++);
    }
    return slot;
  }

  void attrfor(unsigned pcattr, attr_t& a, short& pair) {
    a = A_NORMAL;
    pair = 0;
    if (colour) {
      TermAttr t = termattr(pcattr);
      int fg = t.fg;
      if (t.bright) {
        if (bright16)
          fg += 8;
        else
          a |= A_BOLD;
      }
      pair = pairfor(fg, t.bg);
      if (t.blink) a |= A_BLINK;
    } else {
      MonoAttr m = monoattr(pcattr);
      if (m.reverse) a |= A_REVERSE;
      if (m.bold) a |= A_BOLD;
      if (m.underline) a |= A_UNDERLINE;
      if (m.blink) a |= A_BLINK;
    }
  }

  void put(int r, int c, const Cell& cell) {
    attr_t a;
    short pair;
    attrfor(cell.attr, a, pair);
    if (compat) {
      char acs = cp437acs(cell.ch);
      chtype ch = acs ? NCURSES_ACS(acs) : static_cast<unsigned char>(cp437ascii(cell.ch));
      ch |= a | COLOR_PAIR(pair);
      mvwaddchnstr(stdscr, r, c, &ch, 1);
    } else {
      wchar_t w[2] = {static_cast<wchar_t>(cp437unicode(cell.ch)), 0};
      cchar_t cc;
      setcchar(&cc, w, a, pair, nullptr);
      mvwadd_wchnstr(stdscr, r, c, &cc, 1);
    }
  }

  void setcursor(int want) {
    if (want != cursor) {
      curs_set(want);
      cursor = want;
    }
  }

  void draw(const Screen& s) {
    if (onterm.size() != static_cast<size_t>(Screen::rows * Screen::cols)) {
      onterm.assign(static_cast<size_t>(Screen::rows * Screen::cols), Cell{});
      valid = false;
    }
    for (int r = 0; r < Screen::rows; ++r)
      for (int c = 0; c < Screen::cols; ++c) {
        Cell& was = onterm[static_cast<size_t>(r * Screen::cols + c)];
        const Cell& now = s.cell(r, c);
        if (!valid || !(was == now)) {
          put(r, c, now);
          was = now;
        }
      }
    valid = true;
    if (s.bells() != bells) {
      bells = s.bells();
      ::beep();
    }
    setcursor(s.cursorvisible() ? 1 : 0);
    wmove(stdscr, s.cursorrow(), s.cursorcol());
    wnoutrefresh(stdscr);
    doupdate();
  }

  // After a size change, or at start: the whole screen again, or the notice.
  void sized() {
    int rows, cols;
    getmaxyx(stdscr, rows, cols);
    small = rows < Screen::rows || cols < Screen::cols;
    valid = false;
    werase(stdscr);
    clearok(curscr, TRUE);
    if (small) {
      std::string msg = "vquote needs a terminal of at least 80 x 25 (this one is " +
                        std::to_string(cols) + " x " + std::to_string(rows) + "). Enlarge it to go on.";
      // The last column is left free: a character there may wrap or scroll on some terminals.
      const auto wrapped = wrapwords(msg, static_cast<size_t>(std::max(cols - 1, 1)));
      for (int r = 0; r < rows && r < static_cast<int>(wrapped.size()); ++r)
        mvwaddstr(stdscr, r, 0, wrapped[static_cast<size_t>(r)].c_str());
      setcursor(0);
      wnoutrefresh(stdscr);
      doupdate();
    } else if (haslast) {
      draw(last);
    } else {
      wnoutrefresh(stdscr);
      doupdate();
    }
  }

  // The terminal's size as the kernel has it now, when curses has not caught up with it.
  void recheck() {
    struct winsize ws {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
    int rows, cols;
    getmaxyx(stdscr, rows, cols);
    if (ws.ws_row == rows && ws.ws_col == cols) return;
    resizeterm(ws.ws_row, ws.ws_col);
    sized();
  }

  // Tell the decoder how much time has passed, in whole milliseconds.
  int catchup() {
    auto now = Clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - mark);
    mark += ms;
    return static_cast<int>(std::min<long long>(ms.count(), 1 << 30));
  }
};

std::string CursesTerminal::unusable() {
  if (!isatty(STDIN_FILENO)) return "standard input is not a terminal";
  if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal";
  const char* env = std::getenv("TERM");
  const std::string name = env && *env ? env : "";
  if (name.empty()) return "no terminal type (TERM is not set)";
  int err = 0;
  // Only the description is looked at here; nothing is sent to the terminal.
  if (setupterm(name.c_str(), STDOUT_FILENO, &err) != OK)
    return "cannot use this terminal (TERM=" + name + ")";
  const char* cup = tigetstr("cup");
  const bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  if (!addressable) return "terminal type " + name + " cannot move the cursor (TERM=" + name + ")";
  return "";
}

CursesTerminal::CursesTerminal(bool compat) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.compat = compat;
  chooselocale(compat);
  m.sp = newterm(nullptr, stdout, stdin);
  if (!m.sp) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "vquote: cannot use this terminal (TERM=%s)\n", term ? term : "");
    std::exit(2);
  }
  cursesup = 1;
  std::atexit(onexit);
  struct sigaction sa {};
  sa.sa_handler = onsignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : fatalsignals) sigaction(sig, &sa, nullptr);

  raw();
  noecho();
  nonl();
  // Keys are decoded by KeyDecoder, so the Esc wait is ours; curses only hands over bytes.
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(KeyDecoder::escwait);
  // Every frame is drawn whole, also with keys waiting: a half-drawn screen is worse than a
  // late one.
  typeahead(-1);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  if (has_colors() && start_color() == OK) {
    m.colour = COLORS >= 8 && COLOR_PAIRS > 1;
    m.bright16 = COLORS >= 16;
  }
  m.setcursor(0);
  m.sized();
  m.mark = Clock::now();
}

CursesTerminal::~CursesTerminal() {
  giveback();
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  for (int sig : fatalsignals) sigaction(sig, &sa, nullptr);
  if (impl_->sp) delscreen(impl_->sp);
}

void CursesTerminal::show(const Screen& screen) {
  Impl& m = *impl_;
  m.last = screen;
  m.haslast = true;
  if (!m.small) m.draw(screen);  // a small terminal gets it when it grows
}

int CursesTerminal::readkey(int timeout_ms) {
  Impl& m = *impl_;
  const auto begin = Clock::now();
  bool tried = false;
  for (;;) {
    m.dec.tick(m.catchup());
    for (int k; (k = m.dec.get()) >= 0;) {
      // Ctrl-C ends the program as the interrupt key does elsewhere (raw mode turned it off).
      if (k == 3) std::raise(SIGINT);
      if (!m.small) return k;  // keys typed at the notice are not for the hidden screen
    }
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
    if (m.small) {
      m.recheck();
      if (!m.small) continue;
      if (wait < 0 || wait > smallpoll) {
        wait = smallpoll;
        polled = true;
      }
    }
    tried = true;
    wtimeout(stdscr, wait);
    const auto asked = Clock::now();
    const int c = wgetch(stdscr);
    // The notice's short wait counts as a failed read only when it ended at once.
    const bool waited = Clock::now() - asked >= std::chrono::milliseconds(smallpoll / 2);
    if (c == KEY_RESIZE) {
      m.sized();
    } else if (c >= 0 && c < 256) {
      m.failedreads = 0;
      m.dec.feed(static_cast<uint8_t>(c), m.catchup());
    } else if (polled && waited) {
      // The notice's own short wait ran out: not a failed read.
    } else if ((wait < 0 || polled) && ++m.failedreads >= Impl::inputgone) {
      // A read that should block keeps failing at once: the input has ended (a closed
      // terminal, /dev/null). Nobody can answer any more, so leave as on a hang-up
      // instead of spinning.
      std::raise(SIGHUP);
    }
  }
}

void CursesTerminal::discard() {
  flushinp();
  impl_->dec.reset();
}

void CursesTerminal::beep() { ::beep(); }

int CursesTerminal::videomode() const { return impl_->colour ? 3 : 7; }
