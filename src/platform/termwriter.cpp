// Frame differ for a character terminal: keeps what the terminal shows and sends the least it
// can find to change it.
#include "platform/termwriter.h"

#include <algorithm>
#include <utility>

namespace {

// Matches no cell a screen can hold: what the terminal shows there is not known.
constexpr TermCell unknown{static_cast<char32_t>(0xFFFFFFFF), 0, 0, 0};

constexpr uint8_t penflags = TermBold | TermBlink | TermReverse | TermUnderline;

// Relative moves by repeating a one-step string beyond this many steps cost more than the
// parametrised form on every terminal we know; fewer are worth a look.
constexpr int maxrepeat = 4;

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

void utf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Parameters of an ECMA-48 "select graphic rendition" string (ESC [ digits and ; m), or false.
bool sgrparams(const std::string& s, size_t from, std::string& params) {
  if (s.size() < from + 3 || s[from] != '\x1b' || s[from + 1] != '[' || s.back() != 'm') return false;
  for (size_t i = from + 2; i + 1 < s.size(); ++i)
    if (!((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) return false;
  params = s.substr(from + 2, s.size() - from - 3);
  if (params.empty()) params = "0";
  return true;
}

// Appends an attribute string, joined to the one sent just before when both only select
// renditions: one sequence instead of two, as the standard allows.
void addsgr(std::string& out, size_t start, const std::string& piece) {
  std::string mine, theirs;
  const size_t last = out.rfind('\x1b');
  if (last != std::string::npos && last >= start && sgrparams(piece, 0, mine) &&
      sgrparams(out, last, theirs)) {
    out.resize(last);
    out += "\x1b[" + theirs + ";" + mine + "m";
  } else {
    out += piece;
  }
}

// Ways to go n steps with a one-step string and a parametrised one.
void steps(int n, const std::string& one, const TermCaps::Str1& many, std::vector<std::string>& ways) {
  if (!one.empty() && n <= maxrepeat) ways.push_back(repeat(one, n));
  if (many) ways.push_back(many(n));
}

}  // namespace

TermWriter::TermWriter(int rows, int cols, TermCaps caps)
    : rows_(rows), cols_(cols), termrows_(rows), termcols_(cols), caps_(std::move(caps)) {
  forget();
}

void TermWriter::place(int top, int left, int termrows, int termcols) {
  top_ = std::max(top, 0);
  left_ = std::max(left, 0);
  termrows_ = std::max(termrows, top_ + rows_);
  termcols_ = std::max(termcols, left_ + cols_);
  forget();
}

void TermWriter::forget() {
  st_.shown.assign(static_cast<size_t>(rows_ * cols_), unknown);
  st_.row = st_.col = -1;
  st_.penknown = false;
  st_.acs = -1;
}

std::string TermWriter::normal() {
  std::string out = caps_.sgr0;
  if (st_.acs != 0 && !caps_.rmacs.empty() && caps_.sgr0.find(caps_.rmacs) == std::string::npos)
    out += caps_.rmacs;
  if (caps_.colour) out += caps_.setaf(7) + caps_.setab(0);
  st_.row = st_.col = -1;
  st_.penknown = false;
  st_.acs = -1;
  return out;
}

std::string TermWriter::frame(const std::vector<TermCell>& cells, int crow, int ccol,
                              bool cursorvisible) {
  if (cells.size() != st_.shown.size()) return {};
  State st = st_;
  std::string out;
  draw(st, cells, out);
  // Moving rows costs a few control strings; it pays only where it beats writing the cells.
  State moved = st_;
  std::string viascroll;
  if (out.size() > 0 && shiftrows(moved, cells, viascroll)) {
    draw(moved, cells, viascroll);
    if (viascroll.size() < out.size()) {
      out.swap(viascroll);
      st = std::move(moved);
    }
  }
  if (cursorvisible && crow >= 0 && crow < rows_ && ccol >= 0 && ccol < cols_)
    moveto(st, crow, ccol, out);
  st_ = std::move(st);
  return out;
}

void TermWriter::draw(State& st, const std::vector<TermCell>& cells, std::string& out) const {
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) {
      const size_t i = static_cast<size_t>(r * cols_ + c);
      if (st.shown[i] == cells[i]) continue;
      if (r == rows_ - 1 && c == cols_ - 1 && !caps_.lastcell && atcorner()) continue;  // it would scroll
      if (const int n = erasable(st, cells, r, c, out)) {
        c += n - 1;
        continue;
      }
      moveto(st, r, c, out);
      put(st, cells[i], out);
      st.shown[i] = cells[i];
    }
}

// A run of plain blanks from (r, c) cleared by an erase where that is shorter than writing
// them (a move on is likely to follow); returns the cells it covered, 0 when not worth it.
int TermWriter::erasable(State& st, const std::vector<TermCell>& cells, int r, int c,
                         std::string& out) const {
  const size_t i = static_cast<size_t>(r * cols_ + c);
  const TermCell blank = cells[i];
  if (blank.ch != U' ' || blank.flags != 0 || (caps_.colour && !caps_.bce)) return 0;
  int n = 1;
  while (c + n < cols_ && cells[i + static_cast<size_t>(n)] == blank) ++n;
  // The last cell is left to draw(): on some terminals writing it scrolls.
  if (r == rows_ - 1 && c + n == cols_ && !caps_.lastcell && atcorner()) --n;
  std::string erase;
  if (c + n == cols_ && left_ + cols_ == termcols_ && !caps_.el.empty())
    erase = caps_.el;
  else if (caps_.ech)
    erase = caps_.ech(n);
  if (erase.empty() || erase.size() + 3 >= static_cast<size_t>(n)) return 0;
  moveto(st, r, c, out);
  setpen(st, blank, out);
  out += erase;
  std::fill(st.shown.begin() + static_cast<long>(i), st.shown.begin() + static_cast<long>(i) + n, blank);
  return n;
}

void TermWriter::moveto(State& st, int r, int c, std::string& out) const {
  if (st.row == r && st.col == c) return;
  std::string best = caps_.cup(r + top_, c + left_);
  if (st.row >= 0 && st.col >= 0) {
    // Writing the unchanged cells in between again may be shorter than any move.
    if (st.row == r && st.col < c && c - st.col <= 8) {
      std::string gap;
      State probe = st;
      bool same = true;
      for (int x = st.col; x < c && same; ++x) {
        const TermCell& cell = st.shown[static_cast<size_t>(r * cols_ + x)];
        same = cell != unknown && probe.penknown &&
               (cell.flags & penflags) == (probe.pen.flags & penflags) &&
               (!caps_.colour || (cell.fg == probe.pen.fg && cell.bg == probe.pen.bg)) &&
               probe.acs == ((cell.flags & TermAcs) ? 1 : 0);
        if (same) put(probe, cell, gap);
      }
      if (same && gap.size() < best.size()) best = gap;
    }
    std::vector<std::string> down, across;
    const int dr = r - st.row, dc = c - st.col;
    if (dr == 0) down.emplace_back();
    if (dr != 0 && caps_.vpa) down.push_back(caps_.vpa(r + top_));
    if (dr > 0) steps(dr, caps_.cud1, caps_.cud, down);
    if (dr < 0) steps(-dr, caps_.cuu1, caps_.cuu, down);
    if (dc == 0) across.emplace_back();
    if (dc != 0 && caps_.hpa) across.push_back(caps_.hpa(c + left_));
    if (dc > 0) steps(dc, caps_.cuf1, caps_.cuf, across);
    if (dc < 0) steps(-dc, caps_.cub1, caps_.cub, across);
    if (!caps_.cr.empty() && dc != 0) {
      std::vector<std::string> fromleft;
      if (c + left_ == 0) fromleft.emplace_back();
      else steps(c + left_, caps_.cuf1, caps_.cuf, fromleft);
      for (auto& f : fromleft) across.push_back(caps_.cr + f);
    }
    for (auto& v : down)
      for (auto& h : across)
        if (v.size() + h.size() < best.size()) best = v + h;
  }
  out += best;
  st.row = r;
  st.col = c;
}

void TermWriter::setpen(State& st, const TermCell& want, std::string& out) const {
  const uint8_t wantflags = want.flags & penflags;
  const bool colours = caps_.colour;
  if (st.penknown && (st.pen.flags & penflags) == wantflags &&
      (!colours || (st.pen.fg == want.fg && st.pen.bg == want.bg)))
    return;
  // Attributes turn off only all together.
  const bool reset = !st.penknown || (st.pen.flags & penflags & ~wantflags) != 0;
  uint8_t have = st.pen.flags & penflags;
  const size_t start = out.size();
  if (reset) {
    out += caps_.sgr0;
    have = 0;
    if (st.acs != 0 && !caps_.rmacs.empty())
      st.acs = caps_.sgr0.find(caps_.rmacs) != std::string::npos ? 0 : -1;
  }
  const std::pair<uint8_t, const std::string*> on[] = {
      {TermBold, &caps_.bold}, {TermBlink, &caps_.blink}, {TermReverse, &caps_.rev}, {TermUnderline, &caps_.smul}};
  for (auto& [flag, cap] : on)
    if ((wantflags & flag) && !(have & flag)) addsgr(out, start, *cap);
  if (colours) {
    if (reset || st.pen.fg != want.fg) addsgr(out, start, caps_.setaf(want.fg));
    if (reset || st.pen.bg != want.bg) addsgr(out, start, caps_.setab(want.bg));
  }
  st.pen = want;
  st.pen.flags = wantflags;
  st.penknown = true;
}

void TermWriter::put(State& st, const TermCell& cell, std::string& out) const {
  setpen(st, cell, out);
  const bool acs = (cell.flags & TermAcs) && !caps_.smacs.empty();
  if (acs && st.acs != 1) {
    out += caps_.smacs;
    st.acs = 1;
  } else if (!acs && st.acs != 0) {
    out += caps_.rmacs;
    st.acs = 0;
  }
  char32_t ch = cell.ch;
  // never a control, nor what is no character at all; the line-drawing set is bytes
  if (ch < 0x20 || ch == 0x7F || (!acs && ch >= 0x80 && ch < 0xA0) || ch > (acs ? 0xFF : 0x10FFFF) ||
      (ch >= 0xD800 && ch < 0xE000))
    ch = U' ';
  if (acs)
    out += static_cast<char>(ch);
  else if (caps_.utf8)
    utf8(ch, out);
  else
    out += ch < 0x80 ? static_cast<char>(ch) : '?';
  if (++st.col >= cols_) st.row = st.col = -1;  // at the margin terminals differ
}

bool TermWriter::rowequal(const std::vector<TermCell>& a, int ra, const std::vector<TermCell>& b,
                          int rb) const {
  for (int c = 0; c < cols_; ++c)
    if (a[static_cast<size_t>(ra * cols_ + c)] != b[static_cast<size_t>(rb * cols_ + c)])
      return false;
  return true;
}

// The shift of whole rows that saves the most rewritten rows, done on the terminal and in
// st.shown; false when none helps.
bool TermWriter::shiftrows(State& st, const std::vector<TermCell>& cells, std::string& out) const {
  if (!caps_.csr || caps_.ind.empty() || caps_.ri.empty()) return false;
  int bestgain = 0, bestk = 0, besta = 0, bestb = 0;
  for (int k = 1 - rows_; k < rows_; ++k) {
    if (k == 0) continue;
    int gain = 0, start = -1;
    for (int i = 0; i <= rows_; ++i) {
      const bool match = i < rows_ && i + k >= 0 && i + k < rows_ && rowequal(cells, i, st.shown, i + k);
      if (match) {
        if (start < 0) start = i, gain = 0;
        if (!rowequal(cells, i, st.shown, i)) ++gain;
      } else if (start >= 0) {
        if (gain > bestgain) bestgain = gain, bestk = k, besta = start, bestb = i - 1;
        start = -1;
      }
    }
  }
  if (bestgain == 0) return false;
  const int n = bestk > 0 ? bestk : -bestk;
  const int top = bestk > 0 ? besta : besta - n;
  const int bottom = bestk > 0 ? bestb + n : bestb;
  // The scroll region spans the terminal's width; outside the frame it holds only blanks.
  const bool whole = top + top_ == 0 && bottom + top_ == termrows_ - 1;
  if (!whole) {
    out += caps_.csr(top + top_, bottom + top_);
    st.row = st.col = -1;
  }
  if (bestk > 0) {
    moveto(st, bottom, 0, out);
    out += repeat(caps_.ind, n);
  } else {
    moveto(st, top, 0, out);
    out += repeat(caps_.ri, n);
  }
  if (!whole) {
    out += caps_.csr(0, termrows_ - 1);
    st.row = st.col = -1;
  }
  // The rows in the region move; the ones scrolled in are blank in colours we do not know.
  auto row = [&](int r) { return st.shown.begin() + r * cols_; };
  if (bestk > 0) {
    for (int r = top; r <= bottom - n; ++r) std::copy(row(r + n), row(r + n + 1), row(r));
    for (int r = bottom - n + 1; r <= bottom; ++r) std::fill(row(r), row(r + 1), unknown);
  } else {
    for (int r = bottom; r >= top + n; --r) std::copy(row(r - n), row(r - n + 1), row(r));
    for (int r = top; r < top + n; ++r) std::fill(row(r), row(r + 1), unknown);
  }
  return true;
}
