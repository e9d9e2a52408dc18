// The universal option file: which lines count, duplicates, cutting, the store's limit, and a
// missing file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "readers_rig.h"

namespace {

struct Univ {
  PriceSession ps;
  DiagList diags;
  explicit Univ(const std::string& text) {
    ReadCtx ctx;
    ctx.sink = &diags;
    TextFile f;
    f.openmemory(text);
    readuniv(ps, f, ctx);
  }
  // Keeps a number without a text apart from one whose text is empty: "#13;" gives "", while #9
  // without its ';' gives "(none)".
  std::string at(int n) const {
    const char* t = ps.univtext(n);
    return t ? t : "(none)";
  }
};

TEST(UnivFile, WhichLinesCount) {
  // Numbers 1 to 253 are taken, and '#' has to be the first character. The text begins after the
  // first ';' and runs to the line end, so #12 keeps its later semicolons and its blanks, but not
  // the CR LF.
  Univ u("* comment\n"
         "#1;Power steering\n"
         "#0;zero\n"
         "#253;last\n"
         "#254;too high\n"
         "#-3;negative\n"
         "#9 no separator\n"
         " #10;blank first\n"
         "11;no hash\n"
         "#12;semi;colons; kept  \r\n"
         "#13;\n");
  struct Row {
    int n;
    const char* text;
  } rows[] = {{1, "Power steering"}, {0, "(none)"}, {253, "last"}, {254, "(none)"}, {9, "(none)"}, {10, "(none)"}, {11, "(none)"}, {12, "semi;colons; kept  "}, {13, ""}};
  for (const Row& r : rows) EXPECT_EQ(u.at(r.n), r.text) << r.n;
  EXPECT_EQ(tablefault(u.ps, *u.ps.base), "");
}

TEST(UnivFile, LaterDuplicateWinsAndBothAreStored) {
  Univ u("#7;First\n#7;Second\n");
  EXPECT_EQ(u.at(7), "Second");
  // A text takes its length plus a NUL: 5 + 1 for First and 6 + 1 for Second. The first stays in
  // the store though #7 no longer leads to it.
  EXPECT_EQ(u.ps.univused, 6 + 7);
  ASSERT_EQ(u.diags.diags.size(), 1u);
  EXPECT_EQ(u.diags.diags[0].msg1, "#7;Second");
  EXPECT_EQ(u.diags.diags[0].msg2, "is a duplicate.  Hit any key to continue");
  EXPECT_EQ(u.diags.diags[0].line, 2);
}

TEST(UnivFile, TextsAreCutTo44AndLongLinesComeInPieces) {
  std::string longtext(150, 'x');
  Univ u("#20;" + longtext + "\n#21;" + std::string(60, 'y') + "\n");
  EXPECT_EQ(u.at(20), std::string(44, 'x'));
  EXPECT_EQ(u.at(21), std::string(44, 'y'));
  // 44 characters and a NUL for each of the two texts. The rest of #20's long line must add
  // nothing to the store.
  EXPECT_EQ(u.ps.univused, 2 * 45);
}

TEST(UnivFile, StoreNeverOverruns) {
  // 253 texts of 44 characters need 11385 characters; 88 of them fit in 4000.
  std::string text;
  for (int n = 1; n <= 253; ++n) text += "#" + std::to_string(n) + ";" + std::string(50, 'a' + n % 26) + "\n";
  Univ u(text);
  EXPECT_LE(u.ps.univused, univsize);
  // 88 texts of 45 bytes take 3960 of the 4000; the 40 left are too few for another, so 89 to 253
  // are dropped, 165 in all.
  EXPECT_EQ(u.ps.univused, 88 * 45);
  EXPECT_EQ(u.at(88), std::string(44, 'a' + 88 % 26));
  EXPECT_EQ(u.at(89), "(none)");
  EXPECT_EQ(u.at(253), "(none)");
  EXPECT_EQ(tablefault(u.ps, *u.ps.base), "");
  int dropped = 0;
  for (const Diag& d : u.diags.diags) dropped += d.what.find("dropped") != std::string::npos;
  EXPECT_EQ(dropped, 253 - 88);
}

TEST(UnivFile, RereadingReplacesEverything) {
  Univ u("#5;Old\n#6;Six\n");
  ReadCtx ctx;
  TextFile f;
  f.openmemory("#5;New\n");
  readuniv(u.ps, f, ctx);
  EXPECT_EQ(u.at(5), "New");
  EXPECT_EQ(u.at(6), "(none)");
}

TEST(UnivFile, NameFromOptionFileAndYear) {
  // The name is cut at its first dot before the year is put on, so opts.x.y becomes opts.9 and not
  // opts.x.9; blanks at the end of either part go.
  EXPECT_EQ(univfilename("option.YR ", ".94"), "option.94");
  EXPECT_EQ(univfilename("option", ".94 "), "option.94");
  EXPECT_EQ(univfilename("opts.x.y", ".9"), "opts.9");
}

TEST(UnivFile, MissingFileIsToldOnlyThroughResultAndSink) {
  PriceSession ps;
  DiagList diags;
  ReadCtx ctx;
  ctx.sink = &diags;
  testing::internal::CaptureStdout();
  int r = loaduniv(ps, "/nonexistent-folder/option.94", ctx);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(r, -1);
  EXPECT_FALSE(ps.univdataflg);
  ASSERT_EQ(diags.diags.size(), 1u);
  EXPECT_EQ(diags.diags[0].file, "/nonexistent-folder/option.94");
  EXPECT_EQ(diags.diags[0].line, 0);
  EXPECT_TRUE(diags.diags[0].msg1.empty());  // the session shows its own message
}

TEST(UnivFile, OpensThroughDosNames) {
  // The process id keeps test runs at the same time from sharing the folder.
  auto dir = std::filesystem::temp_directory_path() / ("vq_univ_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The name on disk is in capitals, while the one asked for below is lower case with blanks
    // after it. The file is closed before loaduniv so that its buffered text has been written out.
    FILE* f = std::fopen((dir / "OPTION.94").c_str(), "wb");
    std::fputs("#3;Air bags\r\n", f);
    std::fclose(f);
  }
  PriceSession ps;
  ReadCtx ctx;
  EXPECT_EQ(loaduniv(ps, (dir / "option.94  ").string(), ctx), 0);
  EXPECT_TRUE(ps.univdataflg);
  ASSERT_NE(ps.univtext(3), nullptr);
  EXPECT_STREQ(ps.univtext(3), "Air bags");
  std::filesystem::remove_all(dir);
}

}  // namespace
