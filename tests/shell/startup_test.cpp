// Start-up order, the logo screen, the memory report, the printer and shut-down.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "catalogue/bigbuf.h"
#include "platform/keys.h"
#include "shell/startup.h"
#include "shell_rig.h"

namespace {

// Lines are counted from 1 and end in CR LF: numbered(2, "a ") gives "a 1\r\na 2\r\n". An n of 0
// gives an empty string.
std::string numbered(int n, const char* prefix) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += prefix + std::to_string(i) + "\r\n";
  return s;
}

TEST(Logo, ShowsNineteenLinesVersionCopyrightAndPrompt) {
  // Declared before the rig, so it is destroyed after it: the App and its printer are gone before
  // the scratch folder is.
  ScratchDir dir;
  dir.write("VQ_logo.dat", numbered(25, "logo line "));
  Rig r;
  // logo() is called without init() here, so the test picks the scheme itself; the 0x71 checks
  // below depend on it.
  r.con.attrs = chooseattrs(3);
  // One key for one wait. An empty queue afterwards shows that logo() took it, and a second wait
  // would throw KeysExhausted.
  r.con.keys({'x'});
  logo(r.app);
  EXPECT_EQ(r.con.keysleft(), 0u);
  const Screen& s = r.con.script().shown;
  for (int n = 1; n <= 19; ++n) EXPECT_EQ(s.text(n, 2, 13), "logo line " + std::to_string(n) + (n < 10 ? "  " : " "));
  EXPECT_EQ(s.text(20, 1, 78), std::string(78, ' '));
  EXPECT_EQ(s.text(21, 36, 9), "Ver 2.6.0");
  EXPECT_EQ(s.text(23, 5, static_cast<int>(std::string(copyright).size())), copyright);
  // Text from column 5 may be 74 characters long at most: it then ends in column 78 and leaves
  // column 79 to the frame.
  EXPECT_LE(std::string(copyright).size(), 74u);
  EXPECT_EQ(s.text(24, 30, 24), "Hit any key to continue.");
  // The cast is needed: where char is signed, the byte 0xC9 reads as -55 and would never equal
  // 0xC9.
  EXPECT_EQ(static_cast<unsigned char>(s.text(0, 0, 1)[0]), 0xC9);
  EXPECT_EQ(static_cast<unsigned char>(s.text(24, 79, 1)[0]), 0xBC);
  for (int row : {0, 1, 12, 21, 23, 24}) EXPECT_EQ(s.attr(row, 40), 0x71u) << row;
  EXPECT_EQ(s.attr(24, 30), 0x71u);
  EXPECT_GE(r.con.script().discards, 2);
}

TEST(Logo, LongLineComesBackAsTwoLines) {
  ScratchDir dir;
  // The a's run one past the break. Row 1 holds 77 of them in columns 2 to 78, and row 2 starts
  // with the b's, so the 78th a is on neither row. "next" on row 3 shows that the long line used
  // up two rows.
  const std::string hundred = std::string(78, 'a') + std::string(22, 'b');
  dir.write("VQ_logo.dat", hundred + "\nnext\n");
  Rig r;
  r.con.keys({'x'});
  logo(r.app);
  const Screen& s = r.con.script().shown;
  EXPECT_EQ(s.text(1, 2, 77), std::string(77, 'a'));
  EXPECT_EQ(s.text(2, 2, 22), std::string(22, 'b'));
  EXPECT_EQ(s.text(3, 2, 4), "next");
}

TEST(Logo, BinaryHugeAndEndlessFilesStillEndInTheVersionAndPrompt) {
  std::string junk;
  // 7 is odd, so i * 7 % 256 passes through all 256 byte values, 40 times over, zero bytes and
  // line feeds among them. 0x1A, the DOS end-of-file mark, is swapped for a 'z' so that it cannot
  // end the text early.
  for (int i = 0; i < 256 * 40; ++i) junk += static_cast<char>(i * 7 % 256 == 0x1A ? 'z' : i * 7 % 256);
  // The second case is one line with no end, the third far more lines than the screen has rows,
  // each led by control characters that could move a cursor.
  const std::string cases[] = {junk, std::string(100000, 'L'), numbered(5000, "\v\f\t\b\r")};
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.write("VQ_logo.dat", c);
    Rig r;
    r.con.keys({'x'});
    logo(r.app);
    EXPECT_EQ(r.con.keysleft(), 0u);
    const Screen& s = r.con.script().shown;
    EXPECT_EQ(s.text(21, 36, 9), "Ver 2.6.0");
    EXPECT_EQ(s.text(24, 30, 24), "Hit any key to continue.");
  }
}

