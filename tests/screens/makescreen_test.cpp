// The make-file box, the make and model screen and the session around them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../platform/picture.h"
#include "screens/session.h"
#include "quote_rig.h"

namespace {

const char* const sorrel =
    "Sorrel information line.\n"
    ">HAldara Sorrel 1994\n>s395;\n>S\n"
    "SR4DL;O;11280;12960;Sorrel DL 4-door sedan\n"
    ">O\nA;O;100;120;Option A\n";

const char* const petrel = ">HAldara Petrel 1994\n>s395;\n>S\nPT2;O;14000;16000;Petrel coupe\n";

// A make file whose second model's block stands inside it, after the lists.
std::string autos() {
  std::string lists = makeline("Aldara") + modelline("Sorrel sedan", "SORREL4", 13) + "@PETREL" +
                      modelline("Linnet hatchback", "LINNET4", 9, 0, "*") + makeline("Empty") +
                      makeline("Norvik") + modelline("Fjell wagon", "FJELL4", 18) + "*eof\n";
  const size_t at = lists.find("@PETREL");
  std::string line = modelline("Petrel coupe", "PETREL4", 12, 1);
  // The position counts the bytes of the file; it moves with the digits it is written with.
  for (long pos = 0; pos != static_cast<long>(lists.size() - 7 + line.size());) {
    pos = static_cast<long>(lists.size() - 7 + line.size());
    line = modelline("Petrel coupe", "PETREL4", 12, pos);
  }
  lists.replace(at, 7, line);
  return lists + petrel;
}

struct MakeScreen : ::testing::Test, QuoteRig {
  MakeScreen() {
    file("option.94", "#1;Air conditioning\n");
    file("autos.94", autos());
    file("SORREL4S", sorrel);
    conf("M;Automobiles;autos;");
    conf("m1;Cars of the year;");
  }
};

TEST_F(MakeScreen, TwoColumnsAsDrawn) {
  session();
  const Screen& s = shown();
  const Attrs& a = con.attrs;
  EXPECT_EQ(picture(s, 0, 0, 54), "╔════════════════════════SELECT MAKE AND MODEL  1994 ═");
  EXPECT_EQ(s.text(2, 40 - 16 / 2, 16), "Cars of the year");
  EXPECT_EQ(s.text(24, 5, 66), "UP/Down=Select ENTER/Right=choice Esc/BkSp=previous menu F7=Dealer");
  // Three makes: firstline (26 - 3) / 2 = 11, the box from row 10 to 14.
  EXPECT_EQ(picture(s, 10, 10, 21), "╔═══════MAKE════════╗");
  EXPECT_EQ(picture(s, 14, 10, 21), "╚═══════════════════╝");
  EXPECT_EQ(s.text(11, 12, 6), "Aldara");
  EXPECT_EQ(s.attr(11, 12), revatr(a.selectatr));
  EXPECT_EQ(s.attr(11, 18), a.selectatr);  // the highlight covers the name only
  EXPECT_EQ(s.attr(12, 12), a.selectatr);
  // The first make's three models: modtop 11.
  EXPECT_EQ(picture(s, 10, 45, 26), "╔═══════MODEL════════════╗");
  EXPECT_EQ(s.text(11, 46, 24), "Sorrel sedan         13K");
  EXPECT_EQ(s.text(13, 46, 24), "Linnet hatchback      9K");
  EXPECT_EQ(s.attr(11, 46), a.selectatr);
  EXPECT_EQ(s.attr(10, 45), a.selectboxatr);
  EXPECT_EQ(s.attr(5, 50), a.backatr);
}

TEST_F(MakeScreen, MakeWithoutModelsAndWrapAround) {
  con.keys({Key::Down});
  session();
  EXPECT_EQ(picture(shown(), 10, 45, 26), "╔════════════════════════╗");
  EXPECT_EQ(shown().text(12, 50, 9), "NO MODELS");
  EXPECT_EQ(shown().text(13, 49, 10), " AVAILABLE");
  EXPECT_EQ(shown().attr(10, 45), con.attrs.selectatr);
  EXPECT_EQ(shown().attr(12, 50), con.attrs.selectboxatr);

  QuoteRig& r = *this;
  r.con.keys({Key::Up});  // a new session starts on the first make; Up wraps to the last
  session();
  EXPECT_EQ(shown().attr(13, 12), revatr(con.attrs.selectatr));
  EXPECT_EQ(shown().text(12, 46, 24), "Fjell wagon          18K");  // one model: modtop 12
}

TEST_F(MakeScreen, HeldArrowStopsWhenReleased) {
  // A Down with three repeats already waiting: the repeats are dropped, one step is made.
  con.pace().keys({Key::Down}).ahead({Key::Down, Key::Down, Key::Down});
  session();
  EXPECT_EQ(shown().attr(12, 12), revatr(con.attrs.selectatr));
  EXPECT_EQ(shown().text(12, 50, 9), "NO MODELS");
}

TEST_F(MakeScreen, ModelColumnWrapsAndComesBackAfterAModel) {
  con.keys({Key::Enter, Key::Up});
  session();
  EXPECT_EQ(shown().attr(13, 46), revatr(con.attrs.selectatr));
  EXPECT_EQ(shown().text(24, 5, 66), "UP/Down=Select   ENTER=choice   Esc/Left=previous menu   F7=Dealer");

  // Quoting the second model (its block is in the make file) and leaving its styles brings the
  // same make and model back highlighted.
  con.keys({Key::Enter, Key::Down, Key::Enter, Key::Esc});
  session();
  EXPECT_EQ(shown().text(11, 12, 6), "Aldara");
  EXPECT_EQ(shown().attr(11, 12), revatr(con.attrs.selectatr));
  EXPECT_EQ(shown().attr(12, 46), revatr(con.attrs.selectatr));
  EXPECT_EQ(shown().text(12, 46, 12), "Petrel coupe");
}

TEST_F(MakeScreen, ModelsLoadFromTheirOwnFileOrTheMakeFile) {
  con.keys({Key::Enter, Key::Enter});
  session();
  EXPECT_EQ(shown().text(0, 30, 18), "SELECT MODEL STYLE");
  EXPECT_EQ(shown().text(1, 2, 19), "Aldara Sorrel 1994 ");
  EXPECT_EQ(shown().text(4, 3, 5), "SR4DL");

  con.keys({Key::Enter, Key::Down, Key::Enter});
  session();
  EXPECT_EQ(shown().text(1, 2, 18), "Aldara Petrel 1994");
  EXPECT_EQ(shown().text(4, 3, 3), "PT2");
}

TEST_F(MakeScreen, MissingOrUnreadablePriceFile) {
  dir.write("LINNET4S", "");
  std::filesystem::remove(dir.path() + "/LINNET4S");
  std::filesystem::create_directory(dir.path() + "/LINNET4S");  // a folder is no price file
  con.keys({Key::Enter, Key::Down, Key::Down, Key::Enter});
  session();
  EXPECT_EQ(shown().text(23, 3, 29), "NO INFORMATION FOR THIS MODEL");
  EXPECT_EQ(shown().text(13, 46, 16), "Linnet hatchback");  // the screen stays as it was

  con.keys({Key::Down, Key::Down, Key::Enter, Key::Enter});
  session();
  EXPECT_EQ(shown().text(23, 3, 29), "NO INFORMATION FOR THIS MODEL");  // Fjell has no file
}

TEST_F(MakeScreen, ModelYearSteps) {
  struct Step {
    const char* year;
    int key;
    const char* title;
    const char* after;
  };
  const Step steps[] = {
      {"94", '+', "SELECT MAKE AND MODEL  1995", ".95"},
      {"10", '-', "SELECT MAKE AND MODEL  19 9", ". 9"},
      {"99", '+', "SELECT MAKE AND MODEL  19100", ".100"},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.year);
    conf(std::string("Y;") + st.year);
    file(std::string("option.") + st.year, "#1;A\n");
    file(std::string("autos.") + st.year, autos());
    con.keys({Key::Enter, st.key});
    session();
    EXPECT_EQ(shown().text(0, 25, static_cast<int>(std::strlen(st.title))), st.title);
    EXPECT_EQ(mem.files.autoyear, st.after);
  }
  // The new year names the files of the next session: option.10 (the first three characters
  // of the suffix) exists, autos.100 does not.
  con.keys({});
  session();
  EXPECT_EQ(shown().text(23, 3, 33), "IO error on make file. autos.100 ");
}

