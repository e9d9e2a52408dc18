// A pricing session on a headless console with one price block loaded, for the option screen
// and summary tests: open a style, press keys one at a time, read rows back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../platform/picture.h"
#include "blocktext.h"
#include "catalogue/ids.h"
#include "rules/rules.h"
#include "screens/optionscreen.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace optrig {

struct Rig {
  Headless con;
  Config cfg;
  Switches sw;
  QuoteMemory mem;
  Quote q{con, cfg, sw, mem};
  OptScreen st;
  std::vector<int> reqscreens;       // entries whose requirement screen the engine opened
  std::vector<std::string> reqtext;  // the requirement error box's message, each time

  explicit Rig(const std::string& block, const std::string& univ = {}) {
    con.attrs = chooseattrs(3);  // the colour scheme: every role differs from the others
    loadtext(*q.ps, block, univ);
  }

  bigbuf& b() { return q.b(); }
  int find(const char* id) {
    char want[8];
    bldid(id, want);
    const int x = findopt(b(), want, 1);
    EXPECT_GE(x, 0) << id;
    return x;
  }
  const option& opt(const char* id) { return b().options[find(id)]; }

  // The style chosen on the style screen, then the option screen up to its first key. The
  // requirement screen is recorded instead of shown: it has its own tests.
  void open(const char* style) {
    const int x = find(style);
    choosestyle(b(), x);
    openoptions(q, x);
    q.ui.dispoptreq = [this](int e) {
      reqscreens.push_back(e);
      reqtext.push_back(con.screen().text(4, 20, 50));
    };
    startopt(q, st);
  }
  Rig& key(int k) {
    EXPECT_EQ(optkey(q, st, k), 1) << k;
    return *this;
  }
  Rig& keys(std::initializer_list<int> ks) {
    for (int k : ks) key(k);
    return *this;
  }
  // Down until the entry with this id is highlighted (at most a list's length of presses).
  Rig& to(const char* id) {
    const int x = find(id);
    for (int n = 0; n < maxopt && st.entry < x; ++n) key(Key::Down);
    EXPECT_EQ(st.entry, x) << id;
    return *this;
  }

  const Screen& screen() const { return con.screen(); }
  std::string row(int r) const { return screen().rowtext(r); }
  std::string text(int r, int c, int len) const { return screen().text(r, c, len); }
  // The same as glyphs, frames in their line characters.
  std::string pic(int r, int c, int len) const { return picture(screen(), r, c, len); }
  std::string picrow(int r) const { return pic(r, 0, Screen::cols); }
  unsigned attr(int r, int c) const { return screen().attr(r, c); }
  // The summary's figures on one row, columns 60 to 75.
  std::string figs(int r) const { return text(r, 60, 16); }
  // The list line at a row, columns 1 to 78.
  std::string line(int r) const { return text(r, 1, 78); }
  // The row the highlight is on, found from the attributes: -1 when no row is reversed.
  int hlrow() const {
    const Attrs& a = con.attrs;
    for (int r = 10; r <= 23; ++r) {
      const unsigned at = attr(r, 2);
      if (at == revatr(a.optselatr) || at == revatr(a.optincatr)) return r;
    }
    return -1;
  }
};

}  // namespace optrig
