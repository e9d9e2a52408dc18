// Loading a model: its price block inside the make file or in a file of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "readers_rig.h"

namespace {

class MakeBlocks : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("vq_blocks_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Prices");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const std::filesystem::path& p, const std::string& text) {
    FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  // Turns each line end into two bytes, so that offsets measured on the result match the file that
  // write() stores in binary mode.
  static std::string crlf(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  }
  std::filesystem::path dir;
};

TEST_F(MakeBlocks, BlocksInsideTheMakeFileAndOfTheirOwn) {
  const std::string petrel = "Petrel coupe\n\n>HPetrel\n%875\n>S\nPT2S;O;10471;11990;Petrel S\n PT2S;i;AT4\n"
                             ">O\nAT4;O;0;720;Automatic\n AT4;i;NOPE\n";
  const std::string skarv = "Skarv\n\n>S\nSK4;O;20000;23000;Skarv\n>O\nSR;S;100;120;Sunroof\n";
  // Positions count the bytes as stored, two for each line end; each is written with four
  // digits, so writing it does not move the blocks.
  auto lists = [](long at1, long at2) {
    // With zeros filled in, the lists take 79 bytes, so the Petrel block starts at 79; that block
    // and its "*eof" take 124 more, which puts Skarv at 203.
    char s[128];
    std::snprintf(s, sizeof s, "Aldara\n Sorrel;SEDAN1;13;0\n Petrel coupe;P;12;%04ld\n Skarv;S;23*;%04ld\n*eof\n",
                  at1, at2);
    return std::string(s);
  };
  long at1 = static_cast<long>(crlf(lists(0, 0)).size());
  long at2 = at1 + static_cast<long>(crlf(petrel + "*eof\n").size());
  write(dir / "cars.94", crlf(lists(at1, at2) + petrel + "*eof\n" + skarv));
  write(dir / "Prices" / "SEDAN1S", "Sorrel\n\n>S\nSO;O;9000;10000;Sorrel\n");

  MakeTables mk;
  mk.makefile = (dir / "cars.94").string();
  rig::Loaded l(rig::univ);
  ASSERT_EQ(makeinit(mk, l.ctx), 1);
  ASSERT_EQ(mk.modelcnt, 3);
  // The folder on disk is "Prices" and the prefix says "PRICES\", so the load also depends on
  // names being matched without regard to case and on the backslash working as a separator.
  std::string pfx = (dir / "PRICES").string() + "\\";

  // The order goes from the make file to a file of its own and back, so the last row fails if
  // reading SEDAN1S disturbs the open make file. The '*' comes from the "23*" in Skarv's model
  // line.
  struct Row {
    int model;
    const char* first;
    int optcnt;
    char aprox;
  } rows[] = {{1, "PT2S   ", 2, ' '}, {2, "SK4    ", 2, '*'}, {0, "SO     ", 1, ' '}, {1, "PT2S   ", 2, ' '}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.model);
    l.diags.diags.clear();
    ASSERT_EQ(loadmodel(l.ps, mk, r.model, pfx, l.ctx), 0);
    const bigbuf& b = *l.ps.base2;  // the model as loaded
    EXPECT_STREQ(b.options[0].id, r.first);
    EXPECT_EQ(b.optcnt, r.optcnt);
    EXPECT_EQ(b.options[0].aprox, r.aprox);
    EXPECT_EQ(tablefault(l.ps, b), "");
  }
  // The Petrel block's reports name the make file's own lines.
  ASSERT_EQ(loadmodel(l.ps, mk, 1, pfx, l.ctx), 0);
  const bigbuf& b = *l.ps.base2;
  EXPECT_EQ(b.options[0].cost, 10471);
  // The line gives a cost of 0, so it is worked out from the block's "%875": 720 x 0.875 = 630.
  // The style above has a cost and keeps it.
  EXPECT_EQ(b.options[1].cost, 630);
  // AT4 is defined after the line that refers to it and is still found; the relation to NOPE is
  // reported and dropped.
  EXPECT_EQ(b.options[0].iecnt, 1);
  EXPECT_STREQ(l.ps.stringpt + 1, "Petrel");
  // The title line is the block's one information line and takes the first place in the pool; the
  // 0 after it ends the table.
  EXPECT_EQ(l.ps.infoxrtbl[0], poolstart);
  EXPECT_EQ(l.ps.infoxrtbl[1], 0);
  ASSERT_FALSE(l.diags.diags.empty());
  const Diag& miss = l.diags.diags.back();
  EXPECT_EQ(miss.file, mk.makefile);
  EXPECT_EQ(miss.line, 15);  // " AT4;i;NOPE"
  EXPECT_NE(miss.what.find("NOPE"), std::string::npos);

  // No own file: nothing loaded, the tables untouched.
  std::strcpy(mk.models[0].lstname, "NOSUCH");
  bigbuf before = *l.ps.base2;
  // Model 0 has position 0 in the make file, which sends the load to a file of its own, here
  // NOSUCHS. Index 7 below is outside the three models and fails too.
  EXPECT_EQ(loadmodel(l.ps, mk, 0, pfx, l.ctx), -1);
  EXPECT_EQ(std::memcmp(&before, l.ps.base2.get(), sizeof before), 0);
  EXPECT_EQ(loadmodel(l.ps, mk, 7, pfx, l.ctx), -1);
}

// The name is cut to 12 characters before the "S" is added, so the thirteenth letter M gives way
// to it.
TEST(StyleFileName, PrefixNameAndS) {
  EXPECT_EQ(stylefilename("PRICES\\", "SEDAN1"), "PRICES\\SEDAN1S");
  EXPECT_EQ(stylefilename("", "ABCDEFGHIJKLM"), "ABCDEFGHIJKLS");
}

}  // namespace
