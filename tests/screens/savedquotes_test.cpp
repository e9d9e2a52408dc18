// Saved quotes on screen: Alt-W writes the quote being built, Alt-O lists the saved ones and
// reopens one through the engine, naming what no longer applies.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "store/savedquote.h"
#include "quote_rig.h"
#include "platform/privatefile.h"

namespace {

std::string prices(int optlist) {
  return ">HAldara Sorrel 1994\n>s395;\n>S\n"
         "SR4DL;O;11280;12960;Sorrel DL 4-door sedan\n"
         "SR4GL;O;12280;13960;Sorrel GL 4-door sedan\n"
         ">O\nA;O;100;" +
         std::to_string(optlist) + ";Option A\n"
                                   "B;O;200;240;Option B\nCAP;C;0;0;Comfort\nRAD;O;270;300;Radio\n";
}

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
    con.keys({Key::Enter, Key::Enter, Key::Down, Key::Enter, '+', Key::Down, '+', '-', Key::Down, Key::Down,
              Key::AltP});
    con.type("350\r\r");
    con.keys({Key::AltW});
    con.type("Mrs Okafor\r\r\r");       // no phone, no e-mail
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
  // B added and at once removed again left the record as it was: no choice at all.
  EXPECT_EQ(sq.choices, (std::vector<std::string>{"+A", "p:RAD=350"}));
  // Style, shipping and A: a typed price alone does not select the radio.
  EXPECT_EQ(sq.cost, 12280 + 395 + 100);
  EXPECT_EQ(sq.list, 13960 + 395 + 120);
  EXPECT_NE(shown().rowtext(23).find("Quote saved to quotes/"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat("quotes", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A held Enter turns an option on and off thousands of times: only what changed the record is
// kept, so the quote saved afterwards is small and opens again.
TEST_F(Saved, AHeldEnterSavesAQuoteThatReopens) {
  con.keys({Key::Enter, Key::Enter, Key::Down, Key::Enter});
  for (int i = 0; i < 6000; ++i) con.keys({Key::Enter});
  con.keys({Key::Enter, Key::AltW});
  con.type("Held\r\r\r");  // no phone, no e-mail
  con.keys({Key::Esc, Key::Esc, Key::Esc, Key::AltO, Key::Enter});
  session();
  const std::vector<std::string> files = quotes();
  ASSERT_EQ(files.size(), 1u);
  SavedQuote sq;
  ASSERT_EQ(parsequote(files[0], sq), "");
  EXPECT_EQ(sq.choices, (std::vector<std::string>{"+A"}));
  EXPECT_EQ(shown().text(3, 2, 6), "SR4GL ");
  EXPECT_EQ(shown().text(6, 60, 16), "  12775    14475");
}

// An add whose remove does not bring the record back (it excluded an option) is kept, and so
// is a remove that follows anything else.
TEST_F(Saved, OnlyAnAddUndoneAtOnceAndWhollyCancels) {
  file("SORREL4S", ">HAldara Sorrel 1994\n>s395;\n>S\nSR4DL;O;11280;12960;Sorrel DL 4-door sedan\n"
                   ">O\nA;O;100;120;Option A\nX;O;10;12;Option X\n X;e;A\nB;O;200;240;Option B\n");
  con.keys({Key::Enter, Key::Enter, Key::Enter, '+', Key::Down, '+', '-', Key::Down, '+', Key::Up, Key::Up, '+',
            Key::Down, Key::Down, '-', Key::AltW});
  con.type("Kept\r\r\r");
  session();
  const std::vector<std::string> files = quotes();
  ASSERT_EQ(files.size(), 1u);
  SavedQuote sq;
  ASSERT_EQ(parsequote(files[0], sq), "");
  EXPECT_EQ(sq.choices, (std::vector<std::string>{"+A", "+X", "-X", "+B", "+A", "-B"}));
}

// Choices that never cancel, past what Alt-O reads: nothing is written, and the message says why.
TEST_F(Saved, AQuoteTooLargeToReopenIsNotWritten) {
  con.keys({Key::Enter, Key::Enter, Key::Enter});
  for (size_t i = 0; i < quotefilemax / 20 + 1; ++i) con.keys({Key::AltE, Key::AltI});
  con.keys({Key::AltW});
  con.type("Big\r\r\r");  // no phone, no e-mail
  session();
  const std::string msg = shown().rowtext(23).substr(3);
  EXPECT_EQ(msg.substr(0, 28), "Quote not saved: too large (") << msg;
  EXPECT_NE(msg.find(" bytes, at most 262144)"), std::string::npos) << msg;
  EXPECT_EQ(quotes().size(), 0u);
}

// Esc in the prompt cancels whatever was typed: the Enter after it is the option screen's.
TEST_F(Saved, EscOnTheReferenceSavesNothing) {
  con.keys({Key::Enter, Key::Enter, Key::Enter, '+', Key::AltW});
  con.type("Mrs");
  con.keys({Key::Esc, Key::Enter});
  session();
  EXPECT_FALSE(dir.exists("quotes"));
  EXPECT_EQ(shown().text(10, 1, 14), "   3  A      O");  // the Enter took the option off again
}

TEST_F(Saved, AnEmptyReferenceIsAskedForAgain) {
  con.keys({Key::Enter, Key::Enter, Key::Enter, '+', Key::AltW});
  con.type("\r   \r");
  session();
  EXPECT_FALSE(dir.exists("quotes"));
  EXPECT_EQ(shown().text(23, 3, 77),
            "A saved quote needs a reference (customer, note). Enter saves, Esc cancels:  ");
  con.keys({Key::Enter, Key::Enter, Key::Enter, '+', Key::AltW});
  con.type("\rMr Li\r\r\r");
  session();
  const std::vector<std::string> files = quotes();
  ASSERT_EQ(files.size(), 1u);
  SavedQuote sq;
  ASSERT_EQ(parsequote(files[0], sq), "");
  EXPECT_EQ(sq.reference, "Mr Li");
}

TEST_F(Saved, AFolderThatCannotBeWrittenIsReported) {
  file("quotes", "a plain file where the folder should be");
  con.keys({Key::Enter, Key::Enter, Key::Enter, '+', Key::AltW});
  con.type("Mrs\r\r\r");
  session();
  EXPECT_EQ(shown().rowtext(23).substr(3, 36), "Quote not saved: quotes: not a folde");
}

// Under a long folder the message rows still show the file's name, or the reason, at the end
// of the message: the folder's start gives way to "...".
TEST_F(Saved, MessagesUnderALongFolderKeepTheirEnd) {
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
  EXPECT_EQ(row.find_last_not_of(' '), 76u) << row;
}

TEST_F(Saved, ReasonsUnderALongFolderStayInSight) {
  const std::string deep = dir.path() + "/" + std::string(60, 'f');
  ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
  file(deep.substr(dir.path().size() + 1) + "/quotes", "a plain file where the folder should be");
  cfg.quotesdir = deep + "/quotes";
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
  EXPECT_EQ(s.text(6, 60, 16), "  12775    14475");
  EXPECT_EQ(s.rowtext(7).find("Price list changed"), std::string::npos);
  EXPECT_EQ(s.text(0, 2, 20), " Quote: Mrs Okafor \xCD");
  // Nothing changed since it was opened: Esc leaves at once.
  con.keys({Key::AltO, Key::Enter, Key::Esc});
  session();
  EXPECT_EQ(shown().text(0, 30, 18), "SELECT MODEL STYLE");
}

TEST_F(Saved, ReopenedQuoteNamesWhatChanged) {
  ::mkdir("quotes", 0700);
  file("quotes/old.txt", "vquote saved quote 1\nreference: Old one\ndate: 2026-01-02 09:00\n"
                         "make file: autos.94\nmake: Aldara\nmodel: Sorrel sedan\nstyle: SR4DL\n"
                         "choice: +A\nchoice: +GONE\ntotals: 11775 13475\nend\n");
  file("SORREL4S", prices(150));  // A's list price went up since
  con.keys({Key::AltO, Key::Enter});
  session();
  const Screen& s = shown();
  EXPECT_EQ(s.rowtext(23).substr(3, 60), "Choice left out: action '+GONE': no option has the id 'GONE'");
  EXPECT_EQ(s.text(7, 2, 37), "Price list changed: was 11775 / 13475");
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
  file("quotes/a.txt", quote("Older", "2026-01-02 09:00"));
  file("quotes/b.txt", quote("Newer", "2026-03-04 10:00"));
  file("quotes/c.txt", "vquote saved quote 1\nreference: cut");
  con.keys({Key::AltO, Key::Down, Key::Down, Key::Enter});
  session();
  const Screen& s = shown();
  EXPECT_EQ(s.text(4, 3, 76), "Newer                    Aldara Sorrel sed SR4DL            2  1 2026-03-04\xBA");
  EXPECT_EQ(s.text(3, 3, 76), "REFERENCE                VEHICLE           STYLE        TOTAL  V SAVED     \xBA");
  EXPECT_EQ(s.text(5, 3, 5), "Older");
  EXPECT_EQ(s.text(6, 3, 63), "c.txt                    not readable: cut short: no closing \"e");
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
  for (int i = 10; i < 40; ++i) file("quotes/q" + std::to_string(i) + ".txt", quotefile("Ref " + std::to_string(i), "2026-01-" + std::to_string(i % 28 + 1) + " 09:" + std::to_string(i)));
  file("quotes/zz.txt", std::string(quotefilemax + 1, 'x'));  // no date: listed last
  con.keys({Key::AltO, Key::End, Key::Enter});
  session();
  EXPECT_EQ(shown().text(23, 3, 20), "zz.txt: too large   ");
  EXPECT_EQ(shown().text(21, 3, 42), "zz.txt                   not readable: too");
}

TEST_F(Saved, AQuoteOfAnotherModelYearSaysHowToGetThere) {
  ::mkdir("quotes", 0700);
  file("quotes/a.txt", quotefile("Next year", "2026-01-02 09:00", "autos.95"));
  con.keys({Key::AltO, Key::Enter});
  session();
  // Longer than its row: the rest on the second.
  EXPECT_EQ(shown().text(23, 3, 77),
            "Make file autos.95 is of another model year: step the year with + or -       ");
  EXPECT_EQ(shown().text(24, 3, 33), "(a.txt)  Hit any key to continue.");
}

}  // namespace

namespace {

SavedQuote readquote(const std::string& text) {
  SavedQuote sq;
  EXPECT_EQ(parsequote(text, sq), "") << text;
  return sq;
}

// Saved once and changed again, the quote is offered its reference: Enter saves it as its next
// version, a new reference as a quote of its own. The summary's border names the open quote.
TEST_F(Saved, ASavedQuoteIsSavedAgainAsItsNextVersion) {
  buildandsave();
  con.keys({'+', Key::AltW});  // the radio
  con.type("\r\r\r");          // the reference, phone and e-mail offered, kept
  con.keys({Key::Esc});
  session();
  EXPECT_EQ(shown().text(0, 0, 38), "\xC9\xCD Quote: Mrs Okafor, version 2 \xCDPRICE");
  std::vector<std::string> files = quotes();
  ASSERT_EQ(files.size(), 2u);
  std::vector<FolderEntry> names;
  ASSERT_EQ(listfolder("quotes", ".txt", names), "");
  const SavedQuote first = readquote(files[0]), second = readquote(files[1]);
  const SavedQuote& v1 = first.version == 1 ? first : second;
  const SavedQuote& v2 = first.version == 1 ? second : first;
  const std::string v1name = names[first.version == 1 ? 0 : 1].name;
  EXPECT_EQ(v1.reference, "Mrs Okafor");
  EXPECT_EQ(v2.reference, "Mrs Okafor");
  EXPECT_EQ(v2.version, 2);
  EXPECT_EQ(v2.replaces, v1name);
  EXPECT_EQ(v2.choices, (std::vector<std::string>{"+A", "p:RAD=350", "+RAD"}));  // B on and off: no choice
  EXPECT_EQ(v2.list, 13960 + 395 + 120 + 350);

  // Another reference typed over the offer: a quote of its own, the border follows it.
  buildandsave();
  con.keys({'+', Key::AltW});
  con.type("Mr Li\r\r\r");
  con.keys({Key::Esc});
  session();
  EXPECT_EQ(shown().text(0, 0, 20), "\xC9\xCD Quote: Mr Li \xCD\xCD\xCD\xCD");
  files = quotes();
  ASSERT_EQ(files.size(), 4u);
  int own = 0;
  for (const std::string& f : files) {
    const SavedQuote sq = readquote(f);
    if (sq.reference == "Mr Li") {
      ++own;
      EXPECT_EQ(sq.version, 1);
      EXPECT_EQ(sq.replaces, "");
    }
  }
  EXPECT_EQ(own, 1);
}

// The list shows the latest version of each quote, V every version; reopened, a version is
// named on the border and saves as the version after it.
TEST_F(Saved, TheListShowsLatestVersionsAndVShowsEveryOne) {
  ::mkdir("quotes", 0700);
  auto quote = [](const char* ref, const char* date, const char* style, const std::string& more) {
    return std::string("vquote saved quote 2\nreference: ") + ref + "\ndate: " + date + "\n" + more +
           "make file: autos.94\nmake: Aldara\nmodel: Sorrel sedan\nstyle: " + style + "\ntotals: 1 2\nend\n";
  };
  file("quotes/a.txt", quote("Okafor", "2026-01-02 09:00", "SR4DL", ""));
  file("quotes/b.txt", quote("Okafor", "2026-01-03 09:00", "SR4GL", "version: 2\nreplaces: a.txt\n"));
  file("quotes/c.txt", quote("Okafor", "2026-01-01 09:00", "SR4GL", ""));
  con.keys({Key::AltO});
  session();
  const char* latest[] = {"Okafor                   Aldara Sorrel sed SR4GL            2  2 2026-01-03",
                          "Okafor                   Aldara Sorrel sed SR4GL            2  1 2026-01-01", ""};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shown().rowtext(4 + i).substr(3, 75).find_last_not_of(' ') == std::string::npos
                                            ? std::string()
                                            : shown().rowtext(4 + i).substr(3, 75),
                                        latest[i])
                                  << i;
  EXPECT_EQ(shown().text(22, 3, 73), " Up/Dn=move  Enter=open  Space=mark  C=compare  V=all versions  Esc=back ");
  con.keys({Key::AltO, 'v'});
  session();
  EXPECT_EQ(shown().text(5, 3, 40), "Okafor                   Aldara Sorrel s");
  EXPECT_EQ(shown().text(5, 46, 20), "SR4DL            2  ");
  EXPECT_EQ(shown().text(22, 2, 76), " Up/Dn=move  Enter=open  Space=mark  C=compare  V=latest versions  Esc=back ");
  con.keys({Key::AltO, Key::Enter, Key::Down, '+', Key::AltW});
  con.type("\r\r\r");
  con.keys({Key::Esc});
  session();
  EXPECT_EQ(shown().text(0, 2, 28), " Quote: Okafor, version 3 \xCD\xCD");
  EXPECT_EQ(quotes().size(), 4u);
  bool found = false;
  for (const std::string& f : quotes())
    if (readquote(f).version == 3) {
      found = true;
      EXPECT_EQ(readquote(f).replaces, "b.txt");
    }
  EXPECT_TRUE(found);
}

// An older version reopened and saved again follows the newest one: no version number twice,
// and the list still shows one line for the quote.
TEST_F(Saved, AnOlderVersionSavedAgainFollowsTheNewest) {
  ::mkdir("quotes", 0700);
  auto quote = [](const char* date, const std::string& more) {
    return std::string("vquote saved quote 2\nreference: Okafor\ndate: ") + date + "\n" + more +
           "make file: autos.94\nmake: Aldara\nmodel: Sorrel sedan\nstyle: SR4GL\ntotals: 1 2\nend\n";
  };
  file("quotes/a.txt", quote("2026-01-02 09:00", ""));
  file("quotes/b.txt", quote("2026-01-03 09:00", "version: 2\nreplaces: a.txt\n"));
  // a.txt, version 1, changed; the reference, phone and e-mail offered, kept.
  con.keys({Key::AltO, 'v', Key::Down, Key::Enter, Key::Down, '+', Key::AltW});
  con.type("\r\r\r");
  con.keys({Key::Esc});
  session();
  EXPECT_EQ(shown().text(0, 2, 28), " Quote: Okafor, version 3 \xCD\xCD");
  int third = 0;
  for (const std::string& f : quotes()) {
    const SavedQuote sq = readquote(f);
    if (sq.version == 3) {
      ++third;
      EXPECT_EQ(sq.replaces, "b.txt");
    }
  }
  EXPECT_EQ(third, 1);
  con.keys({Key::AltO});
  session();
  EXPECT_EQ(shown().text(4, 3, 6), "Okafor");
  EXPECT_EQ(shown().text(5, 3, 6), "      ");
}

// Columns stand where the header puts them whatever a hand-edited file holds: totals of ten
// digits and more, a bell or a delete in the reference, an overlong style.
TEST_F(Saved, TheListKeepsItsColumnsWhateverTheFileHolds) {
  ::mkdir("quotes", 0700);
  auto quote = [](const std::string& ref, const std::string& style, const std::string& totals, const char* date) {
    return "vquote saved quote 1\nreference: " + ref + "\ndate: " + date +
           "\nmake file: autos.94\nmake: Aldara\nmodel: Sorrel sedan\nstyle: " + style + "\ntotals: " + totals +
           "\nend\n";
  };
  file("quotes/a.txt", quote("Plain", "SR4DL", "1 2", "2026-01-05 09:00"));
  file("quotes/b.txt", quote("Ten digits", "SR4DL", "1 2147483647", "2026-01-04 09:00"));
  file("quotes/c.txt", quote("Most negative", "SR4DL", "1 -2147483648", "2026-01-03 09:00"));
  file("quotes/d.txt", quote("Be\all\x7f rung", "@123456789", "1 2", "2026-01-02 09:00"));
  file("quotes/e.txt", quote(std::string(70, 'R'), "SR4DL", "1 2", "a date far too long to fit"));
  con.keys({Key::AltO});
  session();
  const Screen& s = shown();
  // The date that is no date sorts first.
  EXPECT_EQ(s.text(4, 3, 75), std::string(24, 'R') + " Aldara Sorrel sed SR4DL            2  1 a date far");
  EXPECT_EQ(s.text(5, 3, 75), "Plain                    Aldara Sorrel sed SR4DL            2  1 2026-01-05");
  EXPECT_EQ(s.text(6, 3, 75), "Ten digits               Aldara Sorrel sed SR4DL   2147483647  1 2026-01-04");
  EXPECT_EQ(s.text(7, 3, 75), "Most negative            Aldara Sorrel sed SR4DL  -2147483648  1 2026-01-03");
  EXPECT_EQ(s.text(8, 3, 75), "Be ll  rung              Aldara Sorrel sed @12345           2  1 2026-01-02");
  for (int r = 2; r <= 22; ++r) EXPECT_EQ(s.cell(r, 78).ch, r == 2 ? 0xBB : r == 22 ? 0xBC
                                                                                    : 0xBA)
                                    << r;
}

}  // namespace

namespace {

// Alt-W never writes what Alt-O would refuse: a quotes folder whose numbers have reached nine
// digits gets no tenth, and says so before anything is written.
TEST_F(Saved, AQuoteThatWouldNotReadBackIsRefusedBeforeWriting) {
  SavedQuote top;
  top.reference = "The last one";
  top.date = "2026-01-01 09:00";
  top.makefile = "autos.94";
  top.make = "Aldara";
  top.model = "Sorrel sedan";
  top.style = "SR4DL";
  top.number = "999999999";
  ::mkdir("quotes", 0700);
  dir.write("quotes/last.txt", formatquote(top));
  buildandsave(false);
  session();
  EXPECT_EQ(quotes_in("quotes"), std::vector<std::string>{"last.txt"});
  EXPECT_EQ(shown().rowtext(23).substr(3, 77),
            "Quote not saved: quote number 1000000000 is past the 9 digits a quote holds  ");
}

}  // namespace
