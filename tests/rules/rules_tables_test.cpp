// The rules engine on records built in code: malformed tables, the typed-price arithmetic and
// the conditional price tests.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "rules/rules.h"
#include "../catalogue/record_rig.h"

namespace {

struct Recorder : EngineUI {
  std::vector<std::string> said;
  void message(const char* text) override { said.push_back(text); }
  void reqerror(const char* text, int entry) override {
    said.push_back(std::to_string(entry) + ": " + text);
  }
};

using rig::Record;

// "Which entries bring this one", as the package-only clean-up, the option screen's message and
// "?" all read it: an available option with an "i", "s" or "o" relation to it.
TEST(RulesBrings, AnAvailableOptionWithAnIncludeSelectOrOffer) {
  Record rec;
  rec.add("X1", 'S', 0, 0, true);
  const int target = rec.add("T", 'p', 0, 0);
  const struct {
    char stat, rel;
    bool brings;
  } cases[] = {{'O', 'i', true}, {'S', 's', true}, {'O', 'o', true}, {'e', 'i', true}, {'O', 'e', false}, {'O', 'N', false}, {'E', 'i', false}, {'O', 'u', false}};
  std::vector<int> owners;
  for (const auto& c : cases) {
    owners.push_back(rec.add("B", c.stat, 1, 2));
    rec.rel(owners.back(), c.rel, target);
  }
  // The style's own relation brings nothing: only options do.
  rec.rel(0, 'i', target);
  bigbuf& b = rec.done();
  std::vector<int> want;
  for (size_t k = 0; k < owners.size(); ++k) {
    EXPECT_EQ(brings(b, owners[k], target), cases[k].brings) << cases[k].stat << cases[k].rel;
    EXPECT_EQ(bringrel(b, owners[k], target) != nullptr, cases[k].stat == 'E' ? true : cases[k].brings);
    if (cases[k].brings) want.push_back(owners[k]);
  }
  EXPECT_EQ(bringers(b, target), want);
  EXPECT_FALSE(brings(b, 0, target));
  // With no available option left to bring it, the clean-up takes it off for this style.
  for (int y : want) b.options[y].stat = 'E';
  delpkgopt(b);
  EXPECT_EQ(b.options[target].stat, 'E');
}

TEST(RulesTyped, InvoiceFromTypedListPrice) {
  struct Row {
    int32_t list;
    int costper;
    int32_t cost;
  } rows[] = {
      {5000, 90, 4500},   // whole percent
      {5000, 905, 4525},  // tenths of a percent
      {5000, 100, 5000},  // both prices were 0
      {5000, 110, 5500},  // an invoice above list is still a whole percent
      {5000, 200, 10000},
      {5000, 201, 1005},            // above 200 counts as tenths
      {0, 875, 0},                  // not a number typed
      {-500, 90, -449},             // divisions truncate toward zero
      {999999999, 875, 874999999},  // nine digits in tenths do not wrap
  };
  for (const Row& r : rows)
    EXPECT_EQ(typedcost(r.list, r.costper), r.cost) << r.list << " at " << r.costper;
}

TEST(RulesTyped, OptionPriceIsHandSetStylePriceIsBase) {
  Record rec;
  int sty = rec.add("X1", 'E', 17500, 20000, true);
  int ac = rec.add("AC", 'O', 783, 900);
  int cd = rec.add("CD", 'O', 300, 0);
  bigbuf& b = rec.done();
  b.options[sty].costper = 875;
  b.options[ac].costper = 87;
  b.options[cd].costper = -1;

  EXPECT_EQ(settyped(b, Typed::option, ac, 1000), 0);
  EXPECT_EQ(b.options[ac].dislist, 1000);
  EXPECT_EQ(b.options[ac].discost, 870);
  EXPECT_EQ(b.options[ac].aprox, '*');
  EXPECT_EQ(b.options[ac].refline, 999);
  EXPECT_EQ(b.options[ac].list, 900);  // base price untouched

  // No ratio is known for an option without a list price: its invoice price stays.
  settyped(b, Typed::option, cd, 500);
  EXPECT_EQ(b.options[cd].discost, 300);
  EXPECT_EQ(b.options[cd].dislist, 500);

  EXPECT_EQ(settyped(b, Typed::style, sty, 30000), 0);
  EXPECT_EQ(b.options[sty].list, 30000);
  EXPECT_EQ(b.options[sty].cost, 26250);
  EXPECT_EQ(b.options[sty].aprox, '*');

  EXPECT_EQ(settyped(b, Typed::style, ac, 1), 1);  // an option is not a style
  EXPECT_EQ(settyped(b, Typed::option, sty, 1), 1);
}

TEST(RulesPrices, ConditionalPriceByFilledSlots) {
  // Option T carries one price change; A is included, B offered, the style chosen.
  struct Row {
    char type;
    int r0, r1, r2;  // -1 for an empty slot, else 0 style, 1 A, 2 B
    bool applies;
    int refline;
  } rows[] = {
      {'&', -1, -1, -1, true, 0},  // no condition at all
      {'|', -1, -1, -1, false, 0},
      {'&', 1, -1, -1, true, 2},
      {'&', 1, 2, -1, false, 0},
      {'|', 2, 1, -1, true, 2},
      {'|', 2, -1, -1, false, 0},
      {'&', 0, -1, -1, true, 0},  // met by the style alone: refline stays
      {'|', 0, 1, -1, true, 2},   // the first condition that holds and is an option
      {'x', 1, -1, 2, false, 0},  // any other type is "&"
  };
  for (const Row& r : rows) {
    Record rec;
    int sty = rec.add("X1", 'S', 100, 200, true);
    rec.add("A", 'i', 0, 0);
    rec.add("B", 'O', 0, 0);
    int t = rec.add("T", 'O', 10, 20);
    auto slot = [](int v) { return static_cast<uint8_t>(v < 0 ? noentry : v); };
    rec.pch(t, {r.type, slot(r.r0), 70, 80, slot(r.r1), slot(r.r2)});
    bigbuf& b = rec.done();
    b.selstyxr = static_cast<int16_t>(sty);
    modprice(b, t);
    SCOPED_TRACE(std::string(1, r.type) + " " + std::to_string(r.r0) + " " +
                 std::to_string(r.r1) + " " + std::to_string(r.r2));
    EXPECT_EQ(b.options[t].discost, r.applies ? 70 : 10);
    EXPECT_EQ(b.options[t].dislist, r.applies ? 80 : 20);
    EXPECT_EQ(b.options[t].refline, r.refline);
  }
}

TEST(RulesPrices, InclchkReadsOnlyTheTable) {
  Record rec;
  rec.add("X1", 'S', 0, 0, true);
  rec.add("A", 'I', 0, 0);
  bigbuf& b = rec.done();
  b.options[150].stat = 'I';  // beyond optcnt: not an entry of this model
  EXPECT_EQ(inclchk(b, noentry), -1);
  EXPECT_EQ(inclchk(b, 1), 1);
  EXPECT_EQ(inclchk(b, 150), 0);
  b.optcnt = 151;
  EXPECT_EQ(inclchk(b, 150), 1);
}

// Whatever the bytes of a record, no operation reads or writes outside its tables.
TEST(RulesTables, GarbageRecordsNeverLeaveTheTables) {
  std::mt19937 gen(1234);
  std::uniform_int_distribution<int> byte(0, 255);
  const char stats[] = "OoSsIiEePpdDCcz";
  const char types[] = "ioesIOECpdDNn12rPz$&|";
  static bigbuf b;
  Recorder ui;
  for (int round = 0; round < 60; ++round) {
    auto* raw = reinterpret_cast<unsigned char*>(&b);
    for (size_t i = 0; i < sizeof b; ++i) raw[i] = static_cast<unsigned char>(byte(gen));
    // Half the rounds keep statuses and codes meaningful, so that the rules actually run.
    if (round % 2) {
      b.optcnt = static_cast<int16_t>(byte(gen) % 260 - 20);
      b.stylecnt = static_cast<int16_t>(byte(gen) % 12 - 2);
      b.iecnt = static_cast<int16_t>(byte(gen) * 5 - 100);
      b.pccnt = static_cast<int16_t>(byte(gen) % 160 - 10);
      b.selstyxr = static_cast<int16_t>(byte(gen) % 12 - 2);
      for (option& o : b.options) {
        o.stat = stats[byte(gen) % (sizeof stats - 1)];
        o.orgstat = stats[byte(gen) % (sizeof stats - 1)];
        o.refline = static_cast<int16_t>(byte(gen) % 4 == 0 ? 999 : 0);
        o.iexr = static_cast<int16_t>(byte(gen) * 4 - 20);
        o.iecnt = static_cast<int16_t>(byte(gen) % 40 - 5);
        o.prxr = static_cast<int16_t>(byte(gen) % 140 - 5);
        o.prcnt = static_cast<int16_t>(byte(gen) % 8 - 2);
        o.cost = o.list = 2000000000 - byte(gen);  // sums far beyond 32 bits
      }
      for (iedata& r : b.ie) r.type = types[byte(gen) % (sizeof types - 1)];
      for (pchange& p : b.pchg) p.type = types[byte(gen) % (sizeof types - 1)];
    }
    ui.said.clear();
    int sty = b.selstyxr;
    choosestyle(b, sty);
    startoptions(b, sty);
    priceopt(b, ui);
    for (int x = -2; x < 260; x += 7) {
      optsel(b, ui, OptAct::add, x);
      optsel(b, ui, OptAct::remove, x);
      sethand(b, x, 's');
      settyped(b, Typed::option, x, 123456789);
      settyped(b, Typed::style, x, 5);
      checkreq(b, ui, x);
      modstat(b, x);
      modprice(b, x);
      inclchk(b, static_cast<unsigned>(x));
    }
    delpkgopt(b);
    priceopt(b, ui);
    Grandtotal t = grandtotal(b);
    (void)t;
  }
  SUCCEED();
}

// Statuses and prices are derived data: a recomputation right after another, with no change
// between them, must find nothing to change, whatever the rules and the user's changes.
TEST(RulesTables, RecomputationLeavesNothingForTheNextOne) {
  std::mt19937 gen(77);
  auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
  const char stats[] = "OOOOSdDEpIc";
  const char types[] = "iesoosNn12IEd";
  Recorder ui;
  auto same = [](const bigbuf& a, const bigbuf& b) {
    for (int x = 0; x < a.optcnt; ++x) {
      const option &p = a.options[x], &q = b.options[x];
      if (p.stat != q.stat || p.refline != q.refline || p.discost != q.discost ||
          p.dislist != q.dislist)
        return false;
    }
    return a.optcost == b.optcost && a.optlist == b.optlist && a.shcost == b.shcost;
  };
  for (int round = 0; round < 300; ++round) {
    Record rec;
    const int ns = 1 + pick(3), n = ns + 4 + pick(20);
    for (int x = 0; x < n; ++x)
      rec.add("X", x < ns ? 'E' : stats[pick(sizeof stats - 1)], 10 + x, 20 + x, x < ns);
    for (int x = 0; x < n; ++x) {
      for (int k = pick(4); k > 0; --k) rec.rel(x, types[pick(sizeof types - 1)], pick(n));
      if (pick(3) == 0) rec.pch(x, {'$', static_cast<uint8_t>(pick(n)), 0, 0, noentry, noentry});
      if (pick(3) == 0)
        rec.pch(x, {pick(2) ? '&' : '|', static_cast<uint8_t>(pick(n)), 5, 6,
                    static_cast<uint8_t>(pick(2) ? pick(n) : noentry), noentry});
    }
    bigbuf& b = rec.done();
    for (int x = ns; x < n; ++x) b.options[x].costper = 80;
    choosestyle(b, 0);
    startoptions(b, 0);
    priceopt(b, ui);
    for (int step = 0; step < 12; ++step) {
      const int x = ns + pick(n - ns);
      switch (pick(6)) {
        case 0:
        case 1: optsel(b, ui, OptAct::add, x); break;
        case 2: optsel(b, ui, OptAct::remove, x); break;
        case 3: sethand(b, x, "eis"[pick(3)]); break;
        default: settyped(b, Typed::option, x, 1000); break;
      }
      priceopt(b, ui);
      bigbuf once = b;
      priceopt(b, ui);
      ASSERT_TRUE(same(once, b)) << "round " << round << " step " << step;
    }
  }
}

TEST(RulesTables, SumsSaturateInsteadOfWrapping) {
  Record rec;
  int sty = rec.add("X1", 'E', 2000000000, 2000000000, true);
  for (int k = 0; k < 3; ++k) rec.add("BIG", 'S', 2000000000, 2100000000);
  bigbuf& b = rec.done();
  Recorder ui;
  choosestyle(b, sty);
  priceopt(b, ui);
  EXPECT_EQ(b.optcost, 2147483647);
  EXPECT_EQ(b.optlist, 2147483647);
  EXPECT_EQ(grandtotal(b).cost, 2147483647);
}

}  // namespace
