// "?" on the quote as it stands: on the demo's Sorrel and Cairn, with the customer's choices in
// place, every entry's trial agrees with what its real key then does on the option screen; the
// answers a salesperson reads for the two packages that used to contradict themselves; a
// choice of the user's that a package took over comes back when the package goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "optrig.h"
#include "catalogue/codes.h"
#include "rules/explain.h"
#include "rules/enginescript.h"

namespace {

using Strings = std::vector<std::string>;

std::string demofile(const char* name) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "../../demo" / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A demo model on the option screen with Alt-L on, so that every entry can be highlighted.
struct Demo {
  optrig::Rig r;
  Demo(const char* file, const char* style, std::initializer_list<const char*> choices)
      : r(demofile(file), demofile("option.94")) {
    *r.q.ps->base2 = r.b();
    r.open(style);
    for (const char* id : choices) r.to(id).key(Key::Plus);
    r.key(Key::AltL);
  }
  void highlight(int x) {
    while (r.st.entry > x) r.key(Key::Up);
    while (r.st.entry < x) r.key(Key::Down);
    ASSERT_EQ(r.st.entry, x);
  }
  std::string all(int x) {
    std::string s;
    for (const std::string& l : explaintext(*r.q.ps, x)) s += l + "\n";
    return s;
  }
};

std::string figures(const Grandtotal& t) { return "total " + amount(t.cost) + " / " + amount(t.list); }

// What must hold for one entry: the trial and the real key leave the same tables, and the
// words say the totals they leave (or that + refuses, when the key changed nothing).
void walk(const char* file, const char* style, std::initializer_list<const char*> choices) {
  Demo first(file, style, choices);
  const int n = entrycount(first.r.b());
  int tried = 0;
  for (int x = stylecount(first.r.b()); x < n; ++x) {
    Demo d(file, style, choices);
    const bigbuf& b = d.r.b();
    if (!chkifdisp(d.r.q, x)) continue;
    const option before = b.options[x];
    const WhatIf w = whatif(b, x);
    const std::string text = d.all(x);
    d.highlight(x);
    if (before.stat == status::packageonly) d.r.con.keys({' '});  // "Comes only with ..."
    d.r.key(w.kind == '-' ? Key::Minus : Key::Plus);
    SCOPED_TRACE(std::string(file) + " entry " + std::to_string(x + 1) + "\n" + text);
    for (int y = 0; y < n; ++y) {
      const option &t = w.after->options[y], &k = b.options[y];
      EXPECT_EQ(t.stat, k.stat) << "entry " << y + 1;
      EXPECT_EQ(t.discost, k.discost) << "entry " << y + 1;
      EXPECT_EQ(t.dislist, k.dislist) << "entry " << y + 1;
    }
    const Grandtotal real = grandtotal(b);
    EXPECT_EQ(w.now.cost, real.cost);
    EXPECT_EQ(w.now.list, real.list);
    const bool addable = before.stat == status::offered || before.stat == status::madeoptional ||
                         before.stat == status::shipping;
    if ((addable || w.kind == '-') && before.orgstat != before.stat) {
      if (b.options[x].stat == before.stat)
        EXPECT_NE(text.find("+ refuses it now: it needs"), std::string::npos);
      else
        EXPECT_NE(text.find(figures(real)), std::string::npos);
    }
    // Never both: the trial's refusal and a requirement met now.
    EXPECT_FALSE(text.find("requirements are met now") != std::string::npos &&
                 text.find("+ refuses it now") != std::string::npos);
    ++tried;
  }
  EXPECT_GT(tried, 25);
}

TEST(WhatIf, EveryEntryOfTheSorrelAgreesWithItsKey) { walk("SORREL4S", "SR4GL", {"AC"}); }
TEST(WhatIf, EveryEntryOfTheCairnAgreesWithItsKey) { walk("CAIRN4S", "CR2S", {"E30"}); }

// The lines of the salesperson's part from the one that starts with head, up to the next line
// that does not start with a blank.
Strings part(const Strings& all, const std::string& head) {
  Strings out;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].rfind(head, 0) != 0) continue;
    out.push_back(all[i]);
    while (++i < all.size() && all[i][0] == ' ') out.push_back(all[i]);
    break;
  }
  return out;
}

