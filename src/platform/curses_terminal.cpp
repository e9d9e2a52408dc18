// Terminal backend: takes the terminal, shows Screens through the writer, and gives the
// terminal back. Curses serves only as the terminfo reader.
#include "platform/curses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/curses_cells.h"
#include "platform/curses_impl.h"
#include "platform/curses_notice.h"
#include "platform/curses_signals.h"

namespace {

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

std::string growrequest(int rows, int cols) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
}

void writeall(const std::string& s) {
  for (size_t done = 0; done < s.size();) {
    const ssize_t n = write(STDOUT_FILENO, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void CursesTerminal::Impl::setcursor(int want) {
  if (want != cursor) {
    writeall(want ? ti.cnorm : ti.civis);
    cursor = want;
  }
}

// A clean terminal that the writer knows nothing about.
void CursesTerminal::Impl::clearall() {
  std::string out = writer ? writer->normal() : std::string();
  // Nothing may be left of a scroll region the terminal had.
  if (ti.csr) out += ti.csr(0, rows - 1);
  out += ti.clear;
  writeall(out);
  if (writer) writer->forget();
}

void CursesTerminal::Impl::draw(const Screen& s) {
  if (!valid) {
    clearall();
    valid = true;
  }
  if (!s.cursorvisible()) setcursor(0);  // before the cells, so it does not run across them
  cells.resize(static_cast<size_t>(Screen::rows * Screen::cols));
  for (int r = 0; r < Screen::rows; ++r)
    for (int c = 0; c < Screen::cols; ++c)
      cells[static_cast<size_t>(r * Screen::cols + c)] = termcell(s.cell(r, c), ti.look);
  if (writer) {
    // A cursor the terminal cannot hide still goes where the screen has it.
    const bool place = s.cursorvisible() || !ti.canhide;
    const std::string out = writer->frame(cells, s.cursorrow(), s.cursorcol(), place);
    if (!out.empty()) writeall(out);
  }
  if (s.bells() != bells) {
    bells = s.bells();
    writeall(ti.bellstr);
  }
  if (s.cursorvisible()) setcursor(1);
}

// The size as the kernel has it. Only 80 x 25 cells are ever drawn, so nothing here grows
// with it, however large a terminal says it is.
bool CursesTerminal::Impl::readsize() {
  struct winsize ws {};
  int r = Screen::rows, c = Screen::cols;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    r = ws.ws_row, c = ws.ws_col;
  const bool changed = r != rows || c != cols;
  rows = r;
  cols = c;
  return changed;
}

// A terminal smaller than the screen at start is asked to grow with the window-size request
// most emulators take; one that does, shrinks back on the way out. The answer is a resize,
// waited for briefly: a terminal that ignores the request shows the notice after it.
void CursesTerminal::Impl::askgrow() {
  if (rows >= Screen::rows && cols >= Screen::cols) return;
  const int wasrows = rows, wascols = cols;
  const std::string ask = growrequest(std::max(rows, int{Screen::rows}), std::max(cols, int{Screen::cols}));
  writeall(ask);
  for (int waited = 0; waited < growwait && (rows < Screen::rows || cols < Screen::cols); waited += 10) {
    poll(nullptr, 0, 10);
    readsize();
  }
  if (rows == wasrows && cols == wascols) return;
  shrink = growrequest(wasrows, wascols);
  grow = ask;
}

// After a size change, at start, or when the screen may have been lost: the whole screen
// again, in the middle of the terminal, or the notice.
void CursesTerminal::Impl::sized() {
  readsize();
  termsig::setrestore(restorebytes(ti, rows - 1) + shrink);
  small = rows < Screen::rows || cols < Screen::cols;
  valid = false;
  cursor = -1;
  if (writer && !small)
    writer->place((rows - Screen::rows) / 2, (cols - Screen::cols) / 2, rows, cols);
  if (small) {
    clearall();
    const auto lines = smallnotice(rows, cols);
    std::string out;
    for (size_t r = 0; r < lines.size(); ++r) out += ti.cup(static_cast<int>(r), 0) + lines[r];
    writeall(out);
    setcursor(0);
  } else if (haslast) {
    draw(last);
  } else {
    clearall();
    valid = true;
  }
}

std::string CursesTerminal::unusable() {
  if (!isatty(STDIN_FILENO)) return "standard input is not a terminal";
  if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal";
  const char* env = std::getenv("TERM");
  const std::string name = env && *env ? env : "";
  if (name.empty()) return "no terminal type (TERM is not set)";
  // Only the description is looked at here; nothing is sent to the terminal.
  if (!loadterminfo()) return "cannot use this terminal (TERM=" + name + ")";
  const std::string why = terminfolacks(name);
  unloadterminfo();
  return why;
}

CursesTerminal::CursesTerminal(bool compat) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  chooselocale(compat);
  termsig::install();
  if (!loadterminfo()) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "vquote: cannot use this terminal (TERM=%s)\n", term ? term : "");
    std::exit(2);
  }
  m.ti = readterminfo(compat);
  m.readsize();
  termsig::setrestore(restorebytes(m.ti, m.rows - 1));
  m.askgrow();
  termsig::setrestore(restorebytes(m.ti, m.rows - 1) + m.shrink);
  termsig::hold(m.ti.smcup + m.grow);
  writeall(m.ti.start);
  // unusable() turns terminals without cursor addressing away before they get here.
  if (m.ti.cup) m.writer = std::make_unique<TermWriter>(Screen::rows, Screen::cols, m.ti.caps);
  m.setcursor(0);
  m.sized();
  m.mark = Impl::Clock::now();
}

CursesTerminal::~CursesTerminal() {
  termsig::release();
  unloadterminfo();
}

void CursesTerminal::show(const Screen& screen) {
  Impl& m = *impl_;
  m.last = screen;
  m.haslast = true;
  if (!m.small) m.draw(screen);  // a small terminal gets it when it grows
}

void CursesTerminal::beep() { writeall(impl_->ti.bellstr); }

int CursesTerminal::videomode() const { return impl_->ti.look.colour ? 3 : 7; }
