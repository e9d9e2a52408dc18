// Terminal backend over ncursesw: the only file that includes curses. Shows Screens, reads and
// decodes keys, and gives the terminal back on every way out.
#define NCURSES_WIDECHAR 1
#include "screen/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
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

// Whether curses holds the terminal. A signal handler cannot be handed anything, so this flag
// is the one piece of static state: it lets the handlers and atexit give the terminal back.
volatile std::sig_atomic_t cursesup = 0;
// Frames are written past curses, which believes the attributes plain: this puts them back
// before curses writes its last words (filled once at start-up, so a handler can send it).
char plainattrs[64];
size_t plainlen = 0;

void giveback() {
  if (cursesup) {
    cursesup = 0;
    for (size_t done = 0; done < plainlen;) {
      const ssize_t n = write(STDOUT_FILENO, plainattrs + done, plainlen - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    endwin();
  }
}

extern "C" void onsignal(int sig) {
  giveback();
  _exit(128 + sig);
}

extern "C" void onexit() { giveback(); }

const int fatalsignals[] = {SIGINT, SIGTERM, SIGHUP};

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
  std::unique_ptr<TermWriter> writer;  // frames go to the terminal through it, past curses
  bool written = false;  // it has written since curses last did: attributes are its own
  bool utf8 = false;
  bool canhide = true;  // the terminal can hide its cursor
  bool acsbroken = false;  // the line-drawing set is not to be used in this locale
  std::vector<TermCell> cells;
  bool valid = false;  // the writer knows what the terminal shows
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
    writer = std::make_unique<TermWriter>(Screen::rows, Screen::cols, std::move(caps));
    const std::string plain = writer->normal();
    plainlen = std::min(plain.size(), sizeof plainattrs);
    std::memcpy(plainattrs, plain.data(), plainlen);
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
      curs_set(want);
      cursor = want;
    }
  }

  // Before curses writes again: the attributes it believes in, and nothing left of ours.
  void tocurses() {
    if (writer && written) writeall(writer->normal());
    written = false;
    valid = false;
  }

  void draw(const Screen& s) {
    if (!valid) {
      // Start from a terminal cleared by curses, so that curses and the writer agree on it.
      tocurses();
      werase(stdscr);
      clearok(curscr, TRUE);
      wnoutrefresh(stdscr);
      doupdate();
      if (writer) writer->forget();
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
      if (!out.empty()) {
        writeall(out);
        written = true;
      }
    }
    if (s.bells() != bells) {
      bells = s.bells();
      ::beep();
    }
    if (s.cursorvisible()) setcursor(1);
  }

  // After a size change, or at start: the whole screen again, or the notice.
  void sized() {
    int rows, cols;
    getmaxyx(stdscr, rows, cols);
    small = rows < Screen::rows || cols < Screen::cols;
    tocurses();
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
  m.startwriter();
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