TEST_F(MakeScreen, LongModelListScrollsInsideItsBox) {
  std::string lists = makeline("Big");
  for (int i = 1; i <= 25; ++i) lists += modelline("Model " + std::to_string(i), "M", i);
  file("autos.94", lists);
  con.keys({Key::Enter});
  for (int i = 0; i < 18; ++i) con.keys({Key::Down});
  session();
  const Screen& s = shown();
  // The box keeps its 18-model size (rows 3 to 22); model 19 is highlighted on the last row.
  EXPECT_EQ(picture(s, 3, 45, 26), "╔═══════MODEL═════════↑══╗");
  EXPECT_EQ(picture(s, 3, 67, 1), "↑");
  EXPECT_EQ(picture(s, 22, 67, 1), "↓");
  EXPECT_EQ(s.text(21, 46, 8), "Model 19");
  EXPECT_EQ(s.attr(21, 46), revatr(con.attrs.selectatr));
  EXPECT_EQ(s.text(4, 46, 8), "Model 2 ");
  EXPECT_EQ(s.text(2, 50, 21), std::string(21, ' '));  // nothing above or below the box is touched
  EXPECT_EQ(s.text(23, 45, 26), std::string(26, ' '));

  con.keys({Key::Enter, Key::Up});  // from the first model Up wraps to the last
  session();
  EXPECT_EQ(shown().text(21, 46, 8), "Model 25");
  EXPECT_EQ(shown().attr(21, 46), revatr(con.attrs.selectatr));
  EXPECT_EQ(picture(shown(), 22, 67, 1), "═");
}