TEST(WhatIf, TheLuxuryGroupAfterAirConditioningSaysWhatPlusDoes) {
  Demo d("SORREL4S", "SR4GL", {"AC"});
  const Strings all = explaintext(*d.r.q.ps, d.r.find("LUXGP"));
  EXPECT_EQ(all.at(0), "Offered, not selected: + adds it.");
  EXPECT_EQ(part(all, "It requires"), (Strings{"It requires #17 AC Air conditioning (now selected)."}));
  EXPECT_EQ(part(all, "Adding it"),
            (Strings{"Adding it (+) on the quote as it stands:",
                     "  includes #20 Cruise control",
                     "  includes #21 Tilt steering wheel",
                     "  rules out #23 CONVGP Convenience group",
                     "  rules out #26 PWRGRP Power group: windows, locks, mirrors",
                     "  includes #27 Power windows",
                     "  includes #28 Power door locks",
                     "  includes #29 Dual power mirrors",
                     "  includes #33 Power driver seat, 6-way",
                     "  reprices #43 Cast alloy wheels to 240 / 280",
                     "  adds 1020 / 1190: total 15 039 / 17 245"}));
  EXPECT_EQ(part(all, "As a package"),
            (Strings{"As a package: its members sold on their own here, #20 Cruise control",
                     "  185 / 215 and #21 Tilt steering wheel 115 / 135, cost 300 / 350",
                     "  together."}));
  EXPECT_EQ(part(all, "At 1020"), (Strings{"At 1020 / 1190 it costs 720 / 840 more than they do."}));
  // The author's details come after the plain part.
  const auto author = std::find(all.begin(), all.end(), std::string(authorhead));
  ASSERT_NE(author, all.end());
  EXPECT_LT(std::find(all.begin(), all.end(), "Adding it (+) on the quote as it stands:"), author);
  EXPECT_GT(std::find(all.begin(), all.end(), "Requires #17 AC Air conditioning: now S selected, line ?"), author);
}

}  // namespace

