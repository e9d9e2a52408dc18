// The ten-line help window, black on light grey, paging through a plain text file from its
// start. The cells under it come back when it closes.
#include "screens/helpviewer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/celltext.h"
#include "platform/keys.h"
#include "platform/savedbox.h"
#include "platform/textfile.h"

namespace {

constexpr int maxpage = 50;
constexpr int textrow = 13, rowsperpage = 10;
constexpr int textcol = 12;
constexpr int piecelen = 56;  // 55 characters of a file line per screen line
constexpr unsigned boxatr = 0x70;

// One screen line: at most 55 characters of a file line. A line of exactly 55 characters
// takes its line end with it, or it would leave an empty screen line behind it.
bool readpiece(TextFile& f, char* buf) {
  if (!f.fgetl(buf, piecelen)) return false;
  const size_t len = std::strlen(buf);
  if (len == piecelen - 1 && buf[len - 1] != '\n') {
    const long at = f.tell();
    char nl[2];
    if (!f.fgetl(nl, sizeof nl) || nl[0] != '\n') f.seek(at);
  }
  return true;
}

// The text at its column, never past its 55 cells; tab stops count from the column.
void putpiece(Screen& s, int row, const char* t) { putfield(s, row, textcol, t, piecelen - 1, textcol); }

struct Pages {
  TextFile& f;
  Screen& s;
  int32_t start[maxpage] = {};
  int page = 0, lastpage = maxpage - 1;

  void show() {
    static const char blanks[] = "                                                        ";  // 56
    for (int r = 0; r < rowsperpage; ++r) {
      s.disp_move(textrow + r, textcol);
      s.disp_puts(blanks);
    }
    f.seek(start[page]);
    char buf[piecelen];
    int r = 0;
    while (r < rowsperpage && readpiece(f, buf)) putpiece(s, textrow + r++, buf);
    if (r < rowsperpage)
      lastpage = page;
    else if (page + 1 < maxpage)
      start[page + 1] = static_cast<int32_t>(f.tell());
  }
};

// The window's frame, blank inside; the caller's SavedBox gives the cells under it back.
void helpframe(Screen& s) {
  s.disp_setattr(boxatr);
  s.disp_box(0, boxatr, 12, 10, 23, 70);
  s.disp_fillbox(boxatr << 8 | ' ', 13, 11, 22, 69);
  s.disp_move(23, 24);
  s.disp_puts("Home/PgDn/PgUp=scroll  Esc=exit");
}

// The keys of the window until Esc or Backspace; show draws the page.
void pageloop(Console& con, Screen& s, int& page, const int& lastpage, const std::function<void()>& show) {
  for (bool open = true; open;) {
    s.disp_setattr(boxatr);
    show();
    switch (con.getkey()) {
      case Key::PgDn:
        if (page < lastpage) ++page;
        break;
      case Key::PgUp:
        if (page > 0) --page;
        break;
      case Key::Home:
        page = 0;
        break;
      case Key::Esc:
      case Key::Backspace:
        open = false;
        break;
      default:
        break;
    }
  }
}

}  // namespace

void opthelp(Quote& q, int keyid) {
  Screen& s = q.con.screen();
  {
    SavedBox box(s, 12, 10, 23, 70);
    helpframe(s);
    TextFile f;
    if (!f.open(keyid == Key::F10 ? q.cfg.p900save : q.cfg.helpfile)) {
      q.con.dispmsg(" No file or error opening file.");
    } else {
      Pages p{f, s};
      pageloop(q.con, s, p.page, p.lastpage, [&] { p.show(); });
    }
  }
  s.disp_setattr(7);
}

void texthelp(Console& con, const std::vector<std::string>& lines) {
  Screen& s = con.screen();
  {
    SavedBox box(s, 12, 10, 23, 70);
    helpframe(s);
    int page = 0;
    const int lastpage = std::max(0, static_cast<int>(lines.size()) - 1) / rowsperpage;
    pageloop(con, s, page, lastpage, [&] {
      for (int r = 0; r < rowsperpage; ++r) {
        s.disp_move(textrow + r, textcol);
        s.disp_puts(std::string(piecelen, ' '));
        const size_t at = static_cast<size_t>(page * rowsperpage + r);
        if (at < lines.size()) putpiece(s, textrow + r, lines[at].c_str());
      }
    });
  }
  s.disp_setattr(7);
}