TEST_F(MakeScreen, EmptyMakeListCanOnlyBeLeft) {
  std::filesystem::remove(dir.path() + "/autos.94");
  con.keys({Key::Down, Key::Enter, Key::Right, Key::F7, Key::Up, Key::Esc});
  EXPECT_EQ(sessionends(), 0);
  // The failure was shown once, at the start; the box is empty.
  EXPECT_EQ(picture(shown(), 12, 10, 21), "╔═══════MAKE════════╗");
  EXPECT_EQ(picture(shown(), 13, 10, 21), "╚═══════════════════╝");
  EXPECT_EQ(shown().text(11, 46, 10), std::string(10, ' '));
}

TEST_F(MakeScreen, BinaryMakeFile) {
  std::string junk;
  for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 37) % 256);
  file("autos.94", junk);
  con.keys({Key::Down, Key::Enter, Key::Enter, Key::Down, Key::Enter, Key::Esc, Key::Esc, Key::Esc});
  EXPECT_NO_THROW(price(con, cfg, sw, mem));
}

// From the menu's dealer entry the first Enter, Esc or Backspace lists the dealers of the
// highlighted make instead; the next acts as usual. Right ignores the flag.
TEST_F(MakeScreen, DealerEntryListsDealersFirst) {
  mem.makes.listdealer = 1;
  con.keys({Key::Esc, Key::Esc, Key::Esc});  // the listing (here: its message), then Esc leaves
  EXPECT_EQ(sessionends(), 0);
  EXPECT_EQ(mem.makes.listdealer, 0);

  mem.makes.listdealer = 1;
  con.keys({Key::Right});
  session();
  EXPECT_EQ(mem.makes.listdealer, 1);
  EXPECT_EQ(shown().attr(11, 46), revatr(con.attrs.selectatr));  // on the models
}

struct MakeFiles : MakeScreen {
  MakeFiles() {
    conf("M;Trucks;trucks;");
    conf("m2;Trucks of the year;");
    file("trucks.94", makeline("Drover") + modelline("Van", "VAN4", 20));
  }
};

