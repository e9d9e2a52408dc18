// Full-screen text viewer: line index, scrolling window, printing. Restores the screen below.
#include "platform/viewer.h"

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/celltext.h"
#include "platform/keys.h"
#include "platform/savedbox.h"

namespace {

constexpr int maxlines = 299;  // the index holds 300 starts: 299 lines and the end
constexpr int winrows = 23;    // rows 1-23
constexpr int firstcol = 2;
constexpr int lastcol = 78;
constexpr int showlen = 77;
constexpr int piecelen = 80;  // fgetl buffer: pieces of at most 79 bytes
constexpr int maxjump = 20;   // longer moves redraw instead of scrolling
constexpr int pagelines = 18;

struct Viewer {
  Console& con;
  Screen& s;
  TextFile& fp;
  unsigned fileatr;
  int32_t linefpt[maxlines + 2] = {};  // entry 0 unused; entry linecnt + 1 is the end
  int linecnt = 0;
  char buf[piecelen] = {};

  // Next line of the text, or false at its end: the end of the file, "*eof" or a '>' line.
  bool nextline() { return fp.fgetl(buf, sizeof buf) && buf[0] != '>'; }
};

void putline(Screen& s, int row, const char* line) {
  putfield(s, row, firstcol, line, lastcol + 1 - firstcol, 0, showlen);
}

// Rows first..last of the window with top line `top`, reading from the index onwards.
void showrows(Viewer& v, int top, int first, int last) {
  int line = top + first - 1;
  if (line < 1 || line > v.linecnt) return;
  v.fp.seek(v.linefpt[line]);
  for (int r = first; r <= last && line <= v.linecnt; ++r, ++line) {
    if (!v.fp.fgetl(v.buf, sizeof v.buf)) break;
    if (v.buf[0] != '\f') putline(v.s, r, v.buf);
  }
}

// Opening: draws the first screen while recording every line start up to the index's limit.
void buildindex(Viewer& v) {
  v.fp.rewind();
  int n = 0;
  for (;;) {
    v.linefpt[n + 1] = static_cast<int32_t>(v.fp.tell());
    if (n == maxlines || !v.nextline()) break;
    ++n;
    if (n > winrows) continue;
    if (v.buf[0] == '\f') {
      // The first screen blanks the page break and the character after it.
      for (int i = 0; i < 2 && v.buf[i]; ++i) v.buf[i] = ' ';
    }
    putline(v.s, n, v.buf);
  }
  v.linecnt = n;
}

void printtext(Viewer& v) {
  if (!v.con.printerready()) return;
  v.fp.rewind();
  while (v.nextline()) v.con.printer->write(v.buf);
  v.con.printdone();
}

}  // namespace

void Pager::counter(Screen& s, int top) const {
  s.disp_setattr(atr);
  s.disp_move(24, 66);
  s.disp_printf(" %3d of %d", std::min(top + winrows - 1, count), count);
}

void Pager::run(Console& con) const {
  Screen& s = con.screen();
  const int last = count - 20;
  for (int oldtop = 1;;) {
    int newtop = oldtop;
    switch (con.getkey()) {
      case Key::Esc:
      case Key::Backspace:
        return;
      case Key::Up: newtop = oldtop - 1; break;
      case Key::Down: newtop = oldtop + 1; break;
      case Key::PgUp: newtop = oldtop - pagelines; break;
      case Key::PgDn: newtop = oldtop + pagelines; break;
      case Key::Home: newtop = 1; break;
      case Key::End: newtop = last; break;
      case Key::F8:
        if (print) print();
        continue;
      default:
        continue;
    }
    // A text that fits the window does not move.
    if (count <= winrows) continue;
    newtop = std::clamp(newtop, 1, last);
    const int lines = newtop - oldtop;
    if (lines == 0) continue;
    if (std::abs(lines) > maxjump) {
      s.disp_fillbox(blank << 8 | ' ', 1, 1, winrows, lastcol);
      rows(newtop, 1, winrows);
    } else {
      s.disp_scroll(lines, 1, 1, winrows, lastcol, blank);
      if (lines > 0)
        rows(newtop, winrows + 1 - lines, winrows);
      else
        rows(newtop, 1, -lines);
    }
    counter(s, newtop);
    oldtop = newtop;
  }
}

// Free bytes between this frame and the low end of the process stack.
long stackleft() {
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  pthread_attr_t at;
  if (pthread_getattr_np(pthread_self(), &at) == 0) {
    void* addr = nullptr;
    size_t size = 0;
    int rc = pthread_attr_getstack(&at, &addr, &size);
    pthread_attr_destroy(&at);
    const auto lo = reinterpret_cast<uintptr_t>(addr);
    if (rc == 0 && here > lo && here - lo <= size) return static_cast<long>(std::min<uintptr_t>(here - lo, INT_MAX));
  }
  rlimit rl{};
  if (getrlimit(RLIMIT_STACK, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
    return static_cast<long>(std::min<rlim_t>(rl.rlim_cur, INT_MAX));
  return INT_MAX;
}

int dispfile(Console& con, TextFile& fp, int meminfo) {
  Screen& s = con.screen();
  Viewer v{con, s, fp, con.attrs.fileatr};

  SavedBox saved(s, 0, 0, 24, 79);
  const unsigned frame = revatr(v.fileatr);
  s.disp_box(0, frame, 0, 0, 24, 79);
  s.disp_setattr(frame);
  s.disp_move(24, 15);
  s.disp_puts("Arrows/PgUp/PgDn=Move    Esc=Exit   F8=Print");
  s.disp_fillbox(v.fileatr << 8 | ' ', 1, 1, 23, 78);
  s.disp_setattr(v.fileatr);

  if (meminfo) {
    char msg[64];
    std::snprintf(msg, sizeof msg, " Bytes left in stack = %ld ", stackleft());
    con.dispmsg(msg);
  }

  buildindex(v);
  Pager p;
  p.count = v.linecnt;
  p.atr = p.blank = v.fileatr;
  p.rows = [&v](int top, int first, int last) { showrows(v, top, first, last); };
  p.print = [&v] { printtext(v); };
  p.counter(s, 1);
  con.flushinput();
  p.run(con);
  return 0;
}
