// The quotes folder without a screen: numbers, versions and the latest-versions list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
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
  // Another reference is a quote of its own, with a number of its own; every version of a
  // quote keeps the number of its first.
  SavedQuote other = quote("Mr Adeyemi");
  const std::string f4 = save(other, {.file = "quotes/" + f3, .reference = "Mrs Okafor", .version = 3});

  struct Want {
    const SavedQuote& q;
    int version;
    std::string replaces, number;
  };
  for (const Want& w : {Want{first, 1, "", "1"}, Want{second, 2, f1, "1"}, Want{third, 3, f2, "1"}, Want{other, 1, "", "2"}}) {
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

// Files saved when each version took a number of its own read as ever; the next version takes
// the number of the quote's first version, or where that has none (saved before quotes had
// numbers), of its latest numbered one.
TEST(QuotesFolder, AVersionSavedAgainKeepsTheQuotesFirstNumber) {
  for (const auto& [first, second, third] : {std::tuple{"3", "5", "3"}, std::tuple{"", "5", "5"}}) {
    ScratchDir dir;
    std::filesystem::create_directory("quotes");
    auto file = [&](const std::string& name, int version, const std::string& replaces, const std::string& number) {
      std::string t = "vquote saved quote 2\nreference: Ms Osei\ndate: 2027-01-0" + std::to_string(version) + " 10:00\n";
      if (version > 1) t += "version: " + std::to_string(version) + "\nreplaces: " + replaces + "\n";
      t += "make file: autos.94\nmake: Aldara\nmodel: Sorrel sedan\nstyle: SR4DL\ntotals: 1 2\n";
      if (!number.empty()) t += "number: " + number + "\n";
      dir.write("quotes/" + name, t + "end\n");
    };
    file("a1.txt", 1, "", first);
    file("a2.txt", 2, "a1.txt", second);
    file("z.txt", 1, "", "9");  // another quote's
    SavedQuote q = quote("Ms Osei");
    save(q, {.file = "quotes/a2.txt", .reference = "Ms Osei", .version = 2});
    EXPECT_EQ(q.version, 3);
    EXPECT_EQ(q.number, third) << first;
    SavedQuote fresh = quote("Mr Lund");
    save(fresh, {});
    EXPECT_EQ(fresh.number, "10");
  }
}

TEST(QuotesFolder, TheCopyGoesBesideTheQuote) {
  for (const auto& [saved, pdf] : std::vector<std::pair<std::string, std::string>>{
           {"quotes/20270102-1000-okafor.txt", "quotes/20270102-1000-okafor.pdf"},
           {"quotes.d/okafor", "quotes.d/okafor.pdf"},
           {"okafor.txt", "okafor.pdf"}})
    EXPECT_EQ(copypdfpath(saved), pdf);
}

// The list's columns stand where the heading puts them whatever a hand-edited file holds:
// totals of ten digits and more, a bell or a delete in the reference, an overlong style, a
// version past two digits; a file that is no quote gives its name and why.
TEST(QuotesFolder, ListLinesKeepTheirColumns) {
  auto line = [](const std::string& ref, const std::string& style, int32_t list, int version, const char* date) {
    FolderQuote l;
    l.file = "quotes/a.txt";
    l.sq = quote(ref);
    l.sq.style = style;
    l.sq.list = list;
    l.sq.version = version;
    l.sq.date = date;
    return folderline(l);
  };
  const struct {
    std::string line, want;
  } cases[] = {
      {folderheading(), "REFERENCE                VEHICLE           STYLE        TOTAL  V SAVED     "},
      {line("Plain", "SR4DL", 2, 1, "2026-01-05 09:00"),
       "Plain                    Aldara Sorrel sed SR4DL            2  1 2026-01-05"},
      {line("Most negative", "SR4DL", INT32_MIN, 3, "2026-01-03"),
       "Most negative            Aldara Sorrel sed SR4DL  -2147483648  3 2026-01-03"},
      {line("Be\all\x7f rung", "@123456789", 2, 120, "2026-01-02"),
       "Be ll  rung              Aldara Sorrel sed @12345           2 99 2026-01-02"},
      {line(std::string(70, 'R'), "SR4DL", 2, 1, "a date far too long to fit"),
       std::string(24, 'R') + " Aldara Sorrel sed SR4DL            2  1 a date far"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.line, c.want);
  FolderQuote bad;
  bad.file = "quotes/c.txt";
  bad.bad = "quotes/c.txt: cut short";
  EXPECT_EQ(folderline(bad), "c.txt                    not readable: cut short" + std::string(27, ' '));
}
