// The desk settings' limits, and the files a printer may not be.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../scratchdir.h"
#include "catalogue/config.h"
#include "catalogue/desk.h"

namespace {

// A value cut to its limit is another value (an address, a folder): refused whole.
TEST(DeskSettings, AValueOverItsLimitIsRefusedNeverCut) {
  ScratchDir dir;
  const std::string path = dir.path() + "/desk.cfg";
  // Cut at 80, the command would keep 64 of the 65 letters and lose the domain, so it would still
  // run but with a different address.
  const std::string mail = "mail-quote --to " + std::string(65, 'a') + "@example.com";  // 93 characters
  // The first five values are one or more characters over their limits. A printer name may have 19
  // characters, but one starting with "|" may have 80, the bar counted: "|" and 80 letters make
  // 81. The last line is short enough and is taken.
  dir.write("desk.cfg", "salesperson = " + std::string(81, 'S') + "\nprinter = " + std::string(20, 'p') +
                            "\nprinter = |" + std::string(80, 'c') + "\npdf command = " + mail + "\nquotes = " +
                            std::string(80, 'q') + "\nsalesperson = Anna\a\x1b[2J\n");
  Config cfg;
  // An untouched Config gives the defaults, so the comparisons below show that a refused value
  // leaves the old one standing, not an empty one.
  const Config was;
  const std::vector<std::string> bad = readdesk(cfg, path);
  const std::vector<std::string> want = {
      path + ":1: salesperson longer than 80 characters: not taken",
      path + ":2: printer longer than 19 characters: not taken",
      path + ":3: printer longer than 80 characters: not taken",
      path + ":4: pdf command longer than 80 characters: not taken",
      path + ":5: quotes longer than 79 characters: not taken",
      path + ":6: salesperson holds control characters: each printed as a blank",
  };
  EXPECT_EQ(bad, want);
  EXPECT_EQ(cfg.printfile, was.printfile);
  EXPECT_EQ(cfg.pdfcommand, was.pdfcommand);
  EXPECT_EQ(cfg.quotesdir, was.quotesdir);
  // The bell and the escape character become one blank each, hence two blanks before "[2J".
  EXPECT_EQ(cfg.salesperson, "Anna  [2J");
}

// The desk file, a saved quote, a new name in the quotes folder and a data file, by any name.
TEST(PrinterClash, EveryFileTheProgramReadsOrWritesByAnyName) {
  ScratchDir dir;
  const char* was = std::getenv("XDG_CONFIG_HOME");
  // The text is copied because setenv may invalidate the pointer from getenv; afterwards "was"
  // only tells whether the variable was set.
  const std::string keep = was ? was : "";
  ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  ASSERT_EQ(::mkdir("vquote", 0700), 0);
  ASSERT_EQ(::mkdir("quotes", 0700), 0);
  ASSERT_EQ(::mkdir("sub", 0700), 0);
  dir.write("vquote/desk.cfg", "printer = x\n");
  dir.write("quotes/q.txt", "vquote saved quote 1\nend\n");
  dir.write("config.94", "D;Quit;q;\n");
  ASSERT_EQ(::symlink("vquote/desk.cfg", "desk"), 0);
  ASSERT_EQ(::symlink("../quotes/q.txt", "sub/q"), 0);
  // A hard link has no target to follow, so resolving the path would not lead to the quotes
  // folder; the name must be matched by the file it stands for.
  ASSERT_EQ(::link("quotes/q.txt", "hard.txt"), 0);
  ASSERT_EQ(::symlink("quotes", "qlink"), 0);
  const std::string desk = dir.path() + "/vquote/desk.cfg";
  // An empty "why" means no clash. The quotes messages repeat the printer name as given, the
  // others name the file that is read, so "CONFIG.94" is answered with "config.94". Names that do
  // not exist yet are judged by their folder, and a "|" command is not taken for a file name.
  const struct {
    const char* printer;
    std::string why;
  } cases[] = {
      {"desk", desk + " is a file the program reads"},
      {"./vquote/../vquote/desk.cfg", desk + " is a file the program reads"},
      {"quotes/q.txt", "quotes/q.txt is in the quotes folder"},
      {"sub/q", "sub/q is in the quotes folder"},
      {"hard.txt", "hard.txt is in the quotes folder"},
      {"sub/../quotes/new.txt", "sub/../quotes/new.txt is in the quotes folder"},
      {"qlink/new.txt", "qlink/new.txt is in the quotes folder"},
      {"quotes", "quotes is in the quotes folder"},
      {"sub/../CONFIG.94", "config.94 is a file the program reads"},
      {"PRN", ""},
      {"sub/new.txt", ""},
      {"|cat > quotes/x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(printerclash(c.printer, {"config.94"}, "quotes"), c.why) << c.printer;
  // A variable that was unset must become unset again, not empty.
  if (was) ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