TEST(Logo, MissingFileShowsOnlyTheMessage) {
  ScratchDir dir;
  Rig r;
  r.con.keys({'x'});
  logo(r.app);
  EXPECT_EQ(r.con.keysleft(), 0u);
  // shown still holds the picture with the message, while con.screen() is the screen after logo()
  // has returned; the checks below need both.
  const Screen& s = r.con.script().shown;
  EXPECT_EQ(s.text(23, 3, 21), "Error with LOGO file.");
  EXPECT_EQ(s.text(21, 36, 9), std::string(9, ' '));
  // The strip closed over the bare frame.
  EXPECT_EQ(r.con.screen().text(23, 3, 21), std::string(21, ' '));
  EXPECT_EQ(r.con.screen().attr(23, 3), r.con.attrs.logoatr);
}

TEST(Logo, ConfiguredNameIsUsed) {
  ScratchDir dir;
  dir.write("mylogo.dat", "Mine\n");
  dir.write("VQ_logo.dat", "Default\n");
  Rig r;
  // The configuration gives the name in capitals and the file is in small letters, so this also
  // checks that case is ignored. The default file is there as well: falling back to it would show
  // "Default".
  procconf(r.app.cfg, "FL;MYLOGO.DAT;\n");
  r.con.keys({'x'});
  logo(r.app);
  EXPECT_EQ(r.con.script().shown.text(1, 2, 4), "Mine");
}

TEST(Startup, ColourSchemeOnlyForColourModesAndOneHideRequest) {
  for (int mode : {2, 3, 7}) {
    ScratchDir dir;
    dir.write("config.94", "D;Quit;q;\n");
    Rig r;
    // No key is queued, so a start-up message that waited for one would throw; the config.94
    // written above keeps init() quiet.
    init(r.app, mode);
    EXPECT_EQ(r.con.attrs.selectatr, mode == 3 ? 0x47u : 0x70u) << mode;
    EXPECT_EQ(r.con.attrs.msgatr, mode == 3 ? 0x4Au : 0x70u) << mode;
    EXPECT_EQ(r.con.screen().hidecount(), 1);
  }
}

TEST(Startup, MissingConfigMessageShowsInTheStripBeforeTheLogo) {
  ScratchDir dir;
  Rig r;
  // With no key queued, startup() stops at its first wait, which leaves that message in shown. Had
  // the logo come first, shown would hold the logo.
  EXPECT_THROW(startup(r.app, 3), KeysExhausted);
  EXPECT_EQ(r.con.script().shown.text(23, 3, 19), "IO error config.94 ");
  EXPECT_EQ(r.con.script().shown.attr(23, 3), 0x4Au);
}

TEST(Startup, PrinterIsTheLastPrinterLine) {
  ScratchDir dir;
  dir.write("config.94", "PP;first.prn;\nPP;second.prn;\n");
  dir.write("VQ_logo.dat", "logo\n");
  Rig r;
  r.con.keys({'x'});
  startup(r.app, 3);
  EXPECT_TRUE(r.con.hasprinter());
  // The console points at the App's own printer, not at a copy, so what is written through
  // r.app.prn is what the console prints to.
  EXPECT_EQ(r.con.printer, &r.app.prn);
  r.app.prn.write("hello\n");
  r.app.prn.flush();
  EXPECT_EQ(dir.read("second.prn"), "hello\n");
  EXPECT_FALSE(dir.exists("first.prn"));
}

TEST(Startup, DefaultPrinterIsAFileNamedPrnAppendedTo) {
  ScratchDir dir;
  dir.write("config.94", "D;Quit;q;\n");
  dir.write("PRN", "earlier\n");
  Rig r;
  init(r.app, 7);
  r.app.prn.write("later\n");
  // There is no flush() before this: shutdown() itself has to get the pending text into the file.
  shutdown(r.app);
  EXPECT_EQ(dir.read("PRN"), "earlier\nlater\n");
}

TEST(Startup, PrinterOpenErrorIsReportedAndStartGoesOn) {
  ScratchDir dir;
  dir.write("config.94", "P1;no-such-folder/printer;\n");
  dir.write("VQ_logo.dat", "logo\n");
  Rig shown;
  EXPECT_THROW(startup(shown.app, 3), KeysExhausted);
  EXPECT_EQ(shown.con.script().shown.text(23, 3, 19), "Printer open error.");

  // A second rig in the same folder meets the same error, this time with keys: 'x' answers the
  // message and 'y' the logo.
  Rig after;
  after.con.keys({'x', 'y'});
  startup(after.app, 3);
  EXPECT_EQ(after.con.keysleft(), 0u);
  EXPECT_FALSE(after.con.hasprinter());
  EXPECT_EQ(after.con.script().shown.text(21, 36, 9), "Ver 2.6.0");
}

