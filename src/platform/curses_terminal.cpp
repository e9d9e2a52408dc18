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

// Frames and accented letters are sent as UTF-8 only where the user's locale is UTF-8: a
// terminal set up for another character set would show each of their bytes as a letter. Any
// other locale draws as switch b does, with the terminal's own line set and plain ASCII.
bool chooselocale(bool compat) {
  std::setlocale(LC_CTYPE, "");
  return compat || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0;
}

// Where a cursor the terminal cannot hide waits while the screen has it hidden: at its
// place on the screen unless a line or a letter stands there (the top-left corner of the
// frame, at first), else on the last blank cell inside the border rows and columns.
void parking(const Screen& s, int& row, int& col) {
  row = s.cursorrow();
  col = s.cursorcol();
  if (s.cell(row, col).ch == ' ') return;
  for (int r = Screen::rows - 2; r > 0; --r)
    for (int c = Screen::cols - 2; c > 0; --c)
      if (s.cell(r, c).ch == ' ' || s.cell(r, c).ch == 0) {
        row = r;
        col = c;
        return;
      }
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
    int row = s.cursorrow(), col = s.cursorcol();
    if (!s.cursorvisible() && !ti.canhide) parking(s, row, col);
    const bool place = s.cursorvisible() || !ti.canhide;
    const std::string out = writer->frame(cells, row, col, place);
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
// (urxvt takes it, xterm only with its window operations allowed); one that does, shrinks back
// on the way out unless its size has been changed by hand since. The answer is a resize,
// waited for briefly: a terminal that ignores the request shows the notice after it.
void CursesTerminal::Impl::askgrow() {
  if (rows >= Screen::rows && cols >= Screen::cols) return;
  wasrows = rows;
  wascols = cols;
  const std::string ask = growrequest(std::max(rows, int{Screen::rows}), std::max(cols, int{Screen::cols}));
  writeall(ask);
  for (int waited = 0; waited < growwait && (rows < Screen::rows || cols < Screen::cols); waited += 10) {
    poll(nullptr, 0, 10);
    readsize();
  }
  if (rows == wasrows && cols == wascols) return;
  shrink = growrequest(wasrows, wascols);
  grow = ask;
  grownrows = rows;
  growncols = cols;
}

// After a size change, at start, or when the screen may have been lost: the whole screen
// again, in the middle of the terminal, or the notice.
void CursesTerminal::Impl::sized() {
  // A size the user gave the terminal by hand is theirs: only the one the program asked for
  // is taken back on the way out.
  readsize();
  // (Its size of before is no such change: it comes back at a stop, and the request grows it
  // again after.)
  const bool mine = (rows == grownrows && cols == growncols) || (rows == wasrows && cols == wascols);
  if (!grow.empty() && !mine) {
    shrink.clear();
    grow.clear();
    termsig::setresume(ti.smcup + ti.keysin);
  }
  termsig::setrestore(restorebytes(ti) + shrink);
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
  const bool linesonly = chooselocale(compat);
  termsig::install();
  if (!loadterminfo()) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "vquote: cannot use this terminal (TERM=%s)\n", term ? term : "");
    std::exit(2);
  }
  m.ti = readterminfo(linesonly);
  m.dec.describe(m.ti.keys);
  m.readsize();
  termsig::setrestore(restorebytes(m.ti));
  m.askgrow();
  termsig::setrestore(restorebytes(m.ti) + m.shrink);
  termsig::hold(m.ti.smcup + m.ti.keysin + m.grow);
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
