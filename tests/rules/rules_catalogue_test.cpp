// The rules engine on small catalogues: each case a price block, a style, the user's changes on
// the option screen, and the statuses, reference lines, display prices, totals and messages after.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rules/enginescript.h"
#include "catalogue/loadmodel.h"

namespace {

// Stands in for the screen and keeps the texts the engine sends, in the order they come. Both
// calls add to one list and the number given to reqerror is dropped, so a case compares wording
// and order but cannot tell which call a text came through.
struct Said : EngineUI {
  std::vector<std::string> lines;
  void message(const char* text) override { lines.push_back(text); }
  void reqerror(const char* text, int) override { lines.push_back(text); }
};

// One run of the engine and what must be true after it. In the expected lines "X e O 2 100 200"
// means that X now has status e, had O at the start, owes that to entry #2, and costs 100 with a
// list price of 200. A refline of 0 means that no other entry is behind it, and 999 marks an
// option set or priced by hand.
struct Case {
  const char* name;
  std::string block;
  // Each action is a sign and an id: + adds, - removes, = does what Enter does, and a letter with
  // a colon sets the status by hand. "p:X=500" types a list price of 500, from which the engine
  // works out the cost.
  std::vector<std::string> acts;
  std::vector<std::string> expect;  // "ID stat orgstat refline discost dislist"
  std::string totals;               // the figures line without its line end; "" to skip
  // Left empty, this still checks something: the case then fails on any message at all.
  std::vector<std::string> said = {};
  int diags = 0;  // lines of the block the reader is expected to complain about
};

// Shipping 400, one style X1 (entry #1) at 17500 / 20000; the case adds the style's own
// relation lines, then ">O" and its options, which therefore start at entry #2.
std::string model(const std::string& rest) {
  // Without options the totals are 17500 + 400 = 17900 and 20000 + 400 = 20400, the base of nearly
  // every figure below. Entry numbers count from 1, so the first option is #2, while findid gives
  // indexes from 0.
  return ">s400;\n>S\nX1;O;17500;20000;Coupe\n" + rest;
}

// Splits the engine's entry line on blanks and drops its leading number, so that expectations do
// not depend on column widths. This works only for ids without a blank inside: "AB C" would push
// each later field one place on.
std::string state(const bigbuf& b, int x) {
  std::istringstream in(entryline(b, x));
  std::string idx, id, stat, org, ref, cost, list;
  in >> idx >> id >> stat >> org >> ref >> cost >> list;
  return id + " " + stat + " " + org + " " + ref + " " + cost + " " + list;
}

// Loads the block into a fresh session, finds the style, turns the texts into actions, plays them
// all and then compares. It looks at the end state only; what happened between two actions shows
// just in the messages. A failed ASSERT leaves this function but not the loop in playall, so the
// remaining cases still run.
void play(const Case& c) {
  SCOPED_TRACE(c.name);
  PriceSession ps;
  TextFile f;
  f.openmemory(c.block);
  DiagList diags;
  ReadCtx ctx;
  ctx.sink = &diags;
  loadblock(ps, f, 0, ' ', ctx);
  // The count is checked before anything is played, so a typing error in a block shows up as a
  // complaint of the reader rather than as a puzzling status. The first complaint is printed to
  // help find it.
  ASSERT_EQ(static_cast<int>(diags.diags.size()), c.diags)
      << (diags.diags.empty() ? "" : diags.diags[0].what);
  bigbuf& b = *ps.base;
  // The range ends at stylecount, which keeps the options out of the search.
  int sty = findid(b, "X1", 0, stylecount(b));
  ASSERT_GE(sty, 0);
  std::vector<Action> acts;
  // All actions are parsed before the first is played. parseaction looks the ids up in the loaded
  // block, so an unknown id stops the case here with its text shown.
  for (const std::string& text : c.acts) {
    Action a;
    ASSERT_EQ(parseaction(b, sty, text, a), "") << text;
    acts.push_back(a);
  }
  Said ui;
  playsession(b, ui, sty, acts);
  for (const std::string& e : c.expect) {
    std::string id = e.substr(0, e.find(' '));
    // The search covers styles as well as options, because some cases expect a line for X1 or X2.
    int x = findid(b, id, 0, entrycount(b));
    ASSERT_GE(x, 0) << id;
    EXPECT_EQ(state(b, x), e);
  }
  // totalline ends its line with a newline, which the cases leave out; it is added here. The check
  // is skipped for cases that are only about statuses.
  if (!c.totals.empty()) { EXPECT_EQ(totalline(b), c.totals + "\n"); }
  // The whole list is compared, so a message too many, one missing or two in the wrong order each
  // fail the case.
  EXPECT_EQ(ui.lines, c.said);
}

void playall(const std::vector<Case>& cases) {
  for (const Case& c : cases) play(c);
}

TEST(RulesStatus, RelationsOfSelectedOptions) {
  // A is #2, X #3 and B #4, so the refline tells which relation won. With A and B selected X must
  // show e from #2, and it adds nothing: 10 + 30 = 40 and 20 + 40 = 60, although the user had
  // chosen X before.
  const std::string eThenI = model(
      ">O\nA;O;10;20;A\n A;e;X\nX;O;100;200;X\nB;O;30;40;B\n B;i;X\n");
  // The same three options with the relations swapped, so that the exclusion now comes from the
  // later line. X must then name #4; an engine that let the first relation win would show i from
  // #2.
  const std::string iThenE = model(
      ">O\nA;O;10;20;A\n A;i;X\nX;O;100;200;X\nB;O;30;40;B\n B;e;X\n");
  // One target for each situation: X is not available, Y gets selected by the user, Z is plainly
  // offered. Only Z may change. Y keeps its S and is charged, which makes 10 + 3 = 13 and 20 + 4 =
  // 24.
  const std::string offers = model(
      ">O\nA;O;10;20;A\n A;o;X;Y;Z\nX;E;1;2;X\nY;O;3;4;Y\nZ;O;5;6;Z\n");
  // The target is not available by itself, yet a select brings it in at its price: 10 + 100 = 110
  // and 20 + 200 = 220. Its original status E stays in the second column and returns once A is
  // gone.
  const std::string selects = model(">O\nA;O;10;20;A\n A;s;X\nX;E;100;200;X\n");
  playall({
      {"an exclusion holds over a later include", eThenI, {"+X", "+A", "+B"}, {"A S O 0 10 20", "X e O 2 100 200", "B S O 0 30 40"}, "style 17500 20000 shipping 400 400 options 40 60 total 17940 20460"},
      {"the exclusion holds alone once the include is gone", eThenI, {"+A", "+B", "-B"}, {"X e O 2 100 200"}, ""},
      {"an exclusion holds over an earlier include", iThenE, {"+A", "+B"}, {"X e O 4 100 200"}, ""},
      {"an exclusion holds whichever was added first", iThenE, {"+B", "+A"}, {"X e O 4 100 200"}, ""},
      {"o offers only what is neither E nor S", offers, {"+Y", "+A"}, {"X E E 0 1 2", "Y S O 0 3 4", "Z o O 2 5 6"}, "style 17500 20000 shipping 400 400 options 13 24 total 17913 20424"},
      {"s reaches an E target and charges it", selects, {"+A"}, {"X s E 2 100 200"}, "style 17500 20000 shipping 400 400 options 110 220 total 18010 20620"},
      {"s takes over a hand setting, which is then gone", selects, {"e:X", "+A", "-A"}, {"X E E 0 100 200"}, ""},
      {"a relation of a selected option overrides a hand setting", iThenE, {"e:X", "+A"}, {"X i O 2 100 200"}, ""},
      {"a selection overridden by an exclusion is not remembered",
       model(">O\nX;O;100;200;X\nB;O;30;40;B\n B;e;X\n"),
       {"+X", "+B", "-B"},
       {"X O O 0 100 200", "B O O 0 30 40"},
       "style 17500 20000 shipping 400 400 options 0 0 total 17900 20400"},
      {"an option that was not added cannot be removed",
       model(">O\nX;O;100;200;X\nZ;E;1;2;Z\n"),
       {"+X", "+X", "+Z", "-Z"},
       {"X S O 0 100 200", "Z E E 0 1 2"},
       "",
       {"Option not selected"}},
      {"Enter adds and Enter again removes", model(">O\nX;O;100;200;X\n"), {"=X", "=X"}, {"X O O 0 100 200"}, "style 17500 20000 shipping 400 400 options 0 0 total 17900 20400"},
      {"Del on an offered option", model(">O\nX;O;100;200;X\n"), {"-X"}, {"X O O 0 100 200"}, "", {"Option not selected"}},
      {"options that include each other: the first one added wins",
       model(">O\nA;O;10;20;A\n A;i;B\nB;O;30;40;B\n B;i;A\n"),
       {"+B", "+A"},
       {"A i O 3 10 20", "B S O 0 30 40"},
       "style 17500 20000 shipping 400 400 options 30 40 total 17930 20440"},
      {"options that select each other: the selected one's relations only",
       model(">O\nA;O;10;20;A\n A;s;B\nB;O;30;40;B\n B;s;A\n B;i;X\nX;O;1;2;X\n"),
       {"+A"},
       {"A S O 0 10 20", "B s O 2 30 40", "X O O 0 1 2"},
       "style 17500 20000 shipping 400 400 options 40 60 total 17940 20460"},
  });
}

// The user's own choice outlives a package that includes or selects it: it comes back, as the
// user left it, when the package goes. An exclusion or a hand setting takes it for good.
TEST(RulesStatus, TheUsersChoiceOutlivesThePackageThatTookItOver) {
  // The entries are C #2, G #3, W #4, B #5, D1 #6 and H #7. G selects C and prices it at 0, so
  // with both chosen only G's 250 and 290 are charged; after G goes, C must be back at 185 and
  // 215. B is there to exclude C while G holds it, and H to take over a shipping alternative.
  const std::string group = model(">O\nC;O;185;215;Cruise\nG;O;250;290;Group\n G;s;C\n G;$;C;0;0\n G;i;W\n"
                                  "W;O;55;65;Wipers\nB;O;30;40;B\n B;e;C\nD1;d;450;500;East\nH;O;5;6;H\n H;s;D1\n");
  playall({
      {"held by the group, priced by it", group, {"+C", "+G"}, {"C s O 3 0 0", "G S O 0 250 290"}, "style 17500 20000 shipping 400 400 options 250 290 total 18150 20690"},
      {"selected again when the group goes", group, {"+C", "+G", "-G"}, {"C S O 0 185 215", "G O O 0 250 290"}, "style 17500 20000 shipping 400 400 options 185 215 total 18085 20615"},
      {"an include holds it as well", group, {"+W", "+G", "-G"}, {"W S O 0 55 65"}, ""},
      {"while held, - says it is not the user's to remove", group, {"+C", "+G", "-C", "-G"}, {"C S O 0 185 215"}, "", {"Option not selected"}},
      {"an exclusion while held takes it for good", group, {"+C", "+G", "+B", "-G", "-B"}, {"C O O 0 185 215"}, ""},
      {"a hand setting while held gives the choice up", group, {"+C", "+G", "i:C", "-G"}, {"C O O 0 185 215"}, ""},
      {"a chosen shipping charge comes back too", group, {"+D1", "+H", "-H"}, {"D1 D d 0 450 500"}, "style 17500 20000 shipping 450 500 options 0 0 total 17950 20500"},
  });
}

// Where the lines stand decides nothing: statuses are settled before prices, the strongest
// relation on an option holds ("e" over "i" over "s" over "o"), a package price holds over the
// option's own conditional price and the lower of two package prices holds. Each case is
// played with its options in two orders; REL names the first owner in the file of the kind
// that holds, so only it follows the order.
TEST(RulesOrder, OneAnswerWhateverTheOrderOfTheLines) {
  // AC costs 640 and 745 only when both T and D are present, and here they come in through the
  // package W. Prices worked out before the package's includes had settled would still show 679
  // and 780.
  const std::string ac = "AC;O;679;780;Air\n AC;&;640;745;T;D;\n";
  const std::string td = "T;O;91;105;Tint\nD;O;145;170;Defrost\n";
  const std::string weather = "W;O;210;245;Weather\n W;i;T;D\n";
  // These pieces are named by the relation and its owner and are joined in two orders in the
  // cases. The numbers in the reflines follow from the order: A, B, X gives #2, #3, #4, and B, A,
  // X swaps the first two.
  const std::string sA = "A;O;10;20;A\n A;s;X\n", iB = "B;O;30;40;B\n B;i;X\n", oB = "B;O;30;40;B\n B;o;X\n",
                    eB = "B;O;30;40;B\n B;e;X\n", iA = "A;O;10;20;A\n A;i;X\n", X = "X;O;100;200;X\n";
  // Two packages price the same option, one at 450 and 500, the other at 0. The lower must hold in
  // both orders, leaving just the packages themselves: 10 + 10 = 20 and 20 + 20 = 40.
  const std::string p450 = "P;O;10;20;P\n P;$;X;450;500\n", q0 = "Q;O;10;20;Q\n Q;$;X;0;0\n";
  // The & line of tOwn names no condition, so it has nothing to wait for. The package price of 0
  // must still win over its 70 and 80, whichever line comes first.
  const std::string pT = "P;O;10;20;P\n P;$;T;0;0\n", tOwn = "T;O;100;200;T\n T;&;70;80;\n";
  // W and AC are charged, 210 + 640 = 850 and 245 + 745 = 990, while T and D come free with the
  // package. The refline of AC names T, the first of its conditions: #3 in one order and #4 in the
  // other.
  const std::string acTotals = "style 17500 20000 shipping 400 400 options 850 990 total 18750 21390";
  playall({
      {"a conditional price on what a package below includes", model(">O\n" + ac + td + weather), {"+W", "+AC"}, {"AC S O 3 640 745", "T i O 5 91 105"}, acTotals},
      {"a conditional price on what a package above includes", model(">O\n" + weather + ac + td), {"+W", "+AC"}, {"AC S O 4 640 745", "T i O 2 91 105"}, acTotals},
      {"an include over a select, package first", model(">O\n" + sA + iB + X), {"+A", "+B"}, {"X i O 3 100 200"}, "style 17500 20000 shipping 400 400 options 40 60 total 17940 20460"},
      {"an include over a select, package last", model(">O\n" + iB + sA + X), {"+A", "+B"}, {"X i O 2 100 200"}, "style 17500 20000 shipping 400 400 options 40 60 total 17940 20460"},
      {"a select over an offer keeps the user's choice, select first", model(">O\n" + sA + oB + X), {"+X", "+A", "+B"}, {"X s O 2 100 200"}, "style 17500 20000 shipping 400 400 options 140 260 total 18040 20660"},
      {"a select over an offer keeps the user's choice, offer first", model(">O\n" + oB + sA + X), {"+X", "+A", "+B"}, {"X s O 3 100 200"}, "style 17500 20000 shipping 400 400 options 140 260 total 18040 20660"},
      {"the choice comes back when the select goes; the offer passes it by", model(">O\n" + sA + oB + X), {"+X", "+A", "+B", "-A"}, {"X S O 0 100 200"}, "style 17500 20000 shipping 400 400 options 130 240 total 18030 20640"},
      {"an exclusion does not reach a line not available, which a select does", model(">O\n" + sA + eB + "X;E;100;200;X\n"), {"+A", "+B"}, {"X s E 2 100 200"}, "style 17500 20000 shipping 400 400 options 140 260 total 18040 20660"},
      {"the same with the exclusion first", model(">O\n" + eB + sA + "X;E;100;200;X\n"), {"+A", "+B"}, {"X s E 3 100 200"}, "style 17500 20000 shipping 400 400 options 140 260 total 18040 20660"},
      {"of two includes REL names the first in the file", model(">O\n" + iA + iB + X), {"+B", "+A"}, {"X i O 2 100 200"}, ""},
      {"the lower package price holds, lower one last", model(">O\n" + p450 + q0 + X), {"+Q", "+P", "+X"}, {"X S O 3 0 0"}, "style 17500 20000 shipping 400 400 options 20 40 total 17920 20440"},
      {"the lower package price holds, lower one first", model(">O\n" + q0 + p450 + X), {"+P", "+Q", "+X"}, {"X S O 2 0 0"}, "style 17500 20000 shipping 400 400 options 20 40 total 17920 20440"},
      {"a package price over the option's own price below it", model(">O\n" + pT + tOwn), {"+P"}, {"T O O 2 0 0"}, ""},
      {"a package price over the option's own price above it", model(">O\n" + tOwn + pT), {"+P"}, {"T O O 3 0 0"}, ""},
  });
}

// An option's relation to itself does nothing; the reader tells it.
TEST(RulesOrder, RelationToItselfHasNoEffect) {
  // The code serves as the name of the case too, so a failure tells which relation did it. C must
  // end as an ordinary selection at 10 and 20; a relation that acted on its own line would show
  // its letter in place of S. The 1 at the end is the reader's one complaint.
  for (const char* code : {"s", "i", "e", "o"}) {
    const std::string block = model(std::string(">O\nC;O;10;20;C\n C;") + code + ";C\n");
    play({code, block, {"+C"}, {"C S O 0 10 20"}, "style 17500 20000 shipping 400 400 options 10 20 total 17910 20420", {}, 1});
  }
}

// A selected option that a later option overrides in the same recomputation has already
// applied its relations and prices by then; none of them may stay in force.
TEST(RulesStatus, OverriddenSelectionTakesItsEffectsWithIt) {
  // In the first case A, read after X, excludes it. By then X has selected W, included Y and
  // priced Z at 0, and all three must be undone: only Z at 50 and A at 10 are charged, 60 in all.
  // In the second case X stays in as s, but its package price on Z goes, so 10 + 100 + 50 = 160.
  playall({
      {"excluded by a later option: its s, i and package price go at once",
       model(">O\nX;O;100;200;X\n X;s;W\n X;i;Y\n X;$;Z;0;0\nA;O;10;20;A\n A;e;X\n"
             "W;O;7;8;W\nY;O;1;2;Y\nZ;O;50;60;Z\n"),
       {"+X", "+Z", "+A"},
       {"X e O 3 100 200", "W O O 0 7 8", "Y O O 0 1 2", "Z S O 0 50 60"},
       "style 17500 20000 shipping 400 400 options 60 80 total 17960 20480"},
      {"made s by a later package: it no longer reprices",
       model(">O\nX;O;100;200;X\n X;$;Z;0;0\nA;O;10;20;A\n A;s;X\nZ;O;50;60;Z\n"),
       {"+X", "+Z", "+A"},
       {"X s O 3 100 200", "Z S O 0 50 60"},
       "style 17500 20000 shipping 400 400 options 160 280 total 18060 20680"},
      {"an earlier conditional price no longer sees it",
       model(">O\nT;O;100;200;T\n T;&;70;80;X;\nA;O;10;20;A\n A;e;X\nX;O;1;2;X\n"),
       {"+X", "+T", "+A"},
       {"T S O 0 100 200", "X e O 3 1 2"},
       "style 17500 20000 shipping 400 400 options 110 220 total 18010 20620"},
      {"a typed price that a package's s takes over is gone at once",
       model(">O\nX;O;100;200;X\nA;O;10;20;A\n A;s;X\n"),
       {"p:X=500", "+A"},
       {"X s O 3 100 200"},
       "style 17500 20000 shipping 400 400 options 110 220 total 18010 20620"},
      {"a chosen alternative that an option offers is no longer chosen",
       model(">O\nD1;d;450;500;East\nA;O;10;20;A\n A;o;D1\n"),
       {"+D1", "+A", "-D1"},
       {"D1 o d 3 450 500"},
       "style 17500 20000 shipping 400 400 options 10 20 total 17910 20420",
       {"Option not selected"}},
  });
}

// Relation lines under an option may name a style or stand under a caption.
TEST(RulesStatus, StylesAndCaptions) {
  // With two styles the options start at #3. The style not chosen shows E and zero prices, which
  // is why X2 is expected as "E E 0 0 0".
  const std::string twostyles =
      ">s400;\n>S\nX1;O;17500;20000;Coupe\nX2;O;18000;21000;Wagon\n>O\n";
  // T's price depends on the chosen style and holds from the start, with refline 0 because no
  // option brought it about; U's depends on the other style and does not. In the caption case the
  // lines name A but stand below the caption, so X keeps its own price and is charged: 10 + 100 =
  // 110.
  playall({
      {"an option's relations leave the styles alone",
       twostyles + "A;O;10;20;A\n A;e;X1\n A;s;X2\nT;O;100;200;T\n T;&;70;80;X1;\n"
                   "U;O;100;200;U\n U;|;50;60;X2;\n",
       {"+A", "-A"},
       {"X1 S S 0 17500 20000", "X2 E E 0 0 0", "T O O 0 70 80", "U O O 0 100 200"},
       "style 17500 20000 shipping 400 400 options 0 0 total 17900 20400"},
      {"a requirement naming another style is void",
       twostyles + "A;O;10;20;A\n A;N;X2\n",
       {"+A"},
       {"A S O 0 10 20"},
       ""},
      {"relations and prices under a caption are the caption's and never act",
       model(">O\nA;O;10;20;A\n>C;Interior;\n A;i;X\n A;$;X;0;0\n A;&;5;6;\n"
             "X;O;100;200;X\n"),
       {"+A", "+X"},
       {"A S O 0 10 20", "X S O 0 100 200"},
       "style 17500 20000 shipping 400 400 options 110 220 total 18010 20620",
       {},
       3},  // each line under the caption names A
  });
}

TEST(RulesStatus, HandSettings) {
  // A has one relation of each kind, each with its own target, so a single state shows which of
  // them act. X is #3, Y #4, Z #5 and W #6, and a refline of 2 on a target points back to A.
  const std::string owner = model(
      ">O\nA;O;10;20;A\n A;i;X\n A;e;Y\n A;o;Z\n A;s;W\n"
      "X;O;1;2;X\nY;O;3;4;Y\nZ;O;5;6;Z\nW;O;7;8;W\n");
  const std::string one = model(">O\nX;O;100;200;X\n");
  // A typed list price keeps the option's own ratio of cost to list: A at 10 of 20 gives 250 for
  // 500, and AC at 783 of 900 is 87 %, which gives 870 for 1000. With A typed at 500 only its
  // select still acts, so W's 7 and 8 are added: 257 and 508.
  playall({
      {"s by hand is charged and cannot be removed", one, {"s:X", "-X"}, {"X s O 999 100 200"}, "style 17500 20000 shipping 400 400 options 100 200 total 18000 20600", {"Option not selected"}},
      {"i by hand costs nothing", one, {"+X", "i:X"}, {"X i O 999 100 200"}, "style 17500 20000 shipping 400 400 options 0 0 total 17900 20400"},
      {"e by hand drops a selection", one, {"+X", "e:X"}, {"X e O 999 100 200"}, "style 17500 20000 shipping 400 400 options 0 0 total 17900 20400"},
      {"a typed price stops an option's o, e and i relations but not its s", owner, {"+A", "p:A=500"}, {"A S O 999 250 500", "X O O 0 1 2", "Y O O 0 3 4", "Z O O 0 5 6", "W s O 2 7 8"}, "style 17500 20000 shipping 400 400 options 257 508 total 18157 20908"},
      {"while selected with no typed price all four relations act", owner, {"+A"}, {"X i O 2 1 2", "Y e O 2 3 4", "Z o O 2 5 6", "W s O 2 7 8"}, ""},
      {"an option set to s by hand applies none of its relations", owner, {"s:A"}, {"A s O 999 10 20", "X O O 0 1 2", "W O O 0 7 8"}, ""},
      {"a typed price survives every recomputation and is charged when added",
       model(">O\nAC;O;783;900;Air\nX;O;1;2;X\n"),
       {"p:AC=1000", "+AC", "+X"},
       {"AC S O 999 870 1000"},
       "style 17500 20000 shipping 400 400 options 871 1002 total 18771 21402"},
  });
}

TEST(RulesStyle, StartOfOptionSelection) {
  // Most of these cases play no action or only a few, as they are about what the style makes of
  // the options before the user does anything. A package-only option stays p while some available
  // option includes it: P2 does through B, P1 does not because A is E, and P3 does not because an
  // exclusion offers nothing. The typed style price keeps the ratio 17500 / 20000, so 30000 gives
  // 26250.
  playall({
      {"style relations set base statuses; its i is dropped at once",
       model(" X1;s;A\n X1;I;B\n X1;E;C\n X1;i;D\n X1;O;F\n>O\n"
             "A;O;10;20;A\nB;O;30;40;B\nC;O;50;60;C\nD;O;70;80;D\nF;P;90;100;F\n"),
       {},
       {"X1 S S 0 17500 20000", "A s s 0 10 20", "B I I 0 30 40", "C E E 0 50 60",
        "D O O 0 70 80", "F O O 0 90 100"},
       "style 17500 20000 shipping 400 400 options 10 20 total 17910 20420",
       {},
       1},
      {"a style's package price is the option's price for the style",
       model(" X1;$;X;450;500\n>O\nP;O;10;20;P\n P;$;X;0;0\nX;O;100;200;X\n"),
       {"+X", "+P", "-P"},
       {"X S O 0 450 500"},
       "style 17500 20000 shipping 400 400 options 450 500 total 18350 20900"},
      {"an option's package price holds only while the package is selected",
       model(" X1;$;X;450;500\n>O\nP;O;10;20;P\n P;$;X;0;0\nX;O;100;200;X\n"),
       {"+X", "+P"},
       {"X S O 2 0 0"},
       "style 17500 20000 shipping 400 400 options 10 20 total 17910 20420"},
      {"a typed style price is its base price", model(">O\nX;O;100;200;X\n"), {"p:X1=30000", "+X"}, {"X1 S S 0 26250 30000"}, "style 26250 30000 shipping 400 400 options 100 200 total 26750 30600"},
      {"whole-vehicle prices never reach the list", model(">O\nW;O;20100;25000;W\n"), {}, {"W O O 0 20100 25000"}, ""},
      {"package-only options nobody available offers are dropped",
       model(">O\nA;E;1;2;A\n A;i;P1\nB;O;3;4;B\n B;i;P2\nC;O;5;6;C\n C;e;P3\n"
             "P1;p;10;20;P1\nP2;p;10;20;P2\nP3;p;10;20;P3\n"),
       {},
       {"P1 E E 0 10 20", "P2 p p 0 10 20", "P3 E E 0 10 20"},
       ""},
      {"a package-only option comes with the option that includes it",
       model(">O\nB;O;3;4;B\n B;i;P2\nP2;p;10;20;P2\n"),
       {"+B"},
       {"P2 i p 2 10 20"},
       "style 17500 20000 shipping 400 400 options 3 4 total 17903 20404"},
      {"the style's own E on the only referrer drops the package-only option",
       model(" X1;E;B\n>O\nB;O;3;4;B\n B;i;P2\nP2;p;10;20;P2\n"),
       {},
       {"B E E 0 3 4", "P2 E E 0 10 20"},
       ""},
      {"a referrer the style merely excludes keeps its package-only option",
       model(" X1;e;B\n>O\nB;O;3;4;B\n B;i;P2\nP2;p;10;20;P2\n"),
       {},
       {"B O O 0 3 4", "P2 p p 0 10 20"},
       "",
       {},
       1},
  });
}

// A style's own ratio is in tenths of a percent whatever its size; a ratio taken from the
// record's percent, and an option's, are whole percents up to 200. A typed 20000 was read as
// 30000 for a style at 15.0 %.
TEST(RulesStyle, TypedStylePriceFollowsTheKindOfItsRatio) {
  // pct is either empty or a whole '%' line with its line end, placed before the styles. A style
  // with a cost of 0 has no ratio of its own, so the record's percent has to serve.
  auto block = [](const char* pct, const char* style) {
    return std::string(">s400;\n") + pct + ">S\n" + style + "\n>O\nA;O;150;100;Option A\n";
  };
  playall({
      {"own ratio 15.0 %", block("", "X1;O;1500;10000;Coupe"), {"p:X1=20000"}, {"X1 S S 0 3000 20000"}, ""},
      {"own ratio 95.0 %", block("", "X1;O;9500;10000;Coupe"), {"p:X1=20000"}, {"X1 S S 0 19000 20000"}, ""},
      // An estimate above list is told once, at the '%' line; the engine still takes it.
      {"record's percent 150", block("%150\n", "X1;O;0;10000;Coupe"), {"p:X1=20000"}, {"X1 S S 0 30000 20000"}, "", {}, 1},
      {"record's percent 87.5 %", block("%875\n", "X1;O;0;10000;Coupe"), {"p:X1=20000"}, {"X1 S S 0 17500 20000"}, ""},
      {"option at 150 %", block("", "X1;O;1500;10000;Coupe"), {"p:A=200"}, {"A O O 999 300 200"}, ""},
  });
}

TEST(RulesPrice, PackageAndConditionalPrices) {
  // P reprices X to 0. With both chosen only P is charged, 10 and 20, and the refline of X names
  // #2; with P removed X must be back at 100 and 200 and refline 0.
  const std::string pkg = model(">O\nP;O;10;20;P\n P;$;X;0;0\nX;O;100;200;X\n");
  // T is #2, A #3 and B #4. The two blocks differ only in & against |: the first needs both A and
  // B, the second either. The refline names the first condition met, so B alone gives 4.
  const std::string both = model(">O\nT;O;100;200;T\n T;&;70;80;A;B;\nA;O;1;2;A\nB;O;3;4;B\n");
  const std::string either = model(">O\nT;O;100;200;T\n T;|;70;80;A;B;\nA;O;1;2;A\nB;O;3;4;B\n");
  // T's typed 500 gives a cost of 250 and stands while A is absent. Once the condition holds the
  // typed price is discarded, not set aside: with A removed T is back at 100 and 200. In the last
  // case P is in through Q's select, not by the user, so X keeps its price: 1 + 10 + 100 = 111.
  playall({
      {"a package reprices its member, which then adds nothing", pkg, {"+P", "+X"}, {"X S O 2 0 0"}, "style 17500 20000 shipping 400 400 options 10 20 total 17910 20420"},
      {"the member's own price returns with the package gone", pkg, {"+P", "+X", "-P"}, {"X S O 0 100 200"}, "style 17500 20000 shipping 400 400 options 100 200 total 18000 20600"},
      {"& waits for all its conditions", both, {"+A"}, {"T O O 0 100 200"}, ""},
      {"& with all conditions present", both, {"+A", "+B"}, {"T O O 3 70 80"}, "style 17500 20000 shipping 400 400 options 4 6 total 17904 20406"},
      {"| with one condition present", either, {"+B"}, {"T O O 4 70 80"}, ""},
      {"| with none present", either, {}, {"T O O 0 100 200"}, ""},
      {"a condition met by the style alone leaves refline as it was",
       model(">O\nT;O;100;200;T\n T;&;70;80;X1;\n"),
       {},
       {"T O O 0 70 80"},
       ""},
      {"a conditional price that holds replaces a typed price, which is then gone",
       model(">O\nT;O;100;200;T\n T;&;70;80;A;\nA;O;1;2;A\n"),
       {"p:T=500", "+A", "-A"},
       {"T O O 0 100 200"},
       ""},
      {"a typed price stays while the condition does not hold",
       model(">O\nT;O;100;200;T\n T;&;70;80;A;\nA;O;1;2;A\n"),
       {"p:T=500"},
       {"T O O 999 250 500"},
       ""},
      {"a package selected through another option does not reprice",
       model(">O\nQ;O;1;2;Q\n Q;s;P\nP;O;10;20;P\n P;$;X;0;0\nX;O;100;200;X\n"),
       {"+Q", "+X"},
       {"P s O 2 10 20", "X S O 0 100 200"},
       "style 17500 20000 shipping 400 400 options 111 222 total 18011 20622"},
  });
}

TEST(RulesShipping, ChosenAlternativeReplacesTheCharge) {
  // D1 is #2 and D2 #3, while the record's own charge of 400 applies when neither is chosen. D2
  // wins by its number and not by the order of choosing, which is why one case adds D2 first and
  // D1 second.
  const std::string two = model(">O\nD1;d;450;500;East\nD2;d;300;350;West\nX;O;10;20;X\n");
  // The figures show where a charge is counted. A chosen D1 replaces the 400 and leaves the
  // options at 0; set to s by hand it is an option like any other, so the 400 stays and 450 is
  // added to it. In the last case 70000 would not fit in 16 bits, and 20000 + 70000 must come to
  // 90000.
  playall({
      {"none chosen: the file's charge", two, {"+X"}, {"D1 d d 0 450 500"}, "style 17500 20000 shipping 400 400 options 10 20 total 17910 20420"},
      {"a chosen alternative is shipping, not an option", two, {"+D1"}, {"D1 D d 0 450 500"}, "style 17500 20000 shipping 450 500 options 0 0 total 17950 20500"},
      {"the highest-numbered chosen alternative wins", two, {"+D2", "+D1"}, {}, "style 17500 20000 shipping 300 350 options 0 0 total 17800 20350"},
      {"removing the winner brings back the other", two, {"+D1", "+D2", "-D2"}, {}, "style 17500 20000 shipping 450 500 options 0 0 total 17950 20500"},
      {"Enter twice leaves the file's charge", two, {"=D1", "=D1"}, {"D1 d d 0 450 500"}, "style 17500 20000 shipping 400 400 options 0 0 total 17900 20400"},
      {"an alternative the style chooses cannot be removed",
       model(" X1;D;D2\n>O\nD1;d;450;500;East\nD2;d;300;350;West\n"),
       {"-D2"},
       {"D2 D D 0 300 350"},
       "style 17500 20000 shipping 300 350 options 0 0 total 17800 20350"},
      {"a package price on the chosen alternative is the charge",
       model(">O\nD1;d;450;500;East\nP;O;10;20;P\n P;$;D1;300;350\n"),
       {"+D1", "+P"},
       {"D1 D d 3 300 350"},
       "style 17500 20000 shipping 300 350 options 10 20 total 17810 20370"},
      {"an alternative set to s by hand is charged as an option", two, {"s:D1"}, {}, "style 17500 20000 shipping 400 400 options 450 500 total 18350 20900"},
      {"a charge beyond 16 bits is not cut", model(">O\nD1;d;45000;70000;Far\n"), {"+D1"}, {}, "style 17500 20000 shipping 45000 70000 options 0 0 total 62500 90000"},
  });
}

TEST(RulesRequire, AddingChecksRequirements) {
  // N names one option that must be present. B is the third entry, hence "Option #3" in the
  // message: it gives the entry number, not the id.
  const std::string needsB = model(">O\nA;O;10;20;A\n A;N;B\nB;O;30;40;B\n");
  // This text is unfinished on purpose: the class names Y but has no line for it, and each case
  // adds Y as unavailable or as standard. X is available and not selected, so the class fails
  // unless Y fulfils it.
  const std::string classN = ">O\nA;O;10;20;A\n A;n;X;Y\nX;O;1;2;X\n";
  // A refused add leaves the option at O and the totals alone. Members that are not available do
  // not count, and a class with no other members asks for nothing. When classes 1 and 2 both fail
  // the message names 2, and a failing N is named ahead of any class. In the package-only case the
  // first +A is refused; +B brings P in free of charge, and the second +A succeeds.
  playall({
      {"a required option that is only offered blocks the add", needsB, {"+A"}, {"A O O 0 10 20"}, "", {"Option #3 is required."}},
      {"with the required option selected the add succeeds", needsB, {"+B", "+A"}, {"A S O 0 10 20", "B S O 0 30 40"}, ""},
      {"a required option not available voids the requirement",
       model(">O\nA;O;10;20;A\n A;N;B\nB;E;30;40;B\n"),
       {"+A"},
       {"A S O 0 10 20"},
       ""},
      {"an option's own exclusion of what it requires does not count",
       model(">O\nA;O;10;20;A\n A;N;B\n A;e;B\nB;O;30;40;B\n"),
       {"+B", "+A", "+A"},
       {"A S O 0 10 20", "B e O 2 30 40"},
       "style 17500 20000 shipping 400 400 options 10 20 total 17910 20420"},
      {"the exclusion does not make the required option present either",
       model(">O\nA;O;10;20;A\n A;N;B\n A;e;B\nB;O;30;40;B\n"),
       {"+A"},
       {"A O O 0 10 20"},
       "",
       {"Option #3 is required."}},
      {"a class whose available members are absent fails",
       model(classN + "Y;E;3;4;Y\n"),
       {"+A"},
       {"A O O 0 10 20"},
       "",
       {"At least one option in class 'n' is required."}},
      {"a standard member fulfils the class", model(classN + "Y;I;3;4;Y\n"), {"+A"}, {"A S O 0 10 20"}, ""},
      {"a class of unavailable members imposes nothing",
       model(">O\nA;O;10;20;A\n A;n;Y\nY;E;3;4;Y\n"),
       {"+A"},
       {"A S O 0 10 20"},
       ""},
      {"with classes 1 and 2 failing class 2 is named",
       model(">O\nA;O;10;20;A\n A;1;X\n A;2;Y\nX;O;1;2;X\nY;O;3;4;Y\n"),
       {"+A"},
       {},
       "",
       {"At least one option in class '2' is required."}},
      {"with class 1 alone failing it is named",
       model(">O\nA;O;10;20;A\n A;1;X\n A;2;Y\nX;O;1;2;X\nY;O;3;4;Y\n"),
       {"+Y", "+A"},
       {},
       "",
       {"At least one option in class '1' is required."}},
      {"an option requiring itself cannot be added",
       model(">O\nA;O;10;20;A\n A;N;A\n"),
       {"+A"},
       {"A O O 0 10 20"},
       "",
       {"Option #2 is required."},
       1},  // the relation to itself
      {"a required package-only option comes only with its package",
       model(">O\nA;O;10;20;A\n A;N;P\nB;O;30;40;B\n B;i;P\nP;p;5;6;P\n"),
       {"+A", "+B", "+A"},
       {"A S O 0 10 20", "P i p 3 5 6"},
       "style 17500 20000 shipping 400 400 options 40 60 total 17940 20460",
       {"Option #4 is required."}},
      {"a single requirement is named before a class",
       model(">O\nA;O;10;20;A\n A;n;X\n A;N;Y\nX;O;1;2;X\nY;O;3;4;Y\n"),
       {"+A"},
       {},
       "",
       {"Option #4 is required."}},
  });
}

TEST(RulesRequire, RecomputationRetestsSelections) {
  // Here B is the only member of a class, so the message names the class and not an entry. Adding
  // A needs B first; the cases then take B away again.
  const std::string needsB = model(">O\nA;O;10;20;A\n A;n;B\nB;O;30;40;B\n");
  // A requirement is tested again after later changes, not just when the option is added. A typed
  // price exempts the option: A at 50 costs 25 and stays although B is gone. An exclusion counts
  // as absence just like a removal, so C takes out B and A falls with it, leaving C's 50 and 60.
  playall({
      {"removing the only present member drops the option", needsB, {"+B", "+A", "-B"}, {"A O O 0 10 20", "B O O 0 30 40"}, "style 17500 20000 shipping 400 400 options 0 0 total 17900 20400", {"At least one option in class 'n' is required."}},
      {"an option with a typed price is not tested again", needsB, {"+B", "+A", "p:A=50", "-B"}, {"A S O 999 25 50"}, "style 17500 20000 shipping 400 400 options 25 50 total 17925 20450"},
      {"an exclusion of the required option drops the option",
       model(">O\nA;O;10;20;A\n A;N;B\nB;O;30;40;B\nC;O;50;60;C\n C;e;B\n"),
       {"+B", "+A", "+C"},
       {"A O O 0 10 20", "B e O 4 30 40", "C S O 0 50 60"},
       "style 17500 20000 shipping 400 400 options 50 60 total 17950 20460",
       {"Option #3 is required."}},
      {"several failures show once each in index order",
       model(">O\nA;O;10;20;A\n A;N;C\nB;O;30;40;B\n B;n;C\nC;O;50;60;C\n"),
       {"+C", "+A", "+B", "-C"},
       {"A O O 0 10 20", "B O O 0 30 40"},
       "",
       {"Option #4 is required.", "At least one option in class 'n' is required."}},
      {"an excluder removed returns the excluded to its base status",
       model(">O\nX;O;100;200;X\nC;O;50;60;C\n C;e;X\n"),
       {"+C", "-C"},
       {"X O O 0 100 200"},
       ""},
  });
}

// Tests findid directly, since the ids here could not go through play(): one of them has a blank
// inside.
TEST(RulesScript, IdsAsWrittenInTheFile) {
  PriceSession ps;
  TextFile f;
  f.openmemory(model(">O\nAB C;O;1;2;Blank inside\nAB;O;3;4;Short\nLONGER1;O;5;6;Seven\n"));
  ReadCtx ctx;
  loadblock(ps, f, 0, ' ', ctx);
  const bigbuf& b = *ps.base;
  // The result is an index from 0. X1 has 0, so the first option has 1, although its entry number
  // is 2.
  EXPECT_EQ(findid(b, "AB C", 1, entrycount(b)), 1);
  EXPECT_EQ(findid(b, "AB", 1, entrycount(b)), 2);
  // Blanks around the id are ignored, while the one inside "AB C" counts; otherwise "AB" could
  // find the wrong line.
  EXPECT_EQ(findid(b, " AB ", 1, entrycount(b)), 2);
  // Ids are compared by their first seven characters, so an eighth makes no difference.
  EXPECT_EQ(findid(b, "LONGER12", 1, entrycount(b)), 3);
  EXPECT_EQ(findid(b, "X1", 1, entrycount(b)), -1);  // the style is not among the options
  // An id of blanks alone finds nothing, even with the styles in the range.
  EXPECT_EQ(findid(b, "  ", 0, entrycount(b)), -1);
}

// A dropped option's relations must not outlive it within the same recomputation.
TEST(RulesRequire, DroppedOptionTakesItsEffectsWithIt) {
  // Dropping an option can break another, so the test has to go round again. In the second case E
  // goes, which drops D; D alone was holding B, so A fails next, and the messages come as #5, then
  // #3. A selection made by the file cannot be dropped and fails each time: the last case has four
  // recomputations, the start and three actions, so "#3" comes four times, though dropping C
  // repeats the last run.
  playall({
      {"what only the dropped option selected is neither shown nor charged",
       model(">O\nA;O;10;20;A\n A;N;B\n A;s;X\n A;i;Y\nB;O;30;40;B\nC;O;50;60;C\n C;e;B\n"
             "X;O;100;200;X\nY;O;1000;2000;Y\n"),
       {"+B", "+A", "+C"},
       {"A O O 0 10 20", "B e O 4 30 40", "X O O 0 100 200", "Y O O 0 1000 2000"},
       "style 17500 20000 shipping 400 400 options 50 60 total 17950 20460",
       {"Option #3 is required."}},
      {"a failure that breaks an earlier option's requirement drops that one too",
       model(">O\nA;O;10;20;A\n A;N;B\nB;O;30;40;B\nD;O;50;60;D\n D;s;B\n D;N;E\n"
             "E;O;70;80;E\n"),
       {"+E", "+D", "+A", "-E"},
       {"A O O 0 10 20", "B O O 0 30 40", "D O O 0 50 60"},
       "style 17500 20000 shipping 400 400 options 0 0 total 17900 20400",
       {"Option #5 is required.", "Option #3 is required."}},
      {"a package price of the dropped option is gone at once",
       model(">O\nA;O;10;20;A\n A;N;B\n A;$;X;0;0\nB;O;30;40;B\nC;O;50;60;C\n C;e;B\n"
             "X;O;100;200;X\n"),
       {"+X", "+B", "+A", "+C"},
       {"X S O 0 100 200"},
       "style 17500 20000 shipping 400 400 options 150 260 total 18050 20660",
       {"Option #3 is required."}},
      {"a file-selected option that fails stays and is named once per recomputation",
       model(">O\nA;S;10;20;A\n A;N;B\nB;O;30;40;B\nC;O;1;2;C\n"),
       {"+C"},
       {"A S S 0 10 20", "C S O 0 1 2"},
       "style 17500 20000 shipping 400 400 options 11 22 total 17911 20422",
       {"Option #3 is required.", "Option #3 is required."}},
      {"a file-selected failure is named once even when another drop repeats the run",
       model(">O\nA;S;10;20;A\n A;N;B\nB;O;30;40;B\nC;O;50;60;C\n C;N;D\nD;O;1;2;D\n"),
       {"+D", "+C", "-D"},
       {"A S S 0 10 20", "C O O 0 50 60"},
       "style 17500 20000 shipping 400 400 options 10 20 total 17910 20420",
       {"Option #3 is required.", "Option #3 is required.", "Option #3 is required.",
        "Option #3 is required.", "Option #5 is required."}},
  });
}

}  // namespace