// The desk settings file is read after the catalogue's configuration and wins; a line it does
// not take is told by file and line, and the start goes on.
TEST(Startup, DeskSettingsOverrideTheCatalogue) {
  ScratchDir dir;
  dir.write("config.94", "PP;catalogue.prn;\nCS;Catalogue name;\nFQ;catquotes;\n");
  std::filesystem::create_directories(dir.path() + "/desk/vquote");
  dir.write("desk/vquote/desk.cfg", "salesperson = Anna Berg\nprinter = desk.prn\nfax = 555\nquotes = deskquotes\n");
  // The Rig constructor points XDG_CONFIG_HOME at a folder that does not exist, so the variable
  // must be set after this line or the constructor would undo it. The next Rig resets it for later
  // tests.
  Rig r;
  ::setenv("XDG_CONFIG_HOME", (dir.path() + "/desk").c_str(), 1);
  // This key answers the message about "fax", the third line of the file. The "quotes" line after
  // it still takes effect, so reading goes on past a bad line.
  r.con.keys({' '});
  init(r.app, 7);
  EXPECT_EQ(r.con.keysleft(), 0u);
  const std::string told = dir.path() + "/desk/vquote/desk.cfg:3: unknown setting \"fax\"";
  EXPECT_EQ(r.con.script().shown.rowtext(23).substr(3, told.size()), told);
  EXPECT_EQ(r.app.cfg.salesperson, "Anna Berg");
  EXPECT_EQ(r.app.cfg.quotesdir, "deskquotes");
  r.app.prn.write("hello\n");
  r.app.prn.flush();
  shutdown(r.app);
  EXPECT_EQ(dir.read("desk.prn"), "hello\n");
  EXPECT_FALSE(dir.exists("catalogue.prn"));
}

TEST(Startup, NoPrinterFileBeforeTheFirstPrintout) {
  ScratchDir dir;
  dir.write("config.94", "D;Quit;q;\n");
  Rig r;
  init(r.app, 7);
  // The console has a printer although no file exists yet: the file is made by the first output,
  // not by init().
  EXPECT_TRUE(r.con.hasprinter());
  EXPECT_FALSE(dir.exists("PRN"));
  shutdown(r.app);
  EXPECT_FALSE(dir.exists("PRN"));
}

// Regression: a printer naming the help file appended every printout to it.
TEST(Startup, APrinterOnTheTerminalIsRefused) {
  ScratchDir dir;
  dir.write("config.94", "D;Quit;q;\nPP;/dev/tty;\n");
  Rig r;
  r.con.keys({' '});
  init(r.app, 3);
  EXPECT_FALSE(r.con.hasprinter());
  // Fifty characters from column 3 take in the 21 of "Printer open error.  " and the first 29 of
  // the reason; the rest is not compared.
  EXPECT_EQ(r.con.script().shown.rowtext(23).substr(3, 50), "Printer open error.  /dev/tty: a terminal, not a p");
}

