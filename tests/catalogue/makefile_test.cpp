// Make files: makes, models and their fields, the limits, the "b" alternative and the file left
// open for the price blocks inside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "catalogue/loadmodel.h"
#include "catalogue/makelist.h"
#include "platform/headless.h"

namespace {

// Reads a make file held in memory into fresh tables; cnt keeps what readmakes returned, the
// number of makes.
struct Makes {
  MakeTables mk;
  DiagList diags;
  int cnt = 0;
  explicit Makes(const std::string& text) {
    ReadCtx ctx;
    ctx.sink = &diags;
    TextFile f;
    f.openmemory(text);
    cnt = readmakes(mk, f, ctx);
  }
};

TEST(MakeFile, MakesModelsAndFields) {
  // Orphan comes before any make and is dropped, as is the model line without a semicolon. Lines
  // starting with "#" or ">" and the empty line start no make, and reading stops at "*eof", so
  // Hidden is not seen.
  Makes m(" Orphan;ORPH;1;0\n"
          "Aldara;Aldara Motor Company\n"
          " Sorrel sedan/wagon;SORREL4;13;0\n"
          " Petrel coupe;  PETREL4 old;12*;727\n"
          " No separator here\n"
          " Only;name\n"
          " A model name longer than nineteen;VERYLONGFILENAME99;300;99999\n"
          "A make name longer than seventeen\n"
          "# not a make\n"
          ">X directive\n"
          "\n"
          "Norvik\n"
          " Tail;TAIL;  7 x;  42\n"
          "*eof\n"
          "Hidden\n"
          " Hid;HID;1;0\n");
  ASSERT_EQ(m.cnt, 3);
  const MakeTables& mk = m.mk;
  // modxr is the index of a make's first model. A make without models still gets the index where
  // the next model would go, so the second and third makes both have 4.
  struct MakeRow {
    const char* name;
    int modxr, modcnt;
  } makes[] = {{"Aldara", 0, 4}, {"A make name longe", 4, 0}, {"Norvik", 4, 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(mk.makelist[i].make, makes[i].name);
    EXPECT_EQ(mk.makelist[i].modxr, makes[i].modxr) << i;
    EXPECT_EQ(mk.makelist[i].modcnt, makes[i].modcnt) << i;
  }
  // Names are cut to 19 characters and file names to 13. A file name also loses its leading blanks
  // and ends at the next blank: "  PETREL4 old" gives PETREL4. Missing numbers read as 0, and a
  // "*" directly after the price sets aprox.
  struct ModelRow {
    const char* model;
    const char* file;
    int kprice;
    char aprox;
    long pricefp;
  } models[] = {
      {"Sorrel sedan/wagon", "SORREL4", 13, ' ', 0},
      {"Petrel coupe", "PETREL4", 12, '*', 727},
      {"Only", "name", 0, ' ', 0},
      {"A model name longer", "VERYLONGFILEN", 300, ' ', 99999},  // a price of 300 does not wrap
      {"Tail", "TAIL", 7, ' ', 42},
  };
  ASSERT_EQ(mk.modelcnt, 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(mk.models[i].model, models[i].model);
    EXPECT_STREQ(mk.models[i].lstname, models[i].file);
    EXPECT_EQ(mk.models[i].kprice, models[i].kprice);
    EXPECT_EQ(mk.models[i].aprox, models[i].aprox);
    EXPECT_EQ(mk.models[i].pricefp, models[i].pricefp);
  }
  EXPECT_EQ(mk.modelline[1], 4);
  EXPECT_EQ(findmake(mk, "Norvik"), 2);
  EXPECT_EQ(findmodel(mk, 0, "Petrel coupe"), 1);
  // The search stays within the given make: Petrel belongs to make 0, so make 2 does not find it.
  EXPECT_EQ(findmodel(mk, 2, "Petrel coupe"), -1);
  EXPECT_EQ(findmake(mk, "Hidden"), -1);
}

TEST(MakeFile, TablesNeverOverrun) {
  std::string text;
  // This offers 40 makes and 320 models, more than either table holds. Twelve makes of 8 fill 96
  // places, and the next one gets the last four.
  for (int i = 0; i < 40; ++i) {
    text += "Make" + std::to_string(i) + "\n";
    for (int j = 0; j < 8; ++j) text += " M" + std::to_string(j) + ";F;1;0\n";
  }
  Makes m(text);
  EXPECT_EQ(m.cnt, maxmakes);
  EXPECT_EQ(m.mk.modelcnt, maxmodels);
  // The counts must add up to the models stored; a make that counted a refused model would point
  // past the table.
  int sum = 0;
  for (int i = 0; i < m.cnt; ++i) sum += m.mk.makelist[i].modcnt;
  EXPECT_EQ(sum, maxmodels);
  EXPECT_EQ(m.mk.makelist[12].modcnt, 4);  // the 100th model is the fourth of the 13th make
  EXPECT_EQ(m.mk.makelist[13].modcnt, 0);
}

// Trailing blanks are dropped from the year but kept in the name, and the result is held to 29
// characters, where 40 letters and ".94" would make 43.
TEST(MakeFile, NameIsFileAndYear) {
  EXPECT_EQ(makefilename("cars", ".94"), "cars.94");
  EXPECT_EQ(makefilename("cars  ", ".94 "), "cars  .94");
  EXPECT_EQ(makefilename(std::string(40, 'n'), ".94").size(), 29u);
}

class MakeInit : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("vq_make_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const char* name, const std::string& text) {
    FILE* f = std::fopen((dir / name).c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  std::filesystem::path dir;
};

TEST_F(MakeInit, ReadsTheAlternativeNameAndKeepsItOpen) {
  // The lists take 7 + 15 + 5 = 27 bytes, the offset used for the seek below. The file is stored
  // in capitals, yet makefile ends up with the spelling that was asked for plus "b".
  write("CARS.94B", "Aldara\n Petrel;P;12;0\n*eof\nafter the lists\n");
  MakeTables mk;
  mk.makefile = (dir / "cars.94").string();
  DiagList diags;
  ReadCtx ctx;
  ctx.sink = &diags;
  EXPECT_EQ(makeinit(mk, ctx), 1);
  EXPECT_EQ(mk.nofile, 1);
  EXPECT_EQ(mk.makefile, (dir / "cars.94b").string());
  ASSERT_TRUE(mk.makesfp.isopen());
  // Still open after the lists: the blocks behind "*eof" can be read from it.
  mk.makesfp.seek(27);
  char buf[100];
  ASSERT_NE(mk.makesfp.fgetl(buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "after the lists\n");

  // Its own name, once it exists, is read with nofile back at 0.
  write("cars.94", "Norvik\nKestrel\n");
  // The first call left "cars.94b" in makefile, so the plain name has to be set again before it
  // can be tried.
  mk.makefile = (dir / "cars.94").string();
  EXPECT_EQ(makeinit(mk, ctx), 2);
  EXPECT_EQ(mk.nofile, 0);
  EXPECT_EQ(mk.makefile, (dir / "cars.94").string());
}

TEST_F(MakeInit, NeitherNameOpens) {
  write("cars.94", "Aldara\n Petrel;P;12;0\n");
  MakeTables mk;
  mk.makefile = (dir / "cars.94").string();
  ReadCtx ctx;
  ASSERT_EQ(makeinit(mk, ctx), 1);

  // The one key queued here answers the error message; none left afterwards shows that the message
  // waited for it.
  Headless con{' '};
  ctx.con = &con;
  mk.makefile = (dir / "trucks.94").string();
  EXPECT_EQ(makeinit(mk, ctx), 0);
  EXPECT_EQ(con.script().shown.text(23, 3, 22), "IO error on make file.");
  EXPECT_EQ(con.keysleft(), 0u);
  // nofile stays 1 after a failure, since the alternative name was the last one tried.
  EXPECT_EQ(mk.nofile, 1);
  // The tables keep the make file read before.
  EXPECT_EQ(mk.makecnt, 1);
  EXPECT_STREQ(mk.models[0].model, "Petrel");
}

}  // namespace