TEST_F(MakeFiles, BoxChoosesTheMakeFileAndComesBackOnEsc) {
  session();
  const Screen& s = shown();
  // Two files: top = 10 - 1 = 9, the box from row 9 to 12.
  EXPECT_EQ(picture(s, 9, 25, 31), "╔═════════════════════════════╗");
  EXPECT_EQ(picture(s, 12, 25, 31), "╚═Up/Down=move  ENTER=choice══╝");
  EXPECT_EQ(s.text(10, 27, 11), "Automobiles");
  EXPECT_EQ(s.attr(10, 27), revatr(con.attrs.selectatr));
  EXPECT_EQ(s.attr(11, 27), con.attrs.selectatr);

  con.keys({Key::Up, Key::Down, Key::Down, Key::Enter});
  session();
  EXPECT_EQ(shown().text(2, 40 - 18 / 2, 18), "Trucks of the year");
  EXPECT_EQ(shown().text(12, 12, 6), "Drover");
  EXPECT_EQ(mem.makes.opt, 1);

  // Esc on the makes reopens the box on the file chosen last; Esc there ends the session.
  con.keys({Key::Esc, Key::Esc});
  EXPECT_EQ(sessionends(), 0);
  EXPECT_EQ(mem.makes.opt, 1);
  EXPECT_EQ(shown().attr(11, 27), revatr(con.attrs.selectatr));
}

// A year stepped on the models to one without files: the make file that did not open is
// named, and "+" and "-" on the empty make column and in the box lead back to the makes.
TEST_F(MakeFiles, YearStepsLeadBackFromAYearWithoutFiles) {
  const std::string h(78, '\xCD');
  struct Step {
    std::vector<int> keys;  // from the start of the session
    std::function<void(const Screen&)> check;
  };
  const Step steps[] = {
      {{Key::Enter, '+'}, [](const Screen& s) { EXPECT_EQ(s.text(0, 25, 27), "SELECT MAKE AND MODEL  1995"); }},
      {{Key::Enter, Key::Enter, '+', Key::Esc, Key::Esc, Key::Enter},
       [](const Screen& s) {
         EXPECT_EQ(s.text(23, 3, 33), "IO error on make file. autos.95  ");
       }},
      {{Key::Enter, Key::Enter, '+', Key::Esc, Key::Esc, Key::Enter, ' ', '-'},
       [](const Screen& s) {
         EXPECT_EQ(s.text(0, 25, 27), "SELECT MAKE AND MODEL  1994");
         EXPECT_EQ(s.text(1, 15, 52), "No Price data for these Auto on this disk/directory.");
       }},
      {{Key::Enter, Key::Enter, '+', Key::Esc, Key::Esc, Key::Enter, ' ', '-', Key::Esc, '+'},
       [](const Screen& s) { EXPECT_EQ(picture(s, 9, 25, 31), "╔═══════════ 1995 ════════════╗"); }},
      {{Key::Enter, Key::Enter, '+', Key::Esc, Key::Esc, Key::Enter, ' ', '-', Key::Esc, '+', '-'},
       [](const Screen& s) {
         EXPECT_EQ(picture(s, 9, 25, 31), "╔═══════════ 1994 ════════════╗");
         EXPECT_EQ(picture(s, 12, 25, 31), "╚═Up/Down=move  ENTER=choice══╝");
       }},
      {{Key::Enter, Key::Enter, '+', Key::Esc, Key::Esc, Key::Enter, ' ', '-', Key::Esc, '+', '-', Key::Enter},
       [](const Screen& s) {
         EXPECT_EQ(s.text(11, 12, 6), "Aldara");
         EXPECT_EQ(s.text(11, 46, 24), "Sorrel sedan         13K");
       }},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.keys.size());
    mem.files = {};  // each run starts from the configuration's year
    for (int k : st.keys) con.keys({k});
    session();
    st.check(shown());
  }
  EXPECT_EQ(mem.files.autoyear, ".94");
}

TEST_F(MakeFiles, NameTooLongForItsYearIsRefused) {
  conf("M;Long;abcdefghijklmnopqrstuvwxyz12;");  // 28 characters and ".94" make 31
  con.keys({Key::Down, Key::Down, Key::Enter});
  session();
  EXPECT_EQ(shown().text(23, 3, 38), "Make file name too long for its year: ");
  EXPECT_EQ(shown().text(11, 27, 6), "Trucks");  // the box is still there
}

TEST(Session, MissingUniversalFileEndsAtOnce) {
  QuoteRig r;
  r.conf("M;Automobiles;autos;");
  r.con.keys({' '});
  EXPECT_EQ(r.sessionends(), -1);
  EXPECT_EQ(r.shown().text(23, 3, 38), "IO error on option.YR file. option.94 ");
}

}  // namespace
