// getkey, typed lines, the message strip and the print-a-line box.
#include "platform/console.h"

#include <time.h>

#include <algorithm>

#include "platform/keys.h"
#include "platform/savedbox.h"

namespace {

constexpr size_t msgwidth = 77;

void nap() {
  const timespec t{0, 5 * 1000 * 1000};
  ::nanosleep(&t, nullptr);
}

}  // namespace

int Console::rawkey() {
  int k;
  if (pending_ >= 0) {
    k = pending_;
    pending_ = -1;
    // Peeked at before a told note was seen: typed before it, so it stands.
    if (!note_.told) unnote();
    return k;
  }
  for (;;) {
    hear();
    if (!tell_.empty() && !note_.told) {
      note(tell_.front(), true);
      tell_.pop_front();
    }
    if (note_.told) {
      const std::vector<Cell> now = screen_.disp_peekbox(note_.top, note_.left, note_.bottom, note_.right);
      if (now != note_.cells) {
        // Drawn over before anyone read it: what drew there is what it covers now.
        for (size_t i = 0; i < now.size(); ++i)
          if (now[i] != note_.cells[i]) note_.under[i] = now[i];
        screen_.disp_pokebox(note_.cells, note_.top, note_.left, note_.bottom, note_.right);
      }
    }
    term_->show(screen_);
    if (note_.told && !note_.seen) {
      k = term_->readkey(0);
      if (k >= 0) return k;  // typed before the note was there: it stands
      note_.seen = true;
    }
    // A command whose wait was left is looked at now and then until it has ended.
    k = term_->readkey(outstanding() ? 100 : -1);
    if (k >= 0) break;
  }
  unnote();
  return k;
}