namespace {

TEST(WhatIf, TheTowingPackageOnACairnWithItsV6) {
  Demo d("CAIRN4S", "CR2S", {"E30"});
  const Strings all = explaintext(*d.r.q.ps, d.r.find("TOWPKG"));
  EXPECT_EQ(part(all, "It requires"), (Strings{"It requires one of #6 E30 3.0 litre V6, 145 hp (now selected), #7 E40 4.0",
                                               "  litre V6, 160 hp (now ruled out)."}));
  EXPECT_EQ(part(all, "These requirements"), (Strings{"These requirements are met now."}));
  EXPECT_EQ(part(all, "Adding it"), (Strings{"Adding it (+) on the quote as it stands:",
                                             "  includes #13 Trailer hitch, class II",
                                             "  includes #14 Heavy-duty engine cooling",
                                             "  includes #15 Heavy-duty battery",
                                             "  adds 295 / 345: total 11 315 / 13 225"}));
}

TEST(WhatIf, APackageThatSavesAndOneTheUserHadChosenPartOf) {
  Demo d("SORREL4S", "SR4GL", {"#11"});
  const int group = d.r.find("CONVGP");
  Strings all = explaintext(*d.r.q.ps, group);
  EXPECT_EQ(part(all, "Adding it"), (Strings{"Adding it (+) on the quote as it stands:",
                                             "  selects #20 Cruise control, at no charge, which you chose: it comes back",
                                             "    if this goes",
                                             "  selects #21 Tilt steering wheel, at no charge",
                                             "  includes #22 Intermittent windshield wipers",
                                             "  adds 65 / 75: total 13 590 / 15 565"}));
  EXPECT_EQ(part(all, "At 250"), (Strings{"At 250 / 290 it saves 50 / 60 on them."}));
  EXPECT_EQ(part(all, "Already standard"), (Strings{"Already standard on this style: #22 Intermittent windshield wipers."}));
  d.highlight(group);
  d.r.key(Key::Plus);
  all = explaintext(*d.r.q.ps, group);
  EXPECT_EQ(part(all, "Removing it"), (Strings{"Removing it (-) on the quote as it stands:",
                                               "  gives back #20 Cruise control, as you had chosen it, at 185 / 215",
                                               "  no longer selects #21 Tilt steering wheel",
                                               "  no longer includes #22 Intermittent windshield wipers",
                                               "  takes off 65 / 75: total 13 525 / 15 490"}));
  all = explaintext(*d.r.q.ps, d.r.find("#11"));
  EXPECT_EQ(all.at(0), "Selected with #23 CONVGP Convenience group, and charged.");
  EXPECT_EQ(all.at(1), "You chose it yourself: it is selected again when the package goes.");
}

TEST(WhatIf, ARefusedAddNamesTheRequirementAndNothingElse) {
  Demo d("SORREL4S", "SR4GL", {});
  const Strings all = explaintext(*d.r.q.ps, d.r.find("LUXGP"));
  EXPECT_EQ(all.at(0), "Offered, not selected: + adds it once its requirements are met.");
  EXPECT_EQ(part(all, "Not met now"), (Strings{"Not met now: it needs #17 AC Air conditioning."}));
  EXPECT_EQ(part(all, "+ refuses"), (Strings{"+ refuses it now: it needs #17 AC Air conditioning."}));
  EXPECT_TRUE(part(all, "Adding it").empty());
  // Two requirements unmet: both named, not only the one + would refuse first.
  const Strings tow = explaintext(*d.r.q.ps, d.r.find("TOWPKG"));
  EXPECT_EQ(part(tow, "Not met now"), (Strings{"Not met now: it needs #11 AT4 4-speed automatic transmission and one of",
                                               "  #7 E20 2.0 litre 16-valve 4-cylinder, 130 hp or #8 E25 2.5 litre V6, 160",
                                               "  hp."}));
}

// Air conditioning off under the Luxury group: the group it takes with it comes first, then
// what the group had brought.
TEST(WhatIf, WhatARemovalDropsIsSaidBeforeWhatFollowsFromIt) {
  Demo d("SORREL4S", "SR4GL", {"AC", "LUXGP"});
  const Strings all = explaintext(*d.r.q.ps, d.r.find("AC"));
  const Strings removing = part(all, "Removing it");
  ASSERT_GE(removing.size(), 3u);
  EXPECT_EQ(removing[1], "  drops #32 LUXGP Luxury group, which requires #17 AC Air conditioning");
  EXPECT_EQ(removing[2], "  no longer includes #20 Cruise control");
  EXPECT_EQ(removing.back(), "  takes off 1699 / 1970: total 13 340 / 15 275");
}

TEST(WhatIf, AStyleRuleSaysOnWhichStylesItIsOffered) {
  Demo d("SORREL4S", "SR4GL", {});
  // The LX alone offers the leather seats; the DL rules the Sport package out, the GLs offer it.
  EXPECT_EQ(explaintext(*d.r.q.ps, d.r.find("#17")).at(0), "Not available on the SR4GL; offered on the SR4LX.");
  Demo dl("SORREL4S", "SR4DL", {});
  EXPECT_EQ(explaintext(*dl.r.q.ps, dl.r.find("SPORT")).at(0), "Not available on the SR4DL; offered on the SR4GL and the SR4LX.");
  EXPECT_EQ(explaintext(*dl.r.q.ps, dl.r.find("#13")).at(0), "Offered, not selected: + adds it.");
  EXPECT_EQ(explaintext(*d.r.q.ps, d.r.find("#13")).at(0), "Standard on the SR4GL: no charge.");
}

TEST(WhatIf, MoneyIsGroupedFromFiveDigitsOn) {
  const struct {
    long v;
    const char* want;
  } cases[] = {{0, "0"}, {1020, "1020"}, {-9999, "-9999"}, {16114, "16 114"}, {-123456, "-123 456"}, {1234567, "1 234 567"}};
  for (const auto& c : cases) EXPECT_EQ(amount(c.v), c.want) << c.v;
}

}  // namespace
