// Terminal backend over ncursesw: the only file that includes curses. Shows Screens, reads and
// decodes keys, and gives the terminal back on every way out.
#define NCURSES_WIDECHAR 1
#include "screen/curses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
#include "screen/termwriter.h"

// Last: its capability macros have short names that would clash with the headers above.
#include <term.h>

namespace {

using Clock = std::chrono::steady_clock;

// Signal handlers cannot be handed anything, so what they need is here, filled in at start-up
// (and on a resize) with plain bytes they can send as they stand.
volatile std::sig_atomic_t held = 0;     // the program runs full-screen (between start and end)
volatile std::sig_atomic_t cursesup = 0;  // ... and the terminal is in its modes right now
volatile std::sig_atomic_t lost = 0;      // the screen may have gone: draw it whole
volatile std::sig_atomic_t resized = 0;
int wakefd[2] = {-1, -1};  // a handler's byte ends the key wait at once
struct termios shellmodes, progmodes;
// The bytes that leave the terminal as the shell had it. Two copies: the one a resize rewrites
// is never the one a handler may be sending.
char restore[2][192];
volatile std::sig_atomic_t restorelen[2] = {0, 0};
volatile std::sig_atomic_t restorecur = 0;
char resume[96];  // ... and the ones that take it back after a stop
size_t resumelen = 0;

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
    struct pollfd pf {STDOUT_FILENO, POLLOUT, 0};
    if (left <= 0 || poll(&pf, 1, static_cast<int>(left)) <= 0) break;
  }
  if (flags >= 0 && !(flags & O_NONBLOCK)) fcntl(STDOUT_FILENO, F_SETFL, flags);
}

// Only what is safe inside a signal handler from here to the end of the handlers.
void release() {
  if (!cursesup) return;
  cursesup = 0;
  const int i = restorecur;
  sendnoblock(restore[i], static_cast<size_t>(restorelen[i]));
  tcsetattr(STDOUT_FILENO, TCSANOW, &shellmodes);
}

void retake() {
  if (!held) return;
  tcsetattr(STDOUT_FILENO, TCSANOW, &progmodes);
  sendnoblock(resume, resumelen);
  cursesup = 1;
}

void wake() {
  const int e = errno;
  if (wakefd[1] >= 0 && write(wakefd[1], "", 1) < 0) {
  }
  errno = e;
}

void giveback() {
  held = 0;
  release();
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
  release();
  struct sigaction sa {}, mine {};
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
  if (!cursesup) retake();
  lost = 1;
  wake();
  errno = e;
}

extern "C" void oncont(int) {
  const int e = errno;
  retake();
  lost = 1;
  wake();
  errno = e;
}

extern "C" void onwinch(int) {
  resized = 1;
  wake();
}

extern "C" void onexit() { giveback(); }

const int quitsignals[] = {SIGINT, SIGTERM, SIGHUP};
const int crashsignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

// Terminfo strings without padding: delays mean nothing to the terminals of today, and the
// frames do not go through tputs.
std::string nopad(const char* s) {
  std::string out;
  for (; *s; ++s) {
    if (s[0] == '$' && s[1] == '<') {
      const char* end = std::strchr(s, '>');
      if (end) {
        s = end;
        continue;
      }
    }
    out += *s;
  }
  return out;
}

std::string capstr(const char* name) {
  const char* s = tigetstr(name);
  return s && s != reinterpret_cast<const char*>(-1) ? nopad(s) : std::string();
}

TermCaps::Str1 capfn1(const char* name) {
  std::string f = capstr(name);
  if (f.empty()) return {};
  return [f](int n) { return nopad(tiparm(f.c_str(), n)); };
}

TermCaps::Str2 capfn2(const char* name) {
  std::string f = capstr(name);
  if (f.empty()) return {};
  return [f](int a, int b) { return nopad(tiparm(f.c_str(), a, b)); };
}

// Unicode form of a VT100 line-drawing letter, as curses sends it in a UTF-8 locale.
char32_t acsunicode(char acs) {
  static const char letters[] = "lkmjxqtuwvna0`fgyz{}~-.+,";
  static const char32_t unicode[] = {
      U'\u250C', U'\u2510', U'\u2514', U'\u2518', U'\u2502', U'\u2500', U'\u251C',
      U'\u2524', U'\u252C', U'\u2534', U'\u253C', U'\u2592', U'\u25AE', U'\u25C6',
      U'\u00B0', U'\u00B1', U'\u2264', U'\u2265', U'\u03C0', U'\u00A3', U'\u00B7',
      U'\u2191', U'\u2193', U'\u2192', U'\u2190'};
  const char* p = acs ? std::strchr(letters, acs) : nullptr;
  return p ? unicode[p - letters] : 0;
}

