// Configuration lines, the text buffer and its slots, and reading the two files.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/textfile.h"
#include "catalogue/config.h"
#include "catalogue/diag.h"
#include "../scratchdir.h"
#include "platform/headless.h"

namespace {

// Lines pile up on one fresh Config in the order given, so a test can depend on what an earlier
// line set up, such as an "ms" line before the texts. Nothing is read from disk here; the tests
// that go through readconfig write their own files.
Config apply(std::initializer_list<const char*> lines) {
  Config cfg;
  for (const char* l : lines) procconf(cfg, l);
  return cfg;
}

// Every slot is empty or names a text that lies wholly inside the buffer.
void expectslotsinside(const Config& cfg) {
  const int size = static_cast<int>(cfg.msgbufpt.size());
  auto check = [&](int off) {
    // Offset 0 means an empty slot, which is why stored texts begin at 2 and offset 1 never counts
    // as a valid one.
    if (off == 0) return;
    EXPECT_GE(off, 2);
    // The fatal form leaves the lambda at once, so the scan below never indexes the buffer with an
    // offset beyond its end. The remaining slots are still checked, since only this one call
    // returns.
    ASSERT_LT(off, size);
    bool ended = false;
    // A text counts as inside only if its closing zero is found before the buffer ends; a valid
    // start alone would not show that.
    for (int i = off; i < size && !ended; ++i) ended = cfg.msgbufpt[i] == 0;
    EXPECT_TRUE(ended) << "text at " << off << " runs off the buffer";
  };
  for (int off : cfg.msgxr) check(off);
  for (int off : cfg.footxr) check(off);
  for (int off : cfg.hdrxr) check(off);
}

// Each field has its own longest length, and the over-long cases pin it: 23 characters for the
// save file, 16 for the style prefix, 11 for the help file, 12 for the logo and 19 for a printer
// device. A printer value starting with '|' is a command and is kept whole.
TEST(ConfigLine, SingleSettings) {
  struct Case {
    const char* line;
    std::string Config::*field;
    const char* want;
  };
  // The year becomes a dot and the number padded to two places, cut to five characters in all: 5
  // gives ". 5", 1995 gives ".1995" and 123456 gives ".1234". Zero, an empty value or a word gives
  // ".90", and a number too large for an integer ends as ".9999" instead of wrapping round.
  const Case cases[] = {
      {"9;VQ_save2.dat;\n", &Config::p900save, "VQ_save2.dat"},
      {"9;abcdefghijklmnopqrstuvwxyz;\n", &Config::p900save, "abcdefghijklmnopqrstuvw"},
      {"L;prices/;\n", &Config::stylefilepfx, "prices/"},
      {"Lpfx;a/b/c/d/e/f/g/h/i/j/;\n", &Config::stylefilepfx, "a/b/c/d/e/f/g/h/"},
      {"Y;95\n", &Config::autoyear, ".95"},
      {"Y;95;\n", &Config::autoyear, ".95"},
      {"Y;0\n", &Config::autoyear, ".90"},
      {"Y;abc\n", &Config::autoyear, ".90"},
      {"Y;\n", &Config::autoyear, ".90"},
      {"Y;5\n", &Config::autoyear, ". 5"},
      {"Y;07\n", &Config::autoyear, ". 7"},
      {"Y;1995\n", &Config::autoyear, ".1995"},
      {"Y;123456\n", &Config::autoyear, ".1234"},
      {"Y;99999999999999999999999\n", &Config::autoyear, ".9999"},
      {"FH;help2.txt;\n", &Config::helpfile, "help2.txt"},
      {"FO;other.txt;\n", &Config::helpfile, "other.txt"},
      {"FH;averyverylongname.txt;\n", &Config::helpfile, "averyverylo"},
      {"FL;mylogo.dat;\n", &Config::logofile, "mylogo.dat"},
      {"FL;averyverylongname.txt;\n", &Config::logofile, "averyverylon"},
      {"FC;second.cfg;\n", &Config::confiletxt, "second.cfg"},
      {"FX;whatever;\n", &Config::helpfile, "VQ_help.txt"},
      {"FX;whatever;\n", &Config::logofile, "VQ_logo.dat"},
      {"PP;LPT1;\n", &Config::printfile, "LPT1"},
      {"P1;out.prn\n", &Config::printfile, "out.prn"},
      {"Px;/tmp/a/very/long/printer/name;\n", &Config::printfile, "/tmp/a/very/long/pr"},
      {"PP;|lpr -P office_laser -o sides=one-sided;\n", &Config::printfile,
       "|lpr -P office_laser -o sides=one-sided"},
      {"PP;|lp -d office\n", &Config::printfile, "|lp -d office"},
      // The device name starts at the fourth character whatever stands before it.
      {"P;PRN;\n", &Config::printfile, "RN"},
      {"P;\n", &Config::printfile, "PRN"},
      {"P\n", &Config::printfile, "PRN"},
  };
  for (const auto& c : cases) {
    // A new Config for each case, so that a value left by the case before cannot pass for the
    // default.
    Config cfg;
    procconf(cfg, c.line);
    // The member pointer picks the one setting this case is about; the line itself is printed on
    // failure, as the loop would otherwise not tell which case broke.
    EXPECT_EQ(cfg.*c.field, c.want) << c.line;
  }
}

TEST(ConfigLine, KindNineTurnsOnTheSaveKeyOnlyWithAFile) {
  EXPECT_EQ(apply({"9;save.dat;\n"}).p900, 1);
  // Without a separator there is no file field, so the key stays off and the default name
  // VQ_save.dat stands.
  EXPECT_EQ(apply({"9\n"}).p900, 0);
  EXPECT_EQ(apply({"9 no separator\n"}).p900save, "VQ_save.dat");
}

TEST(ConfigLine, UnknownEmptyAndSeparatorlessLinesChangeNothing) {
  const Config def;
  // The lines fall short in different ways: no kind, an unknown kind, no separator, a make without
  // its file field, a text with no buffer to go to, or a buffer line whose size is empty or no
  // number.
  for (const char* l : {"", "\n", "\r\n", "Z;zz;\n", "x\n", "Y95\n", "L\n", "FH\n", "D\n", "DText\n",
                        "M;OnlyTitle\n", "fx\n", "h1\n", "m1\n", "ms\n", "ms;\n", "ms;none;\n"}) {
    Config cfg;
    procconf(cfg, l);
    EXPECT_EQ(cfg.menucnt(), 0) << l;
    EXPECT_EQ(cfg.makefilecnt(), 0) << l;
    EXPECT_EQ(cfg.autoyear, def.autoyear) << l;
    EXPECT_EQ(cfg.stylefilepfx, def.stylefilepfx) << l;
    EXPECT_EQ(cfg.helpfile, def.helpfile) << l;
    EXPECT_EQ(cfg.printfile, def.printfile) << l;
    // The next free offset stays 0 as long as no buffer exists; once there is one, the first text
    // goes to offset 2.
    EXPECT_EQ(cfg.nextmsgxr, 0) << l;
    EXPECT_TRUE(cfg.msgbufpt.empty()) << l;
  }
}

TEST(ConfigMenu, KindIsFirstCharacterAndOnlyFileEntriesReadAFile) {
  // The last separator may be missing: "q" and "readme.txt" are each ended by the newline, which
  // must not become part of the value.
  Config cfg = apply({"D;Help;f;help.txt;\n", "D;Pricing;price;\n", "D;Dealers;d;ignored.txt;\n",
                      "D;Quit;q\n", "D;Read me;f;readme.txt\n"});
  ASSERT_EQ(cfg.menucnt(), 5);
  EXPECT_EQ(cfg.menu[0].proc, 'f');
  EXPECT_EQ(cfg.menu[0].msg, "Help");
  EXPECT_EQ(cfg.menu[0].filename, "help.txt");
  EXPECT_EQ(cfg.menu[1].proc, 'p');
  EXPECT_EQ(cfg.menu[1].msg, "Pricing");
  EXPECT_EQ(cfg.menu[2].proc, 'd');
  // The dealers line does carry a file name, but its kind is 'd', so the name is thrown away.
  EXPECT_EQ(cfg.menu[2].filename, "");
  EXPECT_EQ(cfg.menu[3].proc, 'q');
  EXPECT_EQ(cfg.menu[3].msg, "Quit");
  EXPECT_EQ(cfg.menu[4].filename, "readme.txt");
}

TEST(ConfigMenu, TextsCutAndTableFullAtEight) {
  Config cfg;
  procconf(cfg, "D;A menu text far longer than the box;f;a-file-name-longer-than-23.txt;\n");
  for (int i = 1; i <= 9; ++i) procconf(cfg, ("D;Entry " + std::to_string(i) + ";p;\n").c_str());
  // Ten lines are offered and eight kept: the long one at index 0, then entries 1 to 7. Entries 8
  // and 9 are dropped, and the entries already stored are not pushed out.
  ASSERT_EQ(cfg.menucnt(), 8);
  // The text is cut to 24 characters and the file name to 23, each on its own, so a long text
  // takes nothing from the file name.
  EXPECT_EQ(cfg.menu[0].msg, "A menu text far longer t");
  EXPECT_EQ(cfg.menu[0].filename, "a-file-name-longer-than");
  EXPECT_EQ(cfg.menu[7].msg, "Entry 7");
}

TEST(ConfigMenu, FileEntryWithoutFileFieldIsDropped) {
  // No separator follows the 'f', so the file field is absent and the entry is dropped. On the
  // next line the field is there but empty, and that is enough to keep the entry.
  EXPECT_EQ(apply({"D;Help;f\n"}).menucnt(), 0);
  EXPECT_EQ(apply({"D;Help;f;\n"}).menucnt(), 1);
}

TEST(ConfigMakes, TitlesAndFilesCutAndTableFullAtFive) {
  Config cfg;
  procconf(cfg, "M;A make title that is too long;a_make_file_name_that_is_too_long;\n");
  for (int i = 1; i <= 6; ++i)
    procconf(cfg, ("M;Make " + std::to_string(i) + ";make" + std::to_string(i) + ";\n").c_str());
  // Seven lines are offered for five places, so the long one and makes 1 to 4 stay and makes 5 and
  // 6 are dropped.
  ASSERT_EQ(cfg.makefilecnt(), 5);
  // The cut goes by count, 25 characters for the title and 29 for the file name, even where that
  // leaves a blank or an underscore at the end.
  EXPECT_EQ(cfg.makelst[0].title, "A make title that is too ");
  EXPECT_EQ(cfg.makelst[0].filename, "a_make_file_name_that_is_too_");
  EXPECT_EQ(cfg.makelst[4].title, "Make 4");
  EXPECT_EQ(cfg.makelst[4].filename, "make4");
  EXPECT_EQ(apply({"M;Trucks;trucks\n"}).makelst.at(0).filename, "trucks");
}

TEST(ConfigTexts, StoredOneAfterAnotherFromOffsetTwo) {
  Config cfg = apply({"ms;500;\n", "m1;First message;\n", "m2;Second;\n", "f0;Thanks;\n", "h3;Head;\n"});
  ASSERT_EQ(cfg.msgbufpt.size(), 500u);
  // Messages, footers and headers share one buffer and one running offset, which moves on by the
  // length of the text plus 2. So 2 + 13 + 2 = 17, then 25, 33 and finally 39.
  EXPECT_EQ(cfg.msgxr[1], 2);
  EXPECT_EQ(cfg.msgxr[2], 2 + 13 + 2);
  EXPECT_EQ(cfg.footxr[0], 17 + 6 + 2);
  EXPECT_EQ(cfg.hdrxr[3], 25 + 6 + 2);
  EXPECT_EQ(cfg.nextmsgxr, 33 + 4 + 2);
  EXPECT_EQ(cfg.text(cfg.msgxr[1]), "First message");
  EXPECT_EQ(cfg.text(cfg.msgxr[2]), "Second");
  EXPECT_EQ(cfg.text(cfg.footxr[0]), "Thanks");
  EXPECT_EQ(cfg.text(cfg.hdrxr[3]), "Head");
  // No line filled slot 0, so its offset is 0 and reads as an empty text.
  EXPECT_EQ(cfg.text(cfg.msgxr[0]), "");
}

TEST(ConfigTexts, SlotNumberFollowsKindLetter) {
  // A slot number that is missing or not made of digits means slot 0, so "mx" and "m" both go
  // there. 25 is the last footer and header slot, and 9 the last message slot.
  Config cfg = apply({"ms;800;\n", "m9;nine;\n", "mx;no digits;\n", "f25;last footer;\n",
                      "h25;last header;\n", "m;plain;\n"});
  EXPECT_EQ(cfg.text(cfg.msgxr[9]), "nine");
  EXPECT_EQ(cfg.text(cfg.msgxr[0]), "plain");  // a later store takes the slot over
  EXPECT_EQ(cfg.text(cfg.footxr[25]), "last footer");
  EXPECT_EQ(cfg.text(cfg.hdrxr[25]), "last header");
}

TEST(ConfigTexts, LongTextCutTo80ButOffsetAdvancesByItsLength) {
  Config cfg = apply({"ms;400;\n"});
  const std::string hundred(100, 'x');
  procconf(cfg, ("m1;" + hundred + ";\n").c_str());
  procconf(cfg, "m2;next;\n");
  EXPECT_EQ(cfg.text(cfg.msgxr[1]), std::string(80, 'x'));
  // The second text starts at 104, not at 84: the offset moves on by the full 100 characters
  // although only 80 were kept, leaving unused bytes between the two.
  EXPECT_EQ(cfg.msgxr[2], 2 + 100 + 2);
  EXPECT_EQ(cfg.text(cfg.msgxr[2]), "next");
}

TEST(ConfigTexts, OutOfRangeSlotsAreIgnored) {
  // 10 and 26 are each one past the last slot of their table, and the twenty-digit number must not
  // wrap round into a valid slot.
  Config cfg = apply({"ms;500;\n", "m10;ten;\n", "f26;x;\n", "h26;x;\n", "m99999999999999999999;x;\n",
                      "f-1;x;\n"});
  // An offset of 5 also shows that the ignored lines took no room in the buffer.
  EXPECT_EQ(cfg.nextmsgxr, 2 + 1 + 2);  // only f-1 (no digits: slot 0) is stored
  EXPECT_EQ(cfg.text(cfg.footxr[0]), "x");
  for (int s : cfg.msgxr) EXPECT_EQ(s, 0);
  for (int s : cfg.hdrxr) EXPECT_EQ(s, 0);
}

TEST(ConfigTexts, TextsBeforeTheBufferLineAreDropped) {
  Config cfg = apply({"m1;early;\n", "f0;early;\n", "ms;100;\n", "m2;late;\n"});
  EXPECT_EQ(cfg.msgxr[1], 0);
  EXPECT_EQ(cfg.footxr[0], 0);
  // The dropped texts did not move the offset either, so the first text after the buffer line
  // lands at 2.
  EXPECT_EQ(cfg.msgxr[2], 2);
  EXPECT_EQ(cfg.text(2), "late");
}

TEST(ConfigTexts, SecondBufferLineKeepsTheFirstBuffer) {
  Config cfg = apply({"ms;100;\n", "m1;kept;\n", "ms;5000;\n", "m2;also;\n"});
  // The slots hold offsets into the buffer, so replacing it would leave slot 1 pointing at bytes
  // that no longer hold its text.
  EXPECT_EQ(cfg.msgbufpt.size(), 100u);
  EXPECT_EQ(cfg.text(cfg.msgxr[1]), "kept");
  EXPECT_EQ(cfg.text(cfg.msgxr[2]), "also");
}

TEST(ConfigTexts, TinyBufferStoresOnlyWhatFits) {
  // 10 bytes: offsets 2-9, so a text of up to 7 characters and its zero.
  Config cfg = apply({"ms;10;\n", "m1;eightchr;\n", "m2;seven77;\n", "m3;x;\n"});
  EXPECT_EQ(cfg.msgbufpt.size(), 10u);
  // Eight characters and the zero need 9 bytes, and only 8 remain from offset 2. The refused text
  // leaves the offset alone, so "seven77" can still fill bytes 2 to 9 exactly.
  EXPECT_EQ(cfg.msgxr[1], 0);
  EXPECT_EQ(cfg.text(cfg.msgxr[2]), "seven77");
  // After "seven77" the next offset is 2 + 7 + 2 = 11, already past the 10-byte buffer, so even
  // one character is refused.
  EXPECT_EQ(cfg.msgxr[3], 0);
  expectslotsinside(cfg);

  // A size of 0 counts as the first buffer line: the later "ms;50" is ignored like any second one,
  // and every text is dropped.
  Config none = apply({"ms;0;\n", "m1;a;\n", "ms;50;\n", "m2;b;\n"});
  EXPECT_TRUE(none.msgbufpt.empty());
  EXPECT_EQ(none.msgxr[1], 0);
  EXPECT_EQ(none.msgxr[2], 0);
}

TEST(ConfigTexts, HugeBufferSizeIsBounded) {
  Config cfg = apply({"ms;999999999999999999999;\n", "m1;ok;\n"});
  // A size that no integer can hold is limited to 65535 bytes, and the buffer is still usable.
  EXPECT_EQ(cfg.msgbufpt.size(), 65535u);
  EXPECT_EQ(cfg.text(cfg.msgxr[1]), "ok");
}

TEST(ConfigTexts, ManyTextsFillTheBufferWithoutOverrun) {
  Config cfg = apply({"ms;300;\n"});
  for (int i = 0; i < 5000; ++i) {
    // NN only holds the place of the slot number. Lengths run from 0 to 96, so some texts are over
    // the 80-character cut, and numbers run from 0 to 29, so 26 to 29 have no slot.
    std::string l = "fNN;" + std::string(static_cast<size_t>(i % 97), 'a' + i % 26) + ";\n";
    l.replace(1, 2, std::to_string(i % 30));
    procconf(cfg, l.c_str());
  }
  EXPECT_EQ(cfg.msgbufpt.size(), 300u);
  expectslotsinside(cfg);
}

TEST(ConfigTexts, ReleasedOrForeignOffsetsReadEmpty) {
  Config cfg = apply({"ms;20;\n", "m1;abc;\n"});
  // One offset for each way to be wrong: negative, before the first text, exactly one past the
  // end, and far outside.
  EXPECT_EQ(cfg.text(-5), "");
  EXPECT_EQ(cfg.text(1), "");
  EXPECT_EQ(cfg.text(20), "");
  EXPECT_EQ(cfg.text(1000000), "");
  // The slot still holds its old offset after this, so text() has to check it against the buffer's
  // present size.
  cfg.msgbufpt.clear();
  EXPECT_EQ(cfg.text(cfg.msgxr[1]), "");
}

// ---- reading the files ----

TEST(ConfigRead, NoFilesGiveAnEmptyMenuAndTheMessageInTheStrip) {
  ScratchDir dir;
  // One key is supplied to answer the error message; the check that none is left shows that it was
  // really waited for and read.
  Headless con{'x'};
  Config cfg;
  EXPECT_FALSE(readconfig(cfg, &con));
  EXPECT_EQ(cfg.menucnt(), 0);
  EXPECT_EQ(cfg.makefilecnt(), 0);
  EXPECT_EQ(cfg.conffile, "config.94");
  // This keeps the message as it was displayed, while the console's own screen has already been
  // restored by the time readconfig returns.
  const Screen& shown = con.script().shown;
  EXPECT_EQ(shown.text(23, 3, 20), "IO error config.94  ");
  EXPECT_EQ(shown.text(24, 3, 24), "Hit any key to continue.");
  EXPECT_EQ(shown.attr(23, 3), con.attrs.msgatr);
  EXPECT_EQ(con.keysleft(), 0u);
  // The strip closes again: the screen below is back.
  EXPECT_EQ(con.screen().text(23, 3, 8), "        ");
}

TEST(ConfigRead, MissingFirstFileWithoutConsoleStillReadsTheSecond) {
  ScratchDir dir;
  dir.write("VQ_conf.txt", "D;Quit;q;\n");
  Config cfg;
  // With no console there is nobody to show the error to, so reading simply goes on. The result
  // stays false for the missing first file even though the second one was read.
  EXPECT_FALSE(readconfig(cfg, nullptr));
  ASSERT_EQ(cfg.menucnt(), 1);
  EXPECT_EQ(cfg.menu[0].proc, 'q');
}

TEST(ConfigRead, BothFilesAccumulateFirstFileFirst) {
  ScratchDir dir;
  // An indented line is taken as a comment because its first character is a blank, which is no
  // known kind.
  dir.write("config.94",
            "* main menu\n"
            "D;Price a vehicle;p;\n"
            " D;indented lines are comments;p;\n"
            "M;Passenger cars;cars;\n"
            "ms;2000;\n"
            "m9;Prices subject to change;\n"
            "FH;first.txt;\n");
  // This file has DOS line ends, and Ctrl-Z ends its text, so the entry after it is not read. The
  // \x1a stands in a literal of its own because a hex escape takes in all hex digits that follow,
  // and the D would become part of it.
  dir.write("VQ_conf.txt",
            "D;Quit;q;\r\n"
            "M;Trucks;trucks;\r\n"
            "f0;Thank you for your business;\r\n"
            "FH;second.txt;\r\n"
            "\x1a"
            "D;after ctrl-z;p;\r\n");
  Headless con;
  Config cfg;
  EXPECT_TRUE(readconfig(cfg, &con));
  ASSERT_EQ(cfg.menucnt(), 2);
  EXPECT_EQ(cfg.menu[0].msg, "Price a vehicle");
  EXPECT_EQ(cfg.menu[1].msg, "Quit");
  ASSERT_EQ(cfg.makefilecnt(), 2);
  EXPECT_EQ(cfg.makelst[1].filename, "trucks");
  EXPECT_EQ(cfg.text(cfg.msgxr[9]), "Prices subject to change");
  // The second file has no buffer line of its own; its footer goes into the buffer that the first
  // file set up.
  EXPECT_EQ(cfg.text(cfg.footxr[0]), "Thank you for your business");
  // Menu and make lines add to their tables, but a single setting is overwritten, so the file read
  // last decides.
  EXPECT_EQ(cfg.helpfile, "second.txt");
}

TEST(ConfigRead, FcInFirstFileNamesTheSecondFile) {
  ScratchDir dir;
  dir.write("config.94", "FC;other.cfg;\nD;One;p;\n");
  // An FC line counts only in the first file. Here it would lead to third.cfg, whose entry must
  // not turn up, and neither may that of VQ_conf.txt, the default that other.cfg takes the place
  // of.
  dir.write("other.cfg", "D;Two;p;\nFC;third.cfg;\n");
  dir.write("third.cfg", "D;Never;p;\n");
  dir.write("VQ_conf.txt", "D;Never;p;\n");
  Config cfg;
  readconfig(cfg, nullptr);
  ASSERT_EQ(cfg.menucnt(), 2);
  EXPECT_EQ(cfg.menu[1].msg, "Two");
}

TEST(ConfigRead, YearLineDoesNotChangeWhichFirstFileIsRead) {
  ScratchDir dir;
  // The year is learnt from inside config.94, when the first file has already been chosen, so it
  // changes autoyear but not conffile.
  dir.write("config.94", "Y;95\nD;From 94;p;\n");
  dir.write("config.95", "D;From 95;p;\n");
  Config cfg;
  readconfig(cfg, nullptr);
  EXPECT_EQ(cfg.conffile, "config.94");
  EXPECT_EQ(cfg.autoyear, ".95");
  ASSERT_EQ(cfg.menucnt(), 1);
  EXPECT_EQ(cfg.menu[0].msg, "From 94");
}

TEST(ConfigRead, LongLineIsReadInPiecesEachItsOwnLine) {
  ScratchDir dir;
  // 89 bytes of comment, then the rest of the same line starts with D.
  dir.write("config.94", "*" + std::string(88, '-') + "D;Tail;p;\n" + "D;" + std::string(200, 'y') + ";p;\n");
  Config cfg;
  readconfig(cfg, nullptr);
  // Only the first entry is fixed; what the pieces of the long second line come to is left open.
  ASSERT_GE(cfg.menucnt(), 1);
  EXPECT_EQ(cfg.menu[0].msg, "Tail");
  EXPECT_EQ(cfg.menu[0].proc, 'p');
}

TEST(ConfigRead, ScrambledLinesReadAsPlain) {
  ScratchDir dir;
  std::string line = "D;Secret;p;\n";
  scramble(line.data(), line.size());
  // Makes sure the line really was changed, since a plain line would pass the rest of the test as
  // well.
  ASSERT_GE(static_cast<unsigned char>(line[0]), 0x80);
  // The "*eof" line ends the reading, so the entry behind it must not appear.
  dir.write("config.94", line + "*eof\nD;Hidden;p;\n");
  Config cfg;
  readconfig(cfg, nullptr);
  ASSERT_EQ(cfg.menucnt(), 1);
  EXPECT_EQ(cfg.menu[0].msg, "Secret");
}

TEST(ConfigRead, FileNamesFollowDosRules) {
  ScratchDir dir;
  // Names match whatever their case, and blanks at the end are dropped: config.94 finds CONFIG.94,
  // and "Second.CFG  " finds second.cfg.
  dir.write("CONFIG.94", "FC;Second.CFG  ;\n");
  dir.write("second.cfg", "D;Found;p;\n");
  Config cfg;
  EXPECT_TRUE(readconfig(cfg, nullptr));
  ASSERT_EQ(cfg.menucnt(), 1);
  EXPECT_EQ(cfg.menu[0].msg, "Found");
}

TEST(ConfigRead, MalformedFilesNeverOverrunATable) {
  ScratchDir dir;
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 rng(1234);
  std::string junk;
  for (int i = 0; i < 200000; ++i) junk += static_cast<char>(rng() & 0xFF);
  std::string many;
  for (int i = 0; i < 3000; ++i) {
    many += "D;d" + std::to_string(i) + ";f;file" + std::to_string(i) + ";\n";
    many += "M;m" + std::to_string(i) + ";make;\n";
    // The remainders go past the tables on purpose: messages 10 and 11 and headers 26 to 39 have
    // no slot, and texts reach 89 characters, beyond the cut at 80.
    many += "m" + std::to_string(i % 12) + ";" + std::string(static_cast<size_t>(i % 90), 'q') + ";\n";
    many += "h" + std::to_string(i % 40) + ";hdr\n";
    many += "ms;" + std::to_string(i) + ";\n";
  }
  const std::string cases[] = {
      junk,
      std::string(100000, 'D') + "\n" + std::string(100000, 'm') + "\n" + std::string(100000, ';'),
      "ms;120;\n" + many,
      std::string("D;nul\0inside;p;\n", 16) + "ms;\0;\nm1;\xff\xfe\x80;\n",
      "ms;40;\n" + std::string(100000, 'f') + ";" + std::string(100000, 'z') + ";\n",
  };
  for (const auto& c : cases) {
    dir.write("config.94", c);
    // The same bytes serve as the second file, which is then read into tables the first one may
    // already have filled.
    dir.write("VQ_conf.txt", c);
    Config cfg;
    // The result is not looked at; what matters is that every table and text stays within its
    // limits.
    readconfig(cfg, nullptr);
    EXPECT_LE(cfg.menucnt(), Config::maxmenu);
    EXPECT_LE(cfg.makefilecnt(), Config::maxmakes);
    for (const auto& m : cfg.menu) {
      EXPECT_LE(m.msg.size(), 24u);
      EXPECT_LE(m.filename.size(), 23u);
    }
    EXPECT_LE(cfg.autoyear.size(), 5u);
    EXPECT_LE(cfg.printfile.size(), 19u);
    expectslotsinside(cfg);
  }
}

}  // namespace

