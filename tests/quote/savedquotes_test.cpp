// Saved quotes on screen: Alt-W writes the quote being built, Alt-O lists the saved ones and
// reopens one through the engine, naming what no longer applies.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "pricing/savedquote.h"
#include "quote_rig.h"
#include "platform/privatefile.h"

namespace {

// Only A's list price is a parameter, so a test can write the block again with another price after
// a quote was made and see which figures move. Everything else stays equal between the two
// versions.
std::string prices(int optlist) {
  return ">HAldara Sorrel 1994\n>s395;\n>S\n"
         "SR4DL;O;11280;12960;Sorrel DL 4-door sedan\n"
         "SR4GL;O;12280;13960;Sorrel GL 4-door sedan\n"
         ">O\nA;O;100;" + std::to_string(optlist) + ";Option A\n"
         "B;O;200;240;Option B\nCAP;C;0;0;Comfort\nRAD;O;270;300;Radio\n";
}

// Each test queues its keys in con before it calls session(), and reads the screen from shown()
// afterwards. file() takes names relative to the test's own folder, and a test may write SORREL4S
// again to change the prices.
struct Saved : ::testing::Test, QuoteRig {
  Saved() {
    file("option.94", "#1;Air conditioning\n");
    file("autos.94", makeline("Aldara") + modelline("Sorrel sedan", "SORREL4", 13) + "*eof\n");
    file("SORREL4S", prices(120));
    conf("M;Automobiles;autos;");
  }
  // The names of the files in a quotes folder.
  std::vector<std::string> quotes_in(const std::string& folder) {
    std::vector<FolderEntry> files;
    EXPECT_EQ(listfolder(folder, ".txt", files), "");
    std::vector<std::string> out;
    for (const FolderEntry& f : files) out.push_back(f.name);
    return out;
  }
  // Gives the contents, where quotes_in gives the names. The folder is listed by a relative path
  // but read through dir, so both reach the same files only while the current directory is the
  // test's folder.
  std::vector<std::string> quotes() {
    std::vector<FolderEntry> files;
    EXPECT_EQ(listfolder("quotes", ".txt", files), "");
    std::vector<std::string> out;
    for (const FolderEntry& f : files) out.push_back(dir.read("quotes/" + f.name));
    return out;
  }
  // Makes, model, the second style, then on the option screen: A and B added, B removed, the
  // radio's price typed, and the quote saved as "Mrs Okafor".
  void buildandsave(bool dismiss = true) {
    // The cursor stays where it is on + and -, and it stops on the caption line CAP as well. From
    // B it therefore takes two Downs to reach RAD.
    con.keys({Key::Enter, Key::Enter, Key::Down, Key::Enter, '+', Key::Down, '+', '-', Key::Down, Key::Down,
              Key::AltP});
    con.type("350\r\r");
    con.keys({Key::AltW});
    con.type("Mrs Okafor\r\r\r");  // no phone, no e-mail
    // Tests that read the message on row 23 pass false. A test that goes on with more keys needs
    // this Esc first, so that its next key does not go to the message.
    if (dismiss) con.keys({Key::Esc});  // the "saved" message
  }
};

TEST_F(Saved, AltWWritesTheChoicesInOrder) {
  buildandsave(false);
  session();
  const std::vector<std::string> files = quotes();
  ASSERT_EQ(files.size(), 1u);
  SavedQuote sq;
  ASSERT_EQ(parsequote(files[0], sq), "");
  EXPECT_EQ(sq.reference, "Mrs Okafor");
  EXPECT_EQ(sq.makefile, "autos.94");
  EXPECT_EQ(sq.make, "Aldara");
  EXPECT_EQ(sq.model, "Sorrel sedan");
  EXPECT_EQ(sq.style, "SR4GL");
  EXPECT_EQ(sq.stylename, "Sorrel GL 4-door sedan");
  // The file keeps the log of the user's actions, not their net result: B was added and removed
  // again, and both steps are there in the order they were made.
  EXPECT_EQ(sq.choices, (std::vector<std::string>{"+A", "+B", "-B", "p:RAD=350"}));
  // Style, shipping and A: a typed price alone does not select the radio.
  EXPECT_EQ(sq.cost, 12280 + 395 + 100);
  // 13960 + 395 + 120 = 14475, as the cost above makes 12775. The block gives one shipping figure,
  // and it counts in both sums.
  EXPECT_EQ(sq.list, 13960 + 395 + 120);
  EXPECT_NE(shown().rowtext(23).find("Quote saved to quotes/"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat("quotes", &st), 0);
  // The mask drops the file type bits from st_mode. What is left must give the owner full access,
  // and group and others none.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(Saved, EscOnTheReferenceSavesNothing) {
  con.keys({Key::Enter, Key::Enter, Key::Enter, '+', Key::AltW});
  con.type("Mrs");
  con.keys({Key::Esc, Key::Esc, Key::Esc});  // the line cleared, the prompt closed, the options left
  session();
  // Nothing in the fixture makes this folder, so its absence shows that the save was given up
  // before the folder was created, not just before a file was written.
  EXPECT_FALSE(dir.exists("quotes"));
}

TEST_F(Saved, AFolderThatCannotBeWrittenIsReported) {
  file("quotes", "a plain file where the folder should be");
  con.keys({Key::Enter, Key::Enter, Key::Enter, '+', Key::AltW});
  con.type("Mrs\r\r\r");
  session();
  // The 36 characters compared end one letter short of "folder".
  EXPECT_EQ(shown().rowtext(23).substr(3, 36), "Quote not saved: quotes: not a folde");
}

// Under a long folder the message rows still show the file's name, or the reason, at the end
// of the message: the folder's start gives way to "...".
TEST_F(Saved, MessagesUnderALongFolderKeepTheirEnd) {
  // Sixty letters on top of the test folder's path make the message longer than its row. Only this
  // level is created; the quotes folder below it is left for the save to make.
  const std::string deep = dir.path() + "/" + std::string(60, 'f');
  ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
  cfg.quotesdir = deep + "/quotes";
  buildandsave(false);
  session();
  const std::vector<std::string> files = quotes_in(cfg.quotesdir);
  ASSERT_EQ(files.size(), 1u);
  const std::string row = shown().rowtext(23).substr(3);
  EXPECT_EQ(row.substr(0, 18), "Quote saved to ...");
  EXPECT_NE(row.find("/quotes/" + files[0]), std::string::npos) << row;
  // The text is taken from column 3 on, so a last character at 76 stands in column 79: the cut
  // message uses the full width of 77 characters.
  EXPECT_EQ(row.find_last_not_of(' '), 76u) << row;
}

TEST_F(Saved, ReasonsUnderALongFolderStayInSight) {
  const std::string deep = dir.path() + "/" + std::string(60, 'f');
  ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
  // file() wants a name relative to the test folder, so the folder's path and the slash after it
  // are cut from the absolute one.
  file(deep.substr(dir.path().size() + 1) + "/quotes", "a plain file where the folder should be");
  cfg.quotesdir = deep + "/quotes";
  // The same obstacle is met on two ways: saving reports a reason of its own wording, listing the
  // system's text for ENOTDIR. Both must keep their start and their end.
  const struct {
    std::vector<int> keys;
    const char* text;
    const char* start;
    const char* end;
  } cases[] = {
      {{Key::Enter, Key::Enter, Key::Enter, '+', Key::AltW}, "Mrs\r\r\r", "Quote not saved: ...", "quotes: not a folder"},
      {{Key::AltO}, "", "Saved quotes cannot be read: ...", "quotes: Not a directory"},
  };
  for (const auto& c : cases) {
    for (int k : c.keys) con.keys({k});
    con.type(c.text);
    session();
    const std::string row = shown().rowtext(23).substr(3);
    const std::string end(c.end), start(c.start);
    EXPECT_EQ(row.substr(0, start.size()), start) << row;
    const size_t last = row.find_last_not_of(' ');
    // On a blank row last would be npos, last + 1 would wrap to 0, and the subtraction below would
    // give a huge position on which substr throws.
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(row.substr(last + 1 - end.size(), end.size()), end) << row;
  }
}

TEST_F(Saved, AltOReopensWithTheSameSummary) {
  buildandsave();
  con.keys({Key::Esc, Key::Esc});  // back to the makes
  con.keys({Key::AltO, Key::Enter});
  session();
  const Screen& s = shown();
  EXPECT_EQ(s.text(3, 2, 6), "SR4GL ");
  // These are the sums of the saved quote, 12280 + 395 + 100 and 13960 + 395 + 120. As they equal
  // the saved totals, no notice may appear on row 7.
  EXPECT_EQ(s.text(6, 60, 16), "  12775    14475");
  EXPECT_EQ(s.rowtext(7).find("Price list changed"), std::string::npos);
}

TEST_F(Saved, ReopenedQuoteNamesWhatChanged) {
  ::mkdir("quotes", 0700);
  // The totals are right for A at list 120: 11280 + 395 + 100 = 11775 and 12960 + 395 + 120 =
  // 13475. GONE is in no block, so that choice must fail alone.
  file("quotes/old.txt", "vquote saved quote 1\nreference: Old one\ndate: 2026-01-02 09:00\n"
                         "make file: autos.94\nmake: Aldara\nmodel: Sorrel sedan\nstyle: SR4DL\n"
                         "choice: +A\nchoice: +GONE\ntotals: 11775 13475\nend\n");
  file("SORREL4S", prices(150));  // A's list price went up since
  con.keys({Key::AltO, Key::Enter});
  session();
  const Screen& s = shown();
  EXPECT_EQ(s.rowtext(23).substr(3, 60), "Choice left out: action '+GONE': no option has the id 'GONE'");
  EXPECT_EQ(s.text(7, 2, 37), "Price list changed: was 11775 / 13475");
  // A is still applied after the other choice failed, at its new list price: 13475 + 30 = 13505.
  // The cost did not change, so a difference in the list total is enough for the notice.
  EXPECT_EQ(s.text(6, 60, 16), "  11775    13505");
}

TEST_F(Saved, TheChangedPriceNoticeReplacesTheSummaryMessage) {
  conf("m9;Prices subject to change without notice;");
  ::mkdir("quotes", 0700);
  file("quotes/old.txt", "vquote saved quote 1\nreference: Old one\ndate: 2026-01-02 09:00\n"
                         "make file: autos.94\nmake: Aldara\nmodel: Sorrel sedan\nstyle: SR4DL\n"
                         "totals: 1 2\nend\n");
  con.keys({Key::AltO, Key::Enter});
  session();
  const std::string border = shown().rowtext(7);
  EXPECT_EQ(border.substr(2, 29), "Price list changed: was 1 / 2");
  // Nothing of the message is left beside the notice: the rest is the frame.
  EXPECT_EQ(border.substr(31, 48), std::string(48, '\xCD'));
}

TEST_F(Saved, TheListShowsNewestFirstAndNamesBadFiles) {
  auto quote = [](const char* ref, const char* date) {
    return std::string("vquote saved quote 1\nreference: ") + ref + "\ndate: " + date +
           "\nmake file: autos.94\nmake: Aldara\nmodel: Sorrel sedan\nstyle: SR4DL\ntotals: 1 2\nend\n";
  };
  ::mkdir("quotes", 0700);
  // The file names run against the dates, so an order by name would put Older first. c.txt breaks
  // off before its date and must come last.
  file("quotes/a.txt", quote("Older", "2026-01-02 09:00"));
  file("quotes/b.txt", quote("Newer", "2026-03-04 10:00"));
  file("quotes/c.txt", "vquote saved quote 1\nreference: cut");
  con.keys({Key::AltO, Key::Down, Key::Down, Key::Enter});
  session();
  const Screen& s = shown();
  // The total shown is the list figure saved in the file, the 2 of "totals: 1 2"; the list does
  // not price the quote again.
  EXPECT_EQ(s.text(4, 3, 76), "Newer                  Aldara Sorrel sedan               2 2026-03-04 10:00\xBA");
  EXPECT_EQ(s.text(3, 3, 76), "REFERENCE              VEHICLE                       TOTAL SAVED           \xBA");
  EXPECT_EQ(s.text(5, 3, 5), "Older");
  EXPECT_EQ(s.text(6, 3, 61), "c.txt                  not readable: cut short: no closing \"e");
  EXPECT_EQ(s.rowtext(23).substr(3, 37), "c.txt: cut short: no closing \"end\" li");
}

}  // namespace

namespace {

std::string quotefile(const std::string& ref, const std::string& date, const std::string& makefile = "autos.94") {
  return "vquote saved quote 1\nreference: " + ref + "\ndate: " + date + "\nmake file: " + makefile +
         "\nmake: Aldara\nmodel: Sorrel sedan\nstyle: SR4DL\ntotals: 1 2\nend\n";
}

TEST_F(Saved, ManyQuotesArePagedAndBadOnesSayWhyWithoutTheirFolder) {
  ::mkdir("quotes", 0700);
  // The day i % 28 + 1 stays within 1 to 28 and the minute within 10 to 39, so each quote gets a
  // different date. With the bad file there are 31 rows, more than fit on the screen.
  for (int i = 10; i < 40; ++i) file("quotes/q" + std::to_string(i) + ".txt", quotefile("Ref " + std::to_string(i), "2026-01-" + std::to_string(i % 28 + 1) + " 09:" + std::to_string(i)));
  file("quotes/zz.txt", std::string(70000, 'x'));  // no date: listed last
  con.keys({Key::AltO, Key::End, Key::Enter});
  session();
  EXPECT_EQ(shown().text(23, 3, 20), "zz.txt: too large   ");
  EXPECT_EQ(shown().text(21, 3, 40), "zz.txt                 not readable: too");
}

TEST_F(Saved, AQuoteOfAnotherModelYearSaysHowToGetThere) {
  ::mkdir("quotes", 0700);
  file("quotes/a.txt", quotefile("Next year", "2026-01-02 09:00", "autos.95"));
  con.keys({Key::AltO, Key::Enter});
  session();
  // The quote is not opened under the current year's file. The text fills columns 3 to 79, so the
  // bracket after the file name falls off the end.
  EXPECT_EQ(shown().text(23, 3, 77),
            "Make file autos.95 is of another model year: step the year with + or - (a.txt");
}

}  // namespace
