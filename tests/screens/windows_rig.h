// A pricing session on a small catalogue for the pop-up window tests: scripted keys, every
// picture shown at a key wait kept in order, and the record's state as text.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "blocktext.h"
#include "rules/enginescript.h"
#include "screens/session.h"
#include "platform/headless.h"

namespace rig {

// Scripted keys; keeps the screen as shown at each key wait.
struct Film : Terminal {
  std::deque<int> keys;
  std::vector<Screen> frames;
  void show(const Screen& s) override { frames.push_back(s); }
  int readkey(int timeout_ms) override {
    if (keys.empty()) {
      if (timeout_ms >= 0) return -1;
      throw KeysExhausted();
    }
    int k = keys.front();
    keys.pop_front();
    return k;
  }
  void discard() override {}
};

struct Session {
  Film film;
  Console con{film};
  Config cfg;
  Switches sw;
  QuoteMemory mem;
  Quote q{con, cfg, sw, mem};

  // Colour scheme: the data attribute and its reversal differ.
  Session() { con.attrs = chooseattrs(3); }

  // The block in the working record, style X1 chosen and the option screen's changes played.
  void start(const std::string& block, const std::vector<std::string>& acts = {},
             const std::string& univ = {}) {
    loadtext(*q.ps, block, univ);
    const int sty = findid(q.b(), "X1", 0, stylecount(q.b()));
    ASSERT_GE(sty, 0);
    std::vector<Action> as;
    for (const std::string& t : acts) {
      Action a;
      ASSERT_EQ(parseaction(q.b(), sty, t, a), "") << t;
      as.push_back(a);
    }
    SilentUI quiet;
    playsession(q.b(), quiet, sty, as);
  }
  int at(const char* id) {
    const int x = findid(q.b(), id, 0, entrycount(q.b()));
    EXPECT_GE(x, 0) << id;
    return x;
  }
  void keys(std::initializer_list<int> ks) {
    for (int k : ks) film.keys.push_back(k);
  }
  // Something under every cell, so that a window that does not put it back shows.
  void paint() {
    Screen& s = con.screen();
    for (int r = 0; r < Screen::rows; ++r)
      for (int c = 0; c < Screen::cols; ++c) {
        s.disp_setattr(0x1E + (r % 3));
        s.disp_move(r, c);
        s.disp_putc('a' + (r + c) % 26);
      }
    s.disp_move(3, 4);
    s.disp_setattr(0x4F);
  }
  // Every entry's figures and the totals.
  std::string state() {
    const bigbuf& b = q.b();
    std::string out = totalline(b);
    for (int x = 0; x < entrycount(b); ++x) {
      const option& o = b.options[x];
      std::string line = entryline(b, x);
      line.pop_back();
      out += line + " " + std::to_string(o.cost) + " " + std::to_string(o.list) + " " +
             o.aprox + " " + std::to_string(o.costper) + "\n";
    }
    return out;
  }
};

// Cells of rows top..bottom from col, len wide, with their trailing blanks dropped.
inline std::vector<std::string> rows(const Screen& s, int top, int bottom, int col, int len) {
  std::vector<std::string> out;
  for (int r = top; r <= bottom; ++r) {
    std::string t = s.text(r, col, len);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    out.push_back(t);
  }
  return out;
}

// The same cells everywhere.
inline bool same(const Screen& a, const Screen& b) {
  for (int r = 0; r < Screen::rows; ++r)
    for (int c = 0; c < Screen::cols; ++c)
      if (!(a.cell(r, c) == b.cell(r, c))) return false;
  return true;
}

}  // namespace rig