// What the reader tells a listener of the lines it drops or cuts; a line it takes as written
// is told nothing. The settings are the same whether anyone listens or not.
TEST(ConfigReports, EachDroppedOrCutLineIsToldAtItsLine) {
  struct Case {
    const char* line;
    const char* want;  // "" when the line is read as written
  };
  const Case cases[] = {
      {"ms;100;", ""},
      {"PP;|lpr -P office_laser -o sides=one-sided;", ""},
      {"FQ;saved;", ""},
      {"9;VQ_save.dat;", ""},
      {"ms;200;", "second buffer line (ms): ignored"},
      {"m1x;Hello;", "text number \"1x\" is read as 1"},
      {"f30;Footer;", "text number 30 has no slot: line ignored"},
      {"FX;x;", "'F' line of unknown kind 'X' (only FH, FO, FL, FC, FQ): ignored"},
      {"P;PRN;", "printer line: the device is read from the fourth character, so it is \"RN\" (write P?;device;)"},
      {"PP;/a/printer/file/name/too/long;", "printer device longer than 19 characters: cut to \"/a/printer/file/nam\""},
      {"D;Odd;x;", "menu entry 'Odd': kind 'x' is not one of f, p, d, l, q: choosing it shows a configuration error"},
      {"D;Show;f", "menu line needs D;text;kind; (and file; for kind f): ignored"},
      {"D;Show;f;nofile.txt;", "menu entry 'Show': cannot open its file nofile.txt"},
      {"Y;abc", "year \"abc\" is not a year number: the year is 90"},
      {"L9", "'L' line without ';' before its value: ignored"},
      {"Q;what;", "line of unknown kind 'Q': ignored"},
  };
  // Each case is one line of the file, so case k must be reported at line k + 1. The order matters
  // too: the second "ms" line is only a second one because of the first.
  std::string file;
  for (const Case& c : cases) file += std::string(c.line) + "\n";
  ScratchDir dir;
  dir.write("config.94", file);
  DiagList heard;
  ReadCtx ctx;
  ctx.sink = &heard;
  Config told, silent;
  // True although there is no second file: the result does not count a missing default one as an
  // error.
  ASSERT_TRUE(readconfig(told, nullptr, &ctx));
  ASSERT_TRUE(readconfig(silent, nullptr));
  std::vector<std::string> got, want;
  for (const Diag& d : heard.diags) got.push_back(d.file + ":" + std::to_string(d.line) + ": " + d.what);
  for (size_t k = 0; k < std::size(cases); ++k)
    if (*cases[k].want) want.push_back("config.94:" + std::to_string(k + 1) + ": " + cases[k].want);
  // Comparing whole lists also catches reports that are too many or out of order. Nothing may be
  // told about the absent VQ_conf.txt, as no FC line asked for it.
  EXPECT_EQ(got, want);
  EXPECT_EQ(told.printfile, silent.printfile);
  EXPECT_EQ(told.quotesdir, "saved");
  // The entry of unknown kind 'x' is reported but still kept, and both readings must agree on
  // that.
  EXPECT_EQ(told.menucnt(), silent.menucnt());
  EXPECT_EQ(told.msgbufpt, silent.msgbufpt);
  EXPECT_EQ(told.msgxr, silent.msgxr);
}

