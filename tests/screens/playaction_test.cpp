// The option screen's keys and playaction, which saved quotes and the checker use, are one path:
// every kind of action played both ways on the same catalogue leaves the same tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "optrig.h"
#include "catalogue/codes.h"
#include "rules/enginescript.h"

namespace {

const std::string block =
    ">s400;\n>S\nX1;O;17500;20000;Coupe\n>O\n"
    "PKG;O;900;1000;Sport package\n PKG;s;MIRR\n PKG;$;MIRR;0;0\n PKG;e;STD\n"
    "MIRR;O;100;120;Power mirrors\nSTD;O;50;60;Steel wheels\nAC;O;700;800;Air conditioning\n"
    "TOW;O;260;305;Towing package\n TOW;N;AC\nD1;d;450;500;East\n";

struct Step {
  char kind;
  const char* id;
  int32_t price = 0;
};

std::string tables(const bigbuf& b) {
  std::string s;
  for (int x = 0; x < entrycount(b); ++x) s += entryline(b, x);
  return s + totalline(b);
}

TEST(PlayAction, EveryKindByItsKeyAndByPlayactionLeavesTheSameTables) {
  const std::vector<Step> steps = {
      {actkind::add, "MIRR"},
      {actkind::add, "PKG"},
      // Not straight after its add, which would cancel out of the choices.
      {actkind::enter, "AC"},
      {actkind::remove, "PKG"},
      {actkind::add, "TOW"},
      {actkind::enter, "AC"},
      {actkind::exclude, "STD"},
      {actkind::include, "AC"},
      {actkind::select, "TOW"},
      {actkind::price, "MIRR", 1500},
      {actkind::add, "D1"},
      {actkind::remove, "MIRR"},
  };
  optrig::Rig keys(block), played(block);
  keys.open("X1");
  played.open("X1");
  std::string seen;
  for (const Step& st : steps) {
    SCOPED_TRACE(std::string(1, st.kind) + st.id);
    seen += st.kind;
    keys.to(st.id);
    switch (st.kind) {
      case actkind::add: keys.key(Key::Plus); break;
      case actkind::remove: keys.key(Key::Minus); break;
      case actkind::enter: keys.key(Key::Enter); break;
      case actkind::exclude: keys.key(Key::AltE); break;
      case actkind::include: keys.key(Key::AltI); break;
      case actkind::select: keys.key(Key::AltS); break;
      case actkind::price:
        keys.con.type(std::to_string(st.price) + "\r\r");
        keys.key(Key::AltP);
        break;
    }
    EXPECT_EQ(keys.con.keysleft(), 0u);
    // Walk back to the top, so that the next step's search for its entry starts there.
    keys.key(Key::Home);
    while (keys.st.entry > keys.st.firstentry) keys.key(Key::Up);
    Action a;
    ASSERT_EQ(parseaction(played.b(), played.find("X1"), std::string(1, st.kind) + (st.kind == actkind::add || st.kind == actkind::remove || st.kind == actkind::enter ? "" : ":") + st.id + (st.kind == actkind::price ? "=" + std::to_string(st.price) : ""),
                          a),
              "");
    playaction(played.b(), played.q.ui, a);
    EXPECT_EQ(tables(keys.b()), tables(played.b()));
  }
  // Every kind was played, and the screen kept each as the quote's choice (Enter as the add or
  // remove it was).
  for (char k : std::string("+-=eisp")) EXPECT_NE(seen.find(k), std::string::npos) << k;
  ASSERT_EQ(keys.q.choices.size(), steps.size());
  EXPECT_EQ(keys.q.choices[2].kind, actkind::add);
  EXPECT_EQ(keys.q.choices[5].kind, actkind::remove);
  for (size_t k = 0; k < steps.size(); ++k)
    if (steps[k].kind != actkind::enter) {
      EXPECT_EQ(keys.q.choices[k].kind, steps[k].kind);
    }
}

}  // namespace
