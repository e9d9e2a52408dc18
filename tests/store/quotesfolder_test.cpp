// The quotes folder without a screen: numbers, versions and the latest-versions list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "store/quotesfolder.h"
#include "../scratchdir.h"

namespace {

SavedQuote quote(const std::string& reference) {
  SavedQuote q;
  q.reference = reference;
  q.makefile = "autos.94";
  q.make = "Aldara";
  q.model = "Sorrel sedan";
  q.style = "SR4DL";
  q.choices = {"+A"};
  return q;
}

// Saved with before as the quote on screen; its file's name (no folder), and the quote as saved.
std::string save(SavedQuote& q, const QuoteBefore& before) {
  std::string path;
  EXPECT_EQ(savequotefile("quotes", q, before, path), "");
  return filepart(path);
}

}  // namespace

TEST(QuotesFolder, VersionsFollowTheLatestAndOnlyTheLatestAreListed) {
  ScratchDir dir;
  SavedQuote first = quote("Mrs Okafor");
  const std::string f1 = save(first, {});
  SavedQuote second = quote("Mrs Okafor");
  const std::string f2 = save(second, {.file = "quotes/" + f1, .reference = "Mrs Okafor", .version = 1});
  // Saved again from the first version: the third, after the second, not a second version twice.
  SavedQuote third = quote("Mrs Okafor");
  const std::string f3 = save(third, {.file = "quotes/" + f1, .reference = "Mrs Okafor", .version = 1});
  // Another reference is a quote of its own.
  SavedQuote other = quote("Mr Adeyemi");
  const std::string f4 = save(other, {.file = "quotes/" + f3, .reference = "Mrs Okafor", .version = 3});

  struct Want {
    const SavedQuote& q;
    int version;
    std::string replaces, number;
  };
  for (const Want& w : {Want{first, 1, "", "1"}, Want{second, 2, f1, "2"}, Want{third, 3, f2, "3"}, Want{other, 1, "", "4"}}) {
    EXPECT_EQ(w.q.version, w.version) << w.q.number;
    EXPECT_EQ(w.q.replaces, w.replaces) << w.q.number;
    EXPECT_EQ(w.q.number, w.number);
  }

  dir.write("quotes/junk.txt", "not a quote\n");
  std::string bad;
  const std::vector<FolderQuote> all = readquotes("quotes", bad);
  ASSERT_EQ(bad, "");
  ASSERT_EQ(all.size(), 5u);
  std::vector<std::string> latest;
  for (int i : shownquotes(all, false))
    latest.push_back(filepart(all[static_cast<size_t>(i)].file) + (all[static_cast<size_t>(i)].bad.empty() ? "" : " bad"));
  std::sort(latest.begin(), latest.end());
  std::vector<std::string> want = {f3, f4, "junk.txt bad"};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(latest, want);
  EXPECT_EQ(shownquotes(all, true).size(), 5u);
  // Why a file is no quote names it, as the checker's messages do.
  for (const FolderQuote& l : all)
    if (!l.bad.empty()) {
      EXPECT_EQ(l.bad.rfind("quotes/junk.txt: ", 0), 0u) << l.bad;
    }
}

TEST(QuotesFolder, TheCopyGoesBesideTheQuote) {
  for (const auto& [saved, pdf] : std::vector<std::pair<std::string, std::string>>{
           {"quotes/20270102-1000-okafor.txt", "quotes/20270102-1000-okafor.pdf"},
           {"quotes.d/okafor", "quotes.d/okafor.pdf"},
           {"okafor.txt", "okafor.pdf"}})
    EXPECT_EQ(copypdfpath(saved), pdf);
}