// Terminals whose line-drawing set fails in a UTF-8 locale (curses' own test): the user says
// so, terminfo says so, or it is the Linux console.
bool localebreaksacs() {
  if (const char* env = std::getenv("NCURSES_NO_UTF8_ACS")) return std::atoi(env) != 0;
  const int u8 = tigetnum("U8");
  if (u8 >= 0) return u8 > 0;
  const char* term = std::getenv("TERM");
  return term && std::strstr(term, "linux");
}

void writeall(const std::string& s) {
  for (size_t done = 0; done < s.size();) {
    const ssize_t n = write(STDOUT_FILENO, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal has gone; the next read notices
    done += static_cast<size_t>(n);
  }
}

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
  // After start-up every byte goes out through here, none through curses: what curses
  // believes about the screen (its size included) never matters.
  std::unique_ptr<TermWriter> writer;
  bool utf8 = false;
  bool canhide = true;  // the terminal can hide its cursor
  bool acsbroken = false;  // the line-drawing set is not to be used in this locale
  std::vector<TermCell> cells;
  bool valid = false;  // the writer knows what the terminal shows
  Screen last;  // the latest screen, drawn again after a resize
  bool haslast = false;
  bool small = false;  // smaller than 80 x 25: a notice instead of the screen
  int bells = 0;
  int cursor = -1;  // cursor visibility sent last; -1 not known
  int rows = Screen::rows, cols = Screen::cols;  // the terminal's size as it says
  std::string clear, civis, cnorm, bellstr, csr;
  TermCaps::Str2 cup;

  // Blocking reads that failed in a row; a signal may fail one, only ended input fails many.
  static constexpr int inputgone = 50;
  int failedreads = 0;

  KeyDecoder dec;
  Clock::time_point mark = Clock::now();  // time already told to the decoder

  void startwriter() {
    TermCaps caps;
    caps.cup = capfn2("cup");
    caps.csr = capfn2("csr");
    caps.hpa = capfn1("hpa");
    caps.vpa = capfn1("vpa");
    caps.cuf = capfn1("cuf");
    caps.cub = capfn1("cub");
    caps.cud = capfn1("cud");
    caps.cuu = capfn1("cuu");
    caps.cr = capstr("cr");
    caps.cud1 = capstr("cud1");
    caps.cuu1 = capstr("cuu1");
    caps.cuf1 = capstr("cuf1");
    caps.cub1 = capstr("cub1");
    caps.ind = capstr("ind");
    caps.ri = capstr("ri");
    caps.ech = capfn1("ech");
    caps.el = capstr("el");
    caps.bce = tigetflag("bce") > 0;
    caps.sgr0 = capstr("sgr0");
    caps.bold = capstr("bold");
    caps.blink = capstr("blink");
    caps.rev = capstr("rev");
    caps.smul = capstr("smul");
    if (compat) {
      caps.smacs = capstr("smacs");
      caps.rmacs = capstr("rmacs");
    }
    if (colour) {
      caps.setaf = capfn1("setaf");
      caps.setab = capfn1("setab");
      // Only the ANSI colour strings are spoken here; without them the monochrome
      // attributes at least show the highlight.
      colour = caps.setaf && caps.setab;
    }
    caps.colour = colour;
    caps.utf8 = utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    acsbroken = utf8 && localebreaksacs();
    caps.lastcell = tigetflag("am") <= 0 || tigetflag("xenl") > 0;
    canhide = !capstr("civis").empty();
    // Attributes that cannot be turned off again are better not turned on.
    if (caps.sgr0.empty()) caps.bold = caps.blink = caps.rev = caps.smul = caps.smacs = caps.rmacs = {};
    if (!caps.cup) return;  // unusable() turns such terminals away before they get here
    cup = caps.cup;
    csr = caps.csr ? caps.csr(0, 0) : "";  // only to know there is one
    writer = std::make_unique<TermWriter>(Screen::rows, Screen::cols, std::move(caps));
    clear = capstr("clear");
    if (clear.empty()) clear = cup(0, 0) + capstr("ed");
    civis = capstr("civis");
    cnorm = capstr("cnorm");
    bellstr = capstr("bel");
    if (bellstr.empty()) bellstr = capstr("flash");
    // The bytes to take the terminal again: its alternate screen, as curses opened it.
    const std::string smcup = capstr("smcup");
    resumelen = std::min(smcup.size(), sizeof resume);
    std::memcpy(resume, smcup.data(), resumelen);
  }

  // What gives the terminal back, for this size: plain attributes, the cursor shown on the
  // bottom row, the shell's screen.
  void setrestore() {
    std::string out = capstr("sgr0");
    const std::string rmacs = capstr("rmacs");
    if (compat && out.find(rmacs) == std::string::npos) out += rmacs;
    out += capstr("op");
    if (cup) out += cup(rows - 1, 0);
    out += cnorm + capstr("rmcup");
    const int next = 1 - restorecur;
    const size_t len = std::min(out.size(), sizeof restore[0]);
    std::memcpy(restore[next], out.data(), len);
    restorelen[next] = static_cast<std::sig_atomic_t>(len);
    restorecur = next;
  }

  TermCell termcell(const Cell& cell) const {
    TermCell t;
    if (compat) {
      const char acs = cp437acs(cell.ch);
      const chtype drawn = acs && writer ? NCURSES_ACS(acs) : 0;
      const char32_t u = acs ? acsunicode(acs) : 0;
      if ((drawn & A_ALTCHARSET) && !acsbroken) {
        t.ch = static_cast<char32_t>(drawn & A_CHARTEXT);
        t.flags |= TermAcs;
      } else if (u && utf8) {
        t.ch = u;  // as curses does where the set lacks the symbol or the locale spoils it
      } else {
        const chtype plain = drawn & A_CHARTEXT;
        t.ch = static_cast<unsigned char>(plain >= 0x20 && plain < 0x7F ? plain : cp437ascii(cell.ch));
      }
    } else {
      t.ch = cp437unicode(cell.ch);
    }
    if (colour) {
      TermAttr a = termattr(cell.attr);
      t.fg = static_cast<uint8_t>(a.fg);
      t.bg = static_cast<uint8_t>(a.bg);
      if (a.bright) {
        if (bright16)
          t.fg = static_cast<uint8_t>(t.fg + 8);
        else
          t.flags |= TermBold;
      }
      if (a.blink) t.flags |= TermBlink;
    } else {
      MonoAttr m = monoattr(cell.attr);
      if (m.reverse) t.flags |= TermReverse;
      if (m.bold) t.flags |= TermBold;
      if (m.underline) t.flags |= TermUnderline;
      if (m.blink) t.flags |= TermBlink;
    }
    return t;
  }

  void setcursor(int want) {
    if (want != cursor) {
      writeall(want ? cnorm : civis);
      cursor = want;
    }
  }

  // A clean terminal that the writer knows nothing about.
  void clearall() {
    std::string out = writer ? writer->normal() : std::string();
    // Nothing may be left of a scroll region the terminal had (curses sets one at start).
    if (!csr.empty()) out += capfn2("csr")(0, rows - 1);
    out += clear;
    writeall(out);
    if (writer) writer->forget();
  }

  void draw(const Screen& s) {
    if (!valid) {
      clearall();
      valid = true;
    }
    if (!s.cursorvisible()) setcursor(0);  // before the cells, so it does not run across them
    cells.resize(static_cast<size_t>(Screen::rows * Screen::cols));
    for (int r = 0; r < Screen::rows; ++r)
      for (int c = 0; c < Screen::cols; ++c)
        cells[static_cast<size_t>(r * Screen::cols + c)] = termcell(s.cell(r, c));
    if (writer) {
      // A cursor the terminal cannot hide still goes where the screen has it.
      const bool place = s.cursorvisible() || !canhide;
      const std::string out = writer->frame(cells, s.cursorrow(), s.cursorcol(), place);
      if (!out.empty()) writeall(out);
    }
    if (s.bells() != bells) {
      bells = s.bells();
      writeall(bellstr);
    }
    if (s.cursorvisible()) setcursor(1);
  }

  // The size as the kernel has it. Only 80 x 25 cells are ever drawn, so nothing here grows
  // with it, however large a terminal says it is.
  bool readsize() {
    struct winsize ws {};
    int r = Screen::rows, c = Screen::cols;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
      r = ws.ws_row, c = ws.ws_col;
    const bool changed = r != rows || c != cols;
    rows = r;
    cols = c;
    return changed;
  }

  // After a size change, at start, or when the screen may have been lost: the whole screen
  // again, in the middle of the terminal, or the notice.
  void sized() {
    readsize();
    setrestore();
    small = rows < Screen::rows || cols < Screen::cols;
    valid = false;
    cursor = -1;
    if (writer && !small)
      writer->place((rows - Screen::rows) / 2, (cols - Screen::cols) / 2, rows, cols);
    if (small) {
      clearall();
      std::string msg = "vquote needs a terminal of at least 80 x 25 (this one is " +
                        std::to_string(cols) + " x " + std::to_string(rows) + "). Enlarge it to go on.";
      // The last column is left free: a character there may wrap or scroll on some terminals.
      const auto wrapped = wrapwords(msg, static_cast<size_t>(std::max(cols - 1, 1)));
      std::string out;
      for (int r = 0; r < rows && r < static_cast<int>(wrapped.size()); ++r)
        out += cup(r, 0) + wrapped[static_cast<size_t>(r)];
      writeall(out);
      setcursor(0);
    } else if (haslast) {
      draw(last);
    } else {
      clearall();
      valid = true;
    }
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
  use_env(FALSE);  // the size is ours to read: curses could not hold a very large one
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

namespace {

void handle(int sig, void (*fn)(int)) {
  struct sigaction sa {};
  sa.sa_handler = fn;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

}  // namespace

CursesTerminal::CursesTerminal(bool compat) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.compat = compat;
  chooselocale(compat);
  // Before curses starts: it takes only signals nobody has taken, and every one of these is
  // ours (it would repaint only what it believes is shown, and resize to any size at all).
  for (int sig : quitsignals) handle(sig, onquit);
  handle(SIGTSTP, onstop);
  handle(SIGCONT, oncont);
  handle(SIGWINCH, onwinch);
  {
    // A crash may be a stack overflow: its handler needs a stack of its own.
    static char altstack[64 * 1024];
    stack_t ss {};
    ss.ss_sp = altstack;
    ss.ss_size = sizeof altstack;
    sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_sigaction = oncrash;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : crashsignals) sigaction(sig, &sa, &crashprev[sig]);
  }
  if (pipe(wakefd) == 0) {
    for (int fd : wakefd) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  tcgetattr(STDOUT_FILENO, &shellmodes);
  use_env(FALSE);
  m.sp = newterm(nullptr, stdout, stdin);
  if (!m.sp) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "vquote: cannot use this terminal (TERM=%s)\n", term ? term : "");
    std::exit(2);
  }

  raw();
  noecho();
  nonl();
  // Keys are read and decoded here, so curses never waits for one.
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  if (has_colors() && start_color() == OK) {
    m.colour = COLORS >= 8 && COLOR_PAIRS > 1;
    m.bright16 = COLORS >= 16;
  }
  // Curses' last words: its start-up strings and a cleared screen, sent now.
  werase(stdscr);
  wnoutrefresh(stdscr);
  doupdate();
  tcgetattr(STDOUT_FILENO, &progmodes);
  held = 1;
  cursesup = 1;
  std::atexit(onexit);
  m.startwriter();
  m.setcursor(0);
  m.sized();
  m.mark = Clock::now();
}

