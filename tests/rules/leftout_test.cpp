// What a switch of style leaves out, on the records before and after the switch: the choices
// lost, what they brought, and the note cut to the two message rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/loadmodel.h"
#include "rules/enginescript.h"
#include "rules/leftout.h"

namespace {

// The GL has the wipers as standard; the LX has no power group nor the long-named packages.
std::string block(const std::string& more = "") {
  return ">s0;\n>S\n"
         "GL;O;12870;14790;Sorrel GL sedan\n GL;I;WIPER\n"
         "LX;O;17250;19800;Sorrel LX sedan\n LX;E;PWR;CONV;LONG1;LONG2;LONG3;LONG4\n"
         ">O\n"
         "PWR;O;485;565;Power group\n PWR;s;CRUISE\n PWR;i;WIPER\n"
         "CRUISE;O;185;215;Cruise control\n"
         "WIPER;O;55;65;Intermittent wipers\n"
         "CONV;O;250;290;Convenience group\n"
         "MAT;O;50;60;Floor mats\n" +
         more;
}

// The choices played on GL, then on LX, and what the switch left out.
std::string switched(const std::string& text, const std::vector<std::string>& choices) {
  PriceSession ps;
  TextFile f;
  f.openmemory(text);
  DiagList diags;
  ReadCtx ctx;
  ctx.sink = &diags;
  loadblock(ps, f, 0, ' ', ctx);
  *ps.base2 = *ps.base;
  const bigbuf& model = *ps.base2;
  std::vector<Action> acts;
  for (const std::string& c : choices) {
    Action a;
    EXPECT_EQ(parseaction(model, findid(model, "GL", 0, stylecount(model)), c, a), "") << c;
    acts.push_back(a);
  }
  SilentUI silent;
  auto was = std::make_unique<bigbuf>(model), now = std::make_unique<bigbuf>(model);
  playsession(*was, silent, findid(model, "GL", 0, stylecount(model)), acts);
  playsession(*now, silent, findid(model, "LX", 0, stylecount(model)), acts);
  return leftout(ps, *was, *now, acts);
}

TEST(LeftOut, TheChoicesLostAndWhatTheyBrought) {
  const struct {
    const char* name;
    std::vector<std::string> choices;
    std::string note;
  } cases[] = {
      {"kept", {"+MAT"}, ""},
      {"removed", {"+PWR", "-PWR"}, ""},
      // The wipers were the GL's own: not what the power group brought.
      {"lost", {"+MAT", "+PWR"}, "Not on LX, left out: PWR Power group; with them CRUISE Cruise control."},
      {"two", {"+CONV", "+PWR"}, "Not on LX, left out: CONV Convenience group and PWR Power group; with them CRUISE Cruise control."},
  };
  for (const auto& c : cases) EXPECT_EQ(switched(block(), c.choices), c.note) << c.name;
}

TEST(LeftOut, ByCodeWhereNamesWouldNotFitThenCut) {
  const std::string longs =
      "LONG1;O;10;20;A very long description of the first package that fills a row\n"
      "LONG2;O;10;20;A very long description of the second package that fills a row\n"
      "LONG3;O;10;20;A third package with a description of much the same length\n"
      "LONG4;O;10;20;A fourth package with a description of much the same length\n";
  EXPECT_EQ(switched(block(longs), {"+LONG1", "+LONG2", "+PWR"}),
            "Not on LX, left out: LONG1, LONG2 and PWR; with them CRUISE.");
  // Too long even by code (twenty codes): cut to the rows, marked.
  std::string many, excl;
  std::vector<std::string> choices;
  for (int k = 0; k < 20; ++k) {
    const std::string id = "OPT" + std::to_string(100 + k);
    many += id + ";O;10;20;Option " + id + "\n";
    excl += " LX;E;" + id + "\n";
    choices.push_back("+" + id);
  }
  const std::string text = ">s0;\n>S\nGL;O;1;2;GL\nLX;O;1;2;LX\n" + excl + ">O\n" + many;
  const std::string note = switched(text, choices);
  ASSERT_EQ(note.size(), 140u) << note;
  EXPECT_EQ(note.substr(0, 31), "Not on LX, left out: OPT100, OP");
  EXPECT_EQ(note.substr(137), "...");
}

}  // namespace