TEST(Startup, APrinterThatIsADataFileIsRefused) {
  struct Case {
    const char* printer;
    const char* refused;  // as the message names it
  } cases[] = {
      {"VQ_help.txt", "VQ_help.txt"},
      {"vq_HELP.txt", "VQ_help.txt"},
      {"config.94", "config.94"},
      {"second.cfg", "second.cfg"},
      {"logo.lnk", "VQ_logo.dat"},  // a hard link: the same file under another name
      {"notes.txt", "notes.txt"},
      {"autos.94", "autos"},
      {"VQ_dlr.dat", "VQ_dlr.dat"},
      {"option.94", "option.94"},
      {"VQ_save.dat", "VQ_save.dat"},  // not there yet, but read once it is
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    // The printer line sits in second.cfg, which config.94 pulls in, so both configuration files
    // count as read. The menu lines add notes.txt and the make file, named "autos" here but
    // autos.94 on disk.
    dir.write("config.94", std::string("FC;second.cfg;\nD;Notes;f;notes.txt;\nM;Autos;autos;\n"));
    dir.write("second.cfg", std::string("PP;") + c.printer + ";\n");
    for (const char* f : {"VQ_help.txt", "VQ_logo.dat", "notes.txt", "autos.94", "VQ_dlr.dat", "option.94"})
      dir.write(f, "data\n");
    // An assertion that ends the test, since without the link the logo.lnk case would check
    // nothing.
    ASSERT_EQ(::link((dir.path() + "/VQ_logo.dat").c_str(), (dir.path() + "/logo.lnk").c_str()), 0);
    Rig r;
    r.con.keys({' '});
    init(r.app, 3);
    EXPECT_FALSE(r.con.hasprinter()) << c.printer;
    const std::string row = r.con.script().shown.rowtext(23);
    EXPECT_EQ(row.substr(3, 21), "Printer open error.  ") << c.printer;
    EXPECT_NE(row.find(c.refused), std::string::npos) << row;
    EXPECT_NE(row.find("is a file the program reads"), std::string::npos) << row;
    // A refused printer takes the write without complaint and reports the loss at flush(). The
    // data files must be unchanged, and VQ_save.dat must not have been created.
    r.app.prn.write("lost\n");
    EXPECT_FALSE(r.app.prn.flush());
    for (const char* f : {"VQ_help.txt", "VQ_logo.dat", "notes.txt", "autos.94", "VQ_dlr.dat", "option.94"})
      EXPECT_EQ(dir.read(f), "data\n") << f;
    EXPECT_FALSE(dir.exists("VQ_save.dat"));
  }
}

TEST(Startup, APrinterOpenErrorSaysWhy) {
  ScratchDir dir;
  dir.write("config.94", "P1;nofolder/prn;\n");
  Rig r;
  r.con.keys({' '});
  init(r.app, 3);
  // The message is 60 characters long; the 61st, a blank, shows that nothing follows the system's
  // reason.
  EXPECT_EQ(r.con.script().shown.text(23, 3, 61),
            "Printer open error.  nofolder/prn: No such file or directory ");
}

TEST(Startup, MemoryReportFollowsTheLogo) {
  ScratchDir dir;
  dir.write("config.94", "D;Quit;q;\n");
  dir.write("VQ_logo.dat", "logo\n");
  Rig r;
  r.app.sw.meminfo = 1;
  // The one key answers the logo, so the exception comes from the wait at the memory report and
  // shown keeps that report.
  r.con.keys({'x'});
  EXPECT_THROW(startup(r.app, 3), KeysExhausted);
  const std::string want = "Buff size or data = " + std::to_string(sizeof(bigbuf));
  EXPECT_EQ(r.con.script().shown.text(23, 3, static_cast<int>(want.size()) + 1), want + " ");
  EXPECT_EQ(r.con.script().shown.text(21, 36, 9), "Ver 2.6.0");  // over the logo

  // The same start without the switch gets by on one key, so no report waits.
  Rig quiet;
  quiet.con.keys({'x'});
  startup(quiet.app, 3);
  EXPECT_EQ(quiet.con.keysleft(), 0u);
}

TEST(Shutdown, ClearsInAttribute7ShowsCursorAndReleases) {
  ScratchDir dir;
  dir.write("config.94", "ms;200;\nm1;text;\n");
  Rig r;
  r.con.attrs = chooseattrs(3);
  init(r.app, 3);
  r.con.screen().disp_hidecursor();  // a screen left a second hide request outstanding
  // Attribute, cursor position and text are all left in disorder, so that the checks below pass
  // only if shutdown() resets them and not because they were never touched.
  r.con.screen().disp_setattr(0x47);
  r.con.screen().disp_move(12, 40);
  r.con.screen().disp_puts("leftover");
  shutdown(r.app);

  const Screen& s = r.con.script().shown;
  for (int row = 0; row < Screen::rows; ++row) {
    EXPECT_EQ(s.rowtext(row), std::string(80, ' ')) << row;
    EXPECT_EQ(s.attr(row, 79), 7u) << row;
  }
  // Two hide requests are outstanding, one from init() and one from above; taking back a single
  // one would leave the cursor hidden.
  EXPECT_TRUE(s.cursorvisible());
  EXPECT_EQ(s.cursorrow(), 0);
  EXPECT_EQ(s.cursorcol(), 0);
  EXPECT_FALSE(r.con.hasprinter());
  EXPECT_TRUE(r.app.cfg.msgbufpt.empty());
  // The message's index is still looked up after its buffer has been emptied, and must give an
  // empty string.
  EXPECT_EQ(r.app.cfg.text(r.app.cfg.msgxr[1]), "");
}

}  // namespace