CursesTerminal::~CursesTerminal() {
  giveback();
  for (int sig : quitsignals) handle(sig, SIG_DFL);
  for (int sig : {SIGTSTP, SIGCONT, SIGWINCH}) handle(sig, SIG_DFL);
  for (int sig : crashsignals) sigaction(sig, &crashprev[sig], nullptr);
  if (impl_->sp) delscreen(impl_->sp);
  for (int& fd : wakefd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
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
    if (lost || resized) {
      // After a stop the screen may be anything; after a resize it is redrawn as the
      // terminal has it now.
      const bool again = lost || m.readsize();
      lost = 0;
      resized = 0;
      if (again || m.small) m.sized();
    }
    m.dec.tick(m.catchup());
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
    if (m.small && (wait < 0 || wait > smallpoll)) {
      // A resize whose signal went astray still brings the screen back.
      wait = smallpoll;
      polled = true;
    }
    tried = true;
    struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakefd[0], POLLIN, 0}};
    const int ready = poll(fds, wakefd[0] >= 0 ? 2 : 1, wait);
    if (ready < 0) continue;  // a signal: its flags are looked at above
    if (fds[1].revents) {
      char drop[64];
      while (read(wakefd[0], drop, sizeof drop) > 0) {
      }
    }
    if (polled && ready == 0) {
      resized = 1;
      continue;
    }
    if (!fds[0].revents) continue;
    unsigned char buf[256];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
      m.failedreads = 0;
      const int elapsed = m.catchup();
      for (ssize_t i = 0; i < n; ++i) m.dec.feed(buf[i], i == 0 ? elapsed : 0);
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

void CursesTerminal::beep() { writeall(impl_->bellstr); }

int CursesTerminal::videomode() const { return impl_->colour ? 3 : 7; }