// A second file named on purpose that is not there is told at the line that named it.
TEST(ConfigReports, MissingSecondFileIsToldAtItsFcLine) {
  ScratchDir dir;
  dir.write("config.94", "D;One;p;\nFC;gone.cfg;\n");
  DiagList heard;
  ReadCtx ctx;
  ctx.sink = &heard;
  Config cfg;
  // Naming a second file that is not there is reported, yet it does not make the reading fail.
  ASSERT_TRUE(readconfig(cfg, nullptr, &ctx));
  ASSERT_EQ(heard.diags.size(), 1u);
  EXPECT_EQ(heard.diags[0].line, 2);
  EXPECT_EQ(heard.diags[0].what, "cannot open the second configuration file gone.cfg: it is not read");
}

namespace {

// The deal screen's defaults as the demo writes them.
TEST(ConfigDeal, LinesSetTheDealDefaults) {
  // Amounts may have commas for thousands and may leave out the cents, so "1,000" and "2,500.50"
  // are both valid.
  const Config cfg = apply({"X;tax;6.25;", "X;tradecredit;no;", "X;rebatecredit;yes;",
                            "X;fee;Documentation fee;150.00;taxed;capitalised;",
                            "X;fee;Title and registration;75;untaxed;signing;", "X;rebate;Manufacturer rebate;",
                            "X;apr;5.90;", "X;terms;24;36;60;", "X;downs;1,000;2,500.50;4000;",
                            "X;leaseterm;39;", "X;residual;36;58;", "X;residual;48;50.5;", "X;residual;36;57;",
                            "X;moneyfactor;0.00250;", "X;acqfee;695.00;signing;", "X;deposit;300;",
                            "X;leasetax;upfront;"});
  const DealSetup& d = cfg.deal;
  EXPECT_TRUE(d.configured);
  // Values are kept as whole numbers in units of their own: tax in thousandths of a percent (6.25
  // is 6250), money in cents (150.00 is 15000), APR and residuals in hundredths of a percent (5.90
  // is 590), and the money factor in millionths (0.00250 is 2500).
  EXPECT_EQ(d.taxrate, 6250);
  EXPECT_FALSE(d.tradecredit);
  EXPECT_TRUE(d.rebatecredit);
  ASSERT_EQ(d.fees.size(), 2u);
  EXPECT_EQ(d.fees[0].name, "Documentation fee");
  EXPECT_EQ(d.fees[0].amount, 15000);
  EXPECT_TRUE(d.fees[0].taxed && d.fees[0].capitalised);
  EXPECT_EQ(d.fees[1].amount, 7500);
  EXPECT_FALSE(d.fees[1].taxed || d.fees[1].capitalised);
  EXPECT_EQ(d.rebates, std::vector<std::string>{"Manufacturer rebate"});
  EXPECT_EQ(d.apr, 590);
  EXPECT_EQ(d.terms, (std::vector<int>{24, 36, 60}));
  EXPECT_EQ(d.downs, (std::array<Cents, 3>{100000, 250050, 400000}));
  EXPECT_EQ(d.leaseterm, 39);
  ASSERT_EQ(d.residuals.size(), 2u);  // a second line for 36 months replaces the first
  EXPECT_EQ(residualfor(d, 36), 5700);
  EXPECT_EQ(residualfor(d, 48), 5050);
  EXPECT_EQ(d.moneyfactor, 2500);
  EXPECT_FALSE(d.leaseapr);
  EXPECT_EQ(d.acqfee, 69500);
  // "signing" means paid at signing and not added to the amount financed, so the flag is false, as
  // for the second fee above.
  EXPECT_FALSE(d.acqcapitalised);
  EXPECT_EQ(d.deposit, 30000);
  EXPECT_EQ(d.leasetax, LeaseTax::upfront);
  // Without deal lines everything starts at zero and says it was not configured.
  const Config bare = apply({"D;Price;p;"});
  // The flag tells a deal set to zero on purpose from one that has no deal lines at all.
  EXPECT_FALSE(bare.deal.configured);
  EXPECT_EQ(bare.deal.taxrate, 0);
  EXPECT_TRUE(bare.deal.fees.empty());
}

// A value that does not read is told at its line and leaves the setting as it was, never 0.
TEST(ConfigDeal, BadValuesAreToldAtTheirLineAndChangeNothing) {
  struct Case {
    const char* line;
    const char* want;
  };
  // The one good tax line comes first, so that the two bad ones after it have a value other than
  // the default to spoil.
  const Case cases[] = {
      {"X;tax;7;", ""},
      {"X;tax;six;", "tax rate \"six\" is no number of at most 3 decimals up to 99.999: ignored"},
      {"X;tax;6.2501;", "tax rate \"6.2501\" is no number of at most 3 decimals up to 99.999: ignored"},
      {"X;fee;Doc fee;", "fee 'Doc fee' has no amount (X;fee;name;amount;taxed;capitalised;): ignored"},
      {"X;fee;Doc fee;;taxed;", "fee 'Doc fee' has no amount (X;fee;name;amount;taxed;capitalised;): ignored"},
      {"X;fee;Doc fee;abc;", "fee amount \"abc\" is no amount (dollars and cents, e.g. 150.00): ignored"},
      {"X;fee;Doc fee;150;maybe;", "fee \"maybe\" is neither taxed nor untaxed: ignored"},
      {"X;residual;36;101;", "residual 101 % is above 100 %: ignored"},
      {"X;residual;36;lots;", "residual \"lots\" is no percentage: ignored"},
      {"X;residual;36;", "deal line residual needs a term and a percentage (X;residual;36;58;): ignored"},
      {"X;apr;", "deal line apr needs a rate (X;apr;5.90;): ignored"},
      {"X;terms;36;0;", "term 0 months: line ignored"},
      {"X;downs;1000;2000;", "downs needs three amounts: line ignored"},
      {"X;tradecredit;maybe;", "tradecredit \"maybe\" is neither yes nor no: ignored"},
      {"X;leasetax;sometimes;", "leasetax \"sometimes\" is neither upfront nor payment: ignored"},
      {"X;colour;red;", "deal line of unknown setting \"colour\" (tax, tradecredit, rebatecredit, fee, rebate, apr, "
                        "terms, downs, leaseterm, residual, moneyfactor, leaseapr, acqfee, deposit, leasetax): ignored"},
      {"X", "deal line without a setting (X;setting;value;): ignored"},
  };
  std::string file;
  for (const Case& c : cases) file += std::string(c.line) + "\n";
  ScratchDir dir;
  dir.write("config.94", file);
  DiagList heard;
  ReadCtx ctx;
  ctx.sink = &heard;
  Config cfg;
  ASSERT_TRUE(readconfig(cfg, nullptr, &ctx));
  std::vector<std::string> got, want;
  for (const Diag& d : heard.diags) got.push_back(d.file + ":" + std::to_string(d.line) + ": " + d.what);
  for (size_t k = 0; k < std::size(cases); ++k)
    if (*cases[k].want) want.push_back("config.94:" + std::to_string(k + 1) + ": " + cases[k].want);
  EXPECT_EQ(got, want);
  // 7 % from the first line, untouched by "six" and by "6.2501", which has one decimal too many.
  EXPECT_EQ(cfg.deal.taxrate, 7000);
  // A fee is taken whole or not at all: "150;maybe" has a good amount, but the unreadable tax word
  // drops the entire fee.
  EXPECT_TRUE(cfg.deal.fees.empty());
  EXPECT_TRUE(cfg.deal.residuals.empty());
  // The 36 in "36;0" is valid by itself, but one bad term drops the line, so the default terms
  // remain complete.
  EXPECT_EQ(cfg.deal.terms, DealSetup{}.terms);
  EXPECT_TRUE(cfg.deal.tradecredit);
}

}  // namespace