void Console::hear() {
  if (printer) {
    const int r = printer->result();
    if (r >= 0) tell_.push_back(r ? "Printed to " + printer->name() : "No printer or print error.");
  }
  for (size_t i = 0; i < left_.size();) {
    const int r = left_[i].cmd->step();
    if (r < 0) {
      ++i;
      continue;
    }
    tell_.push_back(r ? left_[i].good : left_[i].failed + left_[i].cmd->why());
    left_.erase(left_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool Console::outstanding() const { return (printer && printer->finishing()) || !left_.empty(); }

bool Console::escleaves() {
  for (;;) {
    const int k = pending_ >= 0 ? pending_ : term_->readkey(0);
    pending_ = -1;
    if (k < 0) return false;
    if (k == Key::Esc) return true;
    if (!dropped_) term_->beep();
    dropped_ = true;
  }
}

void Console::dropkeys() {
  while (escleaves()) {
  }
}

void Console::strip(const std::string& text, const std::string& second, int top, int bottom, int left, int right) {
  Screen& s = screen_;
  const unsigned keep = s.disp_getattr();
  const int keeprow = s.row(), keepcol = s.col();
  s.disp_setattr(attrs.msgatr);
  s.disp_fillbox(attrs.msgatr << 8 | ' ', top, left, bottom, right);
  s.disp_move(top, 3);
  s.disp_puts(text.substr(0, msgwidth));
  if (bottom > top) {
    s.disp_move(top + 1, 3);
    s.disp_puts(second.substr(0, msgwidth));
  }
  s.disp_move(keeprow, keepcol);
  s.disp_setattr(keep);
}

void Console::note(const std::string& text, bool told, int top, int bottom, int left, int right) {
  // What came of a wait that was left is not covered by lesser news.
  if (note_.told && !told) return;
  unnote();
  note_.top = top;
  note_.bottom = bottom;
  note_.left = left;
  note_.right = right;
  note_.told = told;
  note_.under = screen_.disp_peekbox(top, left, bottom, right);
  strip(text, "", top, bottom, left, right);
  note_.cells = screen_.disp_peekbox(top, left, bottom, right);
}

void Console::unnote() {
  if (note_.cells.empty()) return;
  if (screen_.disp_peekbox(note_.top, note_.left, note_.bottom, note_.right) == note_.cells)
    screen_.disp_pokebox(note_.under, note_.top, note_.left, note_.bottom, note_.right);
  note_ = Note{};
}

int Console::getkey() {
  int k = rawkey();
  // Not from inside the box: Ctrl-F1 held or pasted would stack boxes until the stack ran out.
  if (k == Key::CtrlF1 && !inprint_) printline();
  return k;
}

bool Console::keywaiting() {
  if (pending_ >= 0) return true;
  int k = term_->readkey(0);
  if (k >= 0) pending_ = k;
  return pending_ >= 0;
}

void Console::flushinput() {
  pending_ = -1;
  term_->discard();
}

std::string Console::readline(int maxlen, bool* cancelled) {
  return readline(maxlen, cancelled, LineStart{});
}

std::string Console::readline(int maxlen, bool* cancelled, const LineStart& how) {
  Screen& s = screen_;
  // The echo belongs to the console, as DOS line input did: it starts at the visible cursor
  // and leaves the display's output position where it was.
  const int row = s.cursorrow(), col = s.cursorcol();
  const int keeprow = s.row(), keepcol = s.col();
  if (maxlen < 0) maxlen = 0;
  // A line longer than the room up to column 78 scrolls within it; column 79 is a frame's.
  const int width = std::max(1, Screen::cols - 1 - col);
  // The limit is said on a message row that is not the line's own (a prompt's, for a line
  // typed on the other), inside the sides of a frame that may reach down to it.
  const int limitrow = row == 23 ? 24 : 23;
  std::string line = how.offer.substr(0, static_cast<size_t>(maxlen));
  bool offered = !line.empty();  // the offer stands untouched: a typed character replaces it
  if (cancelled) *cancelled = false;
  int shown = 0;  // cells of the row that show typed text; only these are ever written
  // A paste or a held key beyond the field rings once, not once per character: the bell
  // rings again only after the typed-ahead keys ran out or a key was taken.
  bool rang = false;
  for (;;) {
    const int len = static_cast<int>(line.size());
    const int first = len >= width ? len - width + 1 : 0;
    const int vis = len - first;
    s.disp_move(row, col);
    for (int i = 0; i < std::max(vis, shown); ++i)
      s.disp_putc(i < vis ? static_cast<unsigned char>(line[first + i]) : ' ');
    shown = vis;
    s.disp_move(row, col + vis);
    s.disp_flush();
    if (rang && !keywaiting()) rang = false;
    int k = rawkey();
    // Ctrl-F1 opens the print-a-line box here too; the line goes on as it was after it.
    if (k == Key::CtrlF1 && !inprint_) {
      const unsigned echo = s.disp_getattr();
      printline();
      s.disp_setattr(echo);
      continue;
    }
    if (k == Key::Enter) break;
    const bool fresh = offered;
    offered = false;
    if (k == Key::Backspace || k == Key::Left) {
      if (!line.empty()) line.pop_back();
    } else if (k == Key::Esc) {
      if (cancelled && (line.empty() || how.esccancels)) {
        *cancelled = true;
        line.clear();
        break;
      }
      line.clear();
    } else if (k >= 32 && k < 256 && k != 127) {
      if (fresh) line.clear();
      if (static_cast<int>(line.size()) < maxlen) {
        line += static_cast<char>(k);
        rang = false;
      } else {
        if (!rang) term_->beep();
        rang = true;
        note("At most " + std::to_string(maxlen) + " characters", false, limitrow, limitrow, 1, 78);
      }
      continue;
    }
    rang = false;
  }
  s.disp_move(keeprow, keepcol);
  return line;
}

int Console::dispmsg(const char* line1, const char* line2) {
  Screen& s = screen_;
  unsigned keep = s.attr(23, 3);
  SavedBox saved(s, 23, 0, 24, 79);
  s.disp_setattr(attrs.msgatr);
  s.disp_fillbox(attrs.msgatr << 8 | ' ', 23, 0, 24, 79);
  // Each row holds the 77 columns that follow column 3: a longer text would wrap, and on the
  // last row scroll the whole screen, which the strip must leave as it found it. A first line
  // too long for its row goes on over the second where that is its own; the prompt follows it
  // where there is room.
  const std::string prompt = "Hit any key to continue.";
  std::string first = line1 ? line1 : "", second = line2 ? line2 : prompt;
  if (!line2 && first.size() > msgwidth) {
    // At a blank that leaves the row at least half full, else at the row's end (a long path).
    size_t cut = first.rfind(' ', msgwidth);
    if (cut == std::string::npos || cut < msgwidth / 2) cut = msgwidth;
    const size_t from = first.find_first_not_of(' ', cut);
    second = from == std::string::npos ? "" : first.substr(from);
    first.resize(cut);
    if (second.size() + 2 + prompt.size() <= msgwidth) second += "  " + prompt;
  }
  if (line1) {
    s.disp_move(23, 3);
    s.disp_puts(first.substr(0, msgwidth));
  }
  s.disp_move(24, 3);
  s.disp_puts(second.substr(0, msgwidth));
  int k = getkey();
  s.disp_setattr(keep);
  return k;
}

bool Console::printerready() {
  if (hasprinter()) return true;
  dispmsg("No printer or print error.");
  return false;
}

bool Console::printdone() {
  const bool command = printer && printer->name().compare(0, 1, "|") == 0;
  bool good;
  {
    // A command may take seconds to read its printout and finish: the strip says what the
    // screen waits for meanwhile.
    SavedBox rows(screen_, 23, 0, 24, 79);
    dropped_ = false;
    if (command) {
      strip("Printing to " + printer->name() + "...", "Esc stops waiting once it has the whole printout.");
      term_->show(screen_);
    }
    // Esc leaves the wait for a command that has the whole printout and is still finishing.
    good = printer && printer->flush([this] { return escleaves(); });
    if (command && !printer->finishing()) dropkeys();
  }
  if (!good) {
    dispmsg("No printer or print error.");
    return false;
  }
  // A printer without a name (one that collects in memory) has nothing to say where it went;
  // a command still finishing says it when it has ended.
  if (printer->name().empty() || printer->finishing()) return true;
  note("Printed to " + printer->name());
  return true;
}

void Console::runcommand(const std::vector<std::string>& words, const std::string& file, const std::string& folder,
                         int boundms, const std::string& wait, const std::string& good, const std::string& failed) {
  // Each command left running holds a session until it ends, within its bound.
  constexpr size_t maxleft = 3;
  auto cmd = std::make_unique<FileCommand>();
  bool left = false;
  int r = 0;
  {
    SavedBox rows(screen_, 23, 0, 24, 79);
    strip(wait, "Esc stops waiting; what comes of it is said when it ends.");
    term_->show(screen_);
    dropped_ = false;
    while (left_.size() >= maxleft) {
      hear();
      nap();
    }
    if (cmd->start(words, file, folder, boundms)) {
      while ((r = cmd->step()) < 0) {
        if (escleaves()) {
          left = true;
          break;
        }
        nap();
      }
    }
    if (!left) dropkeys();
  }
  if (left) {
    left_.push_back(Left{std::move(cmd), good, failed});
    return;
  }
  dispmsg(r ? good : failed + cmd->why());
}

int Console::printline() {
  Screen& s = screen_;
  unsigned keep = s.attr(23, 3);
  SavedBox saved(s, 5, 0, 9, 79);
  const bool wasshown = s.cursorvisible();
  s.disp_showcursor();
  s.disp_showcursor();
  s.disp_setattr(attrs.dataatr);
  s.disp_fillbox(attrs.dataatr << 8 | ' ', 5, 0, 9, 79);
  s.disp_box(0, attrs.dataatr, 5, 0, 9, 79);
  s.disp_move(5, 32);
  s.disp_puts("PRINT INFORMATION");
  s.disp_move(6, 2);
  s.disp_puts("0....:....1....:....2....:....3....:....4....:....5....:....6....:....7");
  s.disp_move(8, 2);
  s.disp_puts("Enter prints the line.  Esc on an empty line closes the box without printing.");
  s.disp_move(7, 2);
  s.disp_flush();
  inprint_ = true;
  bool cancelled = false;
  std::string text = readline(80, &cancelled);
  if (!cancelled && printerready()) {
    printer->write(text + "\n");
    printdone();
  }
  inprint_ = false;
  s.disp_hidecursor();
  if (wasshown) s.disp_showcursor();  // a typed line's cursor stays
  flushinput();
  s.disp_setattr(keep);
  return 0;
}
