// The saved quote's text both ways, and how entries are named in it.
#include <gtest/gtest.h>

#include <string>

#include "store/savedquote.h"
#include "../catalogue/readers_rig.h"

namespace {

// The base quote for the tests below. It has no deal, later version, number or contact fields, so
// it is written as format 1; a test that needs format 2 adds to it.
SavedQuote sample() {
  SavedQuote q;
  q.reference = "Mrs Okafor, blue";
  q.date = "2026-12-25 14:30";
  q.makefile = "trucks.94";
  q.make = "Brannock";
  q.model = "Cairn pickup";
  q.style = "CX4S";
  q.stylename = "Cairn 4x4 extended cab";
  // The words cover a price on a style, an option added, an entry taken by number, a price on an
  // option and the 's' kind. They are not looked up in any catalogue here, so the entries need not
  // exist.
  q.choices = {"p:CX4S=17000", "+TOWPKG", "-@12", "p:ALLOY=450", "s:MATS"};
  q.cost = 14630;
  // Negative on purpose, so that the sign has to survive. The file gives cost before list:
  // "totals: 14630 -17125".
  q.list = -17125;
  return q;
}

TEST(SavedQuoteText, ReadsBackWhatItWrites) {
  const SavedQuote q = sample();
  const std::string text = formatquote(q);
  SavedQuote back;
  ASSERT_EQ(parsequote(text, back), "");
  EXPECT_EQ(back.reference, q.reference);
  EXPECT_EQ(back.date, q.date);
  EXPECT_EQ(back.makefile, q.makefile);
  EXPECT_EQ(back.make, q.make);
  EXPECT_EQ(back.model, q.model);
  EXPECT_EQ(back.style, q.style);
  EXPECT_EQ(back.stylename, q.stylename);
  EXPECT_EQ(back.choices, q.choices);
  EXPECT_EQ(back.cost, q.cost);
  EXPECT_EQ(back.list, q.list);
  // Writing the quote again and comparing the whole text also catches a field that the list of
  // checks above leaves out, as long as the writer puts it in the file.
  EXPECT_EQ(formatquote(back), text);
  // A person reads it: one choice a line, in the order made.
  EXPECT_NE(text.find("choice: +TOWPKG\nchoice: -@12\n"), std::string::npos);
}

// A quote saved again names its version and the file it follows; those lines make the file
// format 2, and a first version stays a file of format 1.
TEST(SavedQuoteText, ALaterVersionNamesTheOneItReplaces) {
  SavedQuote q = sample();
  // The title is 20 characters and its line end the 21st, so the comparison also shows that
  // nothing follows the format number.
  EXPECT_EQ(formatquote(q).substr(0, 21), "vquote saved quote 1\n");
  q.version = 3;
  q.replaces = "20261225-1430-mrs-okafor-blue.txt";
  const std::string text = formatquote(q);
  EXPECT_EQ(text.substr(0, 21), "vquote saved quote 2\n");
  EXPECT_NE(text.find("date: 2026-12-25 14:30\nversion: 3\nreplaces: 20261225-1430-mrs-okafor-blue.txt\n"),
            std::string::npos);
  SavedQuote back;
  ASSERT_EQ(parsequote(text, back), "");
  EXPECT_EQ(back.version, 3);
  EXPECT_EQ(back.replaces, q.replaces);
  EXPECT_EQ(formatquote(back), text);
  // back still holds version 3 and its replaces from the parse above. Reading a first version,
  // which has neither line, must put them back to 1 and empty.
  ASSERT_EQ(parsequote(formatquote(sample()), back), "");
  EXPECT_EQ(back.version, 1);
  EXPECT_EQ(back.replaces, "");
}

TEST(SavedQuoteText, ALineEndTypedIntoTheReferenceStaysOnItsLine) {
  SavedQuote q = sample();
  // The line feed, the carriage return and the escape character each become one blank, which is
  // why two blanks stand before "[2J". Kept as it is, the line feed would start a new line "lines"
  // that the reader does not know.
  q.reference = "two\nlines\r\x1b[2J";
  SavedQuote back;
  ASSERT_EQ(parsequote(formatquote(q), back), "");
  EXPECT_EQ(back.reference, "two lines  [2J");
}

TEST(SavedQuoteText, BadFilesSayWhereAndWhy) {
  const std::string good = formatquote(sample());
  // Takes out the first match. If the line is not in the text, find() gives npos and erase()
  // throws, so a misspelt case stops the test instead of passing on an unchanged file.
  auto without = [&](const std::string& line) {
    std::string t = good;
    t.erase(t.find(line), line.size());
    return t;
  };
  // why is the start of the message, not all of it; the loop cuts the real message to that length
  // before comparing.
  struct Case {
    std::string text, why;
  } cases[] = {
      {"", "line 1: not a saved quote"},
      {"PK\x03\x04 binary", "line 1: not a saved quote"},
      {good.substr(0, good.size() / 2), "cut short: no closing \"end\" line"},
      {without("end\n"), "cut short"},
      {without("model: Cairn pickup\n"), "no \"model\" line"},
      {without("totals: 14630 -17125\n"), "no \"totals\" line"},
      {good + "choice: +X\n", "line 16: text after the closing \"end\" line"},
      {without("end\n") + "mood: red\nend\n", "line 15: unknown line \"mood: red\""},
      {without("end\n") + "make: Other\nend\n", "line 15: a second \"make\" line"},
      {without("totals: 14630 -17125\nend\n") + "totals: 12 x\nend\n", "line 14: totals are two whole numbers"},
      {without("totals: 14630 -17125\nend\n") + "totals: 99999999999 1\nend\n", "line 14: totals are two whole numbers"},
      {without("end\n") + "choice: \nend\n", "line 15: an empty choice"},
      // The title's number is the format: a newer one is named, a malformed one is no quote.
      {"vquote saved quote 3" + good.substr(good.find('\n')), "line 1: saved by a newer vquote (format 3; this one reads up to 2)"},
      {without("end\n") + "version: 0\nend\n", "line 15: the version is a whole number from 1"},
      {without("end\n") + "version: 2x\nend\n", "line 15: the version is a whole number from 1"},
      {"vquote saved quote 01" + good.substr(good.find('\n')), "line 1: not a saved quote"},
      {"vquote saved quote 1x" + good.substr(good.find('\n')), "line 1: not a saved quote"},
      {"vquote saved quote" + good.substr(good.find('\n')), "line 1: not a saved quote"},
  };
  for (const Case& c : cases) {
    SavedQuote q;
    const std::string why = parsequote(c.text, q);
    EXPECT_EQ(why.substr(0, c.why.size()), c.why) << c.text;
  }
  // Blank and comment lines, CR LF line ends: a file edited by hand still reads.
  std::string edited;
  // Turns each line feed into CR LF. The comment and the blank line then go in before the first
  // choice, in the middle of the file, where the reader has already begun on the fields.
  for (char ch : good) edited += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  edited.insert(edited.find("choice:"), "# added by hand\r\n\r\n");
  SavedQuote q;
  EXPECT_EQ(parsequote(edited, q), "");
  // Five choices as in the sample: neither the comment nor the blank line was taken for one.
  EXPECT_EQ(q.choices.size(), 5u);
}

TEST(SavedQuoteNames, IdWhereUniqueNumberWhereNot) {
  rig::Loaded l(rig::univ);
  // Entries are numbered from 0 across both sections: CPE 0, VAN 1, MATS 2 and the two TWINs 3 and
  // 4. The written form counts from 1, so entry 3 is "@4".
  bigbuf& b = l.load(">S\nCPE;O;100;120;Coupe\nVAN;O;200;240;Van\n>O\n"
                     "MATS;O;10;12;Mats\nTWIN;O;5;6;Twin one\nTWIN;O;7;8;Twin two\n");
  EXPECT_EQ(entryname(b, 0), "CPE");
  EXPECT_EQ(entryname(b, 2), "MATS");
  EXPECT_EQ(entryname(b, 3), "@4");
  EXPECT_EQ(entryname(b, 4), "@5");
  // Every word reads back as the entry it was written for.
  for (int x = 2; x < 5; ++x) {
    // Entries 2 to 4 are the options, one with a unique name and two without, so both ways of
    // naming go through all seven kinds.
    for (char kind : {'+', '-', '=', 'e', 'i', 's', 'p'}) {
      Action a;
      a.kind = kind;
      a.entry = x;
      // Only the 'p' kind is given a price. It is negative so that the sign is tested, and the
      // other kinds must read back as 0.
      a.price = kind == 'p' ? -450 : 0;
      Action back;
      const std::string word = actionword(b, a);
      ASSERT_EQ(parseaction(b, 0, word, back), "") << word;
      EXPECT_EQ(back.entry, x) << word;
      EXPECT_EQ(back.kind, kind) << word;
      EXPECT_EQ(back.price, a.price) << word;
    }
  }
  // Starts at -1, which is no entry, so the check below cannot pass on a value parsestyle() never
  // set.
  int stxr = -1;
  EXPECT_EQ(parsestyle(b, entryname(b, 1), stxr), "");
  EXPECT_EQ(stxr, 1);
}

TEST(SavedQuoteNames, FileNameFromDateAndReference) {
  SavedQuote q = sample();
  // The date loses its dashes and colon, and its blank becomes a hyphen. The reference goes to
  // small letters, with the comma and blank together giving one hyphen.
  EXPECT_EQ(quotefilename(q), "20261225-1430-mrs-okafor-blue.txt");
  // Dots and slashes do not reach the name, so a reference cannot steer the file into another
  // folder. The run at the front leaves no hyphen of its own: there is one between the time and
  // "etc", not two.
  q.reference = "../../etc/passwd";
  EXPECT_EQ(quotefilename(q), "20261225-1430-etc-passwd.txt");
  // Neither byte is usable in a name, so nothing is left of the reference and the hyphen before it
  // goes too.
  q.reference = "\xe9\xe9";
  EXPECT_EQ(quotefilename(q), "20261225-1430.txt");
}

}  // namespace

namespace {

// Joins every entry's line and the totals into one string, so that two lists can be compared at
// once and a failure prints both in full.
std::string states(const bigbuf& b) {
  std::string s;
  for (int x = 0; x < entrycount(b); ++x) s += entryline(b, x);
  return s + totalline(b);
}

// Random sessions written as a saved quote and read back give the states the same actions
// give when played directly: no choice is lost, reordered or sent to another entry.
TEST(SavedQuoteRoundTrip, RandomSessionsPlayBackTheSame) {
  rig::Loaded l(rig::univ);
  // The options are tied to one another through their sub-lines, so an action on one can change
  // others and the order of actions matters. DUP appears twice, which forces the "@" form for
  // those two entries.
  l.load(">s400;\n>S\nX1;O;17500;20000;Coupe\nX2;O;18500;21000;Wagon\n X2;I;RAD\n>O\n"
         "RAD;O;270;300;Radio\nPKG;O;900;1000;Tow package\n PKG;i;HITCH\n PKG;$;100;120;COOL\n"
         "HITCH;p;200;240;Hitch\nCOOL;O;150;180;Cooler\nALLOY;O;400;450;Alloy wheels\n"
         "ALLOY;&;250;290;PKG;\nDUP;O;10;12;First of two\nDUP;O;20;24;Second of two\n"
         ">C;Comfort;\nSEAT;O;300;350;Heated seats\n SEAT;N;COOL\nVINYL;O;50;60;Vinyl\n VINYL;e;SEAT\n"
         "SHIP;d;500;550;Rail shipping\n");
  // A reference into l, which has to stay alive for the whole test. Nothing is played on the model
  // itself.
  const bigbuf& model = *l.ps.base;
  const int n = entrycount(model), ns = stylecount(model);
  // Guards the test's own list: if the options failed to load, the trials would prove little, and
  // with none at all rnd(n - ns) would divide by zero.
  ASSERT_GE(n - ns, 10);
  // A fixed seed: each run plays the same sessions, so the trial number in a failure is enough to
  // find it again.
  unsigned lcg = 12345;
  // Gives a number from 0 to m - 1; m must not be 0. Unsigned arithmetic wraps by definition, and
  // the shift drops the low bits, which repeat after short cycles in a generator of this kind.
  auto rnd = [&lcg](unsigned m) {
    lcg = lcg * 1103515245u + 12345u;
    return (lcg >> 16) % m;
  };
  // '+' stands three times among the nine, so about a third of the actions add something for the
  // others to work on.
  const char kinds[] = {'+', '+', '+', '-', '=', 'e', 'i', 's', 'p'};
  for (int trial = 0; trial < 300; ++trial) {
    const int stxr = static_cast<int>(rnd(ns));
    std::vector<Action> acts;
    // The count is drawn once, from 0 to 24; a session with no actions at all is a valid case.
    for (int k = static_cast<int>(rnd(25)); k > 0; --k) {
      Action a;
      a.kind = kinds[rnd(sizeof kinds)];
      // Styles come first in the list, so adding ns keeps the draw among the options.
      a.entry = ns + static_cast<int>(rnd(n - ns));
      if (a.kind == 'p') {
        a.price = static_cast<int32_t>(rnd(200000)) - 1000;
        // About one price in four goes to the chosen style instead, whose index is below ns and so
        // is never drawn above.
        if (rnd(4) == 0) a.entry = stxr;
      }
      acts.push_back(a);
    }
    // Two copies of the untouched model, so that both sessions start from the same state and no
    // trial carries over into the next.
    bigbuf direct = model, back = model;
    SilentUI ui;
    playsession(direct, ui, stxr, acts);

    SavedQuote sq;
    // The reader refuses a file without these fields, so they need some text; their wording plays
    // no part in the result.
    sq.makefile = "m.94";
    sq.make = "Make";
    sq.model = "Model";
    sq.style = entryname(model, stxr);
    // Names are taken from the untouched model, the same list that parseaction() looks them up in
    // below, and in the order the actions were drawn.
    for (const Action& a : acts) sq.choices.push_back(actionword(model, a));
    SavedQuote read;
    ASSERT_EQ(parsequote(formatquote(sq), read), "");
    int st = -1;
    ASSERT_EQ(parsestyle(model, read.style, st), "");
    ASSERT_EQ(st, stxr);
    std::vector<Action> again;
    for (const std::string& c : read.choices) {
      Action a;
      // Stops at the first word that cannot be read, since playing a shorter session would only
      // report the same fault as a puzzling difference in states.
      ASSERT_EQ(parseaction(model, st, c, a), "") << c;
      again.push_back(a);
    }
    playsession(back, ui, st, again);
    ASSERT_EQ(states(back), states(direct)) << "trial " << trial;
  }
}

// The deal of the README's worked example, as the deal screen keeps it.
DealInputs exampledeal() {
  // Money is in hundredths and rates have their own scales: 1731000 is written 17310.00, a tax
  // rate of 6250 as 6.250, an apr of 590 as 5.90 and a residual of 5800 as 58.00. Fields not set
  // here keep their defaults, such as the lease term that is written as 36.
  DealInputs d;
  d.listtotal = 1731000;
  d.invoicetotal = 1550000;
  d.price = 1680000;
  d.rebates = {{"Manufacturer rebate", 50000, false}, {"Loyalty", 0, true}};
  d.tradeallow = 500000;
  d.cashdown = 300000;
  // The first flag is written as taxed or untaxed, the second as capitalised or signing, so these
  // two fees cover both values of each.
  d.fees = {{"Documentation fee", 15000, true, true}, {"Title and registration", 7500, false, false}};
  d.taxrate = 6250;
  d.apr = 590;
  d.terms = {36, 48, 60, 72, 84};
  d.downs = {200000, 300000, 500000};
  d.residual = 5800;
  d.leaseapr = 600;
  d.acqfee = 69500;
  return d;
}

TEST(SavedQuoteDeal, ADealIsFormatTwoAndReadsBack) {
  SavedQuote q = sample();
  // Without a deal a quote stays format 1, so older builds still read it.
  EXPECT_EQ(formatquote(q).substr(0, 21), "vquote saved quote 1\n");
  q.deal = exampledeal();
  const std::string text = formatquote(q);
  EXPECT_EQ(text.substr(0, 21), "vquote saved quote 2\n");
  // The deal lines stand between the totals and "end". The totals above them are whole numbers
  // while deal amounts have two decimals, so the two must not be mixed up.
  EXPECT_NE(text.find("totals: 14630 -17125\n"
                      "deal price: 17310.00 15500.00 16800.00\n"
                      "deal rebate: 500.00 notaxcredit Manufacturer rebate\n"
                      "deal rebate: 0.00 taxcredit Loyalty\n"
                      "deal trade: 5000.00 0.00 3000.00\n"
                      "deal fee: 150.00 taxed capitalised Documentation fee\n"
                      "deal fee: 75.00 untaxed signing Title and registration\n"
                      "deal finance: 6.250 tradecredit 5.90 2000.00 3000.00 5000.00 36 48 60 72 84\n"
                      "deal lease: 36 58.00 apr 6.00 695.00 capitalised 0.00 payment\n"
                      "end\n"),
            std::string::npos)
      << text;
  SavedQuote back;
  ASSERT_EQ(parsequote(text, back), "");
  // Has to end the test on failure, because the lines below dereference back.deal.
  ASSERT_TRUE(back.deal);
  // Compares the figures worked out from both deals, so a field that reads back changed shows in
  // what the customer would be quoted as well as in the text.
  EXPECT_EQ(dealfigurelines(*back.deal, figuredeal(*back.deal)), dealfigurelines(*q.deal, figuredeal(*q.deal)));
  EXPECT_EQ(formatquote(back), text);
  // The lease line carries one rate, an apr or a money factor. The apr is cleared so that the
  // factor is what gets written, and it must still be absent after reading.
  back.deal->leaseapr.reset();
  back.deal->moneyfactor = 2500;
  back.deal->leasetax = LeaseTax::upfront;
  SavedQuote again;
  ASSERT_EQ(parsequote(formatquote(back), again), "");
  EXPECT_EQ(again.deal->moneyfactor, 2500);
  EXPECT_FALSE(again.deal->leaseapr);
  EXPECT_EQ(again.deal->leasetax, LeaseTax::upfront);
}

TEST(SavedQuoteDeal, BadDealLinesSayWhy) {
  SavedQuote q = sample();
  q.deal = exampledeal();
  const std::string good = formatquote(q);
  // Swaps the first match and leaves good alone. The check is an EXPECT because ASSERT cannot be
  // used in a function that returns a value; if the line is missing, replace() throws on npos
  // anyway.
  auto with = [&](const std::string& line, const std::string& by) {
    std::string t = good;
    const size_t at = t.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    return t.replace(at, line.size(), by);
  };
  // Line numbers follow from the example: totals 14, price 15, rebates 16 and 17, trade 18, fees
  // 19 and 20, finance 21, lease 22. A second trade line thus lands on 19. A missing price line
  // has no place to point at, so its message has no number.
  const struct {
    std::string text, why;
  } cases[] = {
      {with("deal price: 17310.00 15500.00 16800.00\n", ""), "a deal without its \"deal price\" line"},
      {with("deal price: 17310.00 15500.00 16800.00", "deal price: 17310.00 15500.00"),
       "line 15: deal price is three amounts: list total, invoice total, selling price"},
      {with("deal price: 17310.00", "deal price: 0x10"), "line 15: deal price is three amounts"},
      {with("deal price: 17310.00", "deal price: -5.00"), "line 15: deal price is three amounts"},
      {with("500.00 notaxcredit", "500.00 maybe"), "line 16: deal rebate is an amount, taxcredit or notaxcredit"},
      {with("150.00 taxed", "150.00 free"), "line 19: deal fee is an amount, taxed or untaxed"},
      {with("5.90 2000.00 3000.00 5000.00 36", "5.90 2000.00 3000.00 5000.00 0"), "line 21: deal finance is"},
      {with("72 84\n", "72 84 96 108\n"), "line 21: deal finance is"},
      {with("6.250 tradecredit", "6.2500 tradecredit"), "line 21: deal finance is"},
      {with("36 58.00 apr", "36 101.00 apr"), "line 22: deal lease is"},
      {with("apr 6.00", "rate 6.00"), "line 22: deal lease is"},
      {with("deal trade: 5000.00 0.00 3000.00\n", "deal trade: 5000.00 0.00 3000.00\ndeal trade: 1.00 0.00 0.00\n"),
       "line 19: a second \"deal trade\" line"},
  };
  for (const auto& c : cases) {
    SavedQuote out;
    const std::string why = parsequote(c.text, out);
    // Compares the start of the message; for the finance and lease lines that is the line number
    // and which line it is, not the full list of what it should hold.
    EXPECT_EQ(why.substr(0, c.why.size()), c.why) << c.text;
  }
}

}  // namespace

namespace {

// What the customer's copy keeps: read back, and a quote without any of it stays format 1.
TEST(SavedQuoteText, CopyFieldsMakeFormatTwo) {
  SavedQuote q = sample();
  EXPECT_EQ(formatquote(q).substr(0, 21), "vquote saved quote 1\n");
  q.number = "42";
  q.phone = "555-0100";
  q.email = "okafor@example.com";
  q.colour = "Harbour blue";
  q.trim = "Grey cloth";
  const std::string text = formatquote(q);
  EXPECT_EQ(text.substr(0, 21), "vquote saved quote 2\n");
  SavedQuote back;
  ASSERT_EQ(parsequote(text, back), "");
  EXPECT_EQ(back.number, "42");
  EXPECT_EQ(back.phone, q.phone);
  EXPECT_EQ(back.email, q.email);
  EXPECT_EQ(back.colour, q.colour);
  EXPECT_EQ(back.trim, q.trim);
  EXPECT_EQ(formatquote(back), text);
  // Zero, a sign, a trailing letter and ten digits, one more than the nine a number may have.
  for (const char* bad : {"0", "-3", "12a", "1234567890"}) {
    SavedQuote b;
    // Works on a copy, so each bad value goes into the same good text; 10 is the length of
    // "number: 42".
    const std::string t = std::string(text).replace(text.find("number: 42"), 10, std::string("number: ") + bad);
    EXPECT_NE(parsequote(t, b).find("the number is a whole number"), std::string::npos) << bad;
  }
}

TEST(SavedQuoteNames, NextNumberIsOneAboveTheHighest) {
  // The highest is found by value, not as text, where "7" would come after "12". The empty entry,
  // a quote without a number, is passed over.
  EXPECT_EQ(nextquotenumber({}), "1");
  EXPECT_EQ(nextquotenumber({"", "3", "12", "7"}), "13");
  // Numbers a hand-edited file got wrong are no number at all.
  EXPECT_EQ(nextquotenumber({"2", "x9", "09", ""}), "3");
}

}  // namespace

namespace {

// Writer and reader agree on every field: at its limit a quote reads back as written; past it,
// savefault says so before anything is written, exactly when the reader would refuse the file.
TEST(SavedQuoteLimits, EveryFieldAtItsLimitReadsBackAndPastItIsRefusedFirst) {
  // Builds a new quote on each call with its numbers, amounts and lists at their largest, or
  // smallest for the cost. Changing one field in a case therefore takes just that field past its
  // limit and leaves nothing behind for the next.
  auto full = [] {
    SavedQuote q = sample();
    q.version = 999999;
    q.replaces = "20261225-1430-mrs-okafor-blue.txt";
    q.number = "999999999";
    q.phone = std::string(quotephonemax, '5');
    // "@example.com" is 12 characters, so the address comes to exactly quoteemailmax.
    q.email = std::string(quoteemailmax - 12, 'e') + "@example.com";
    q.reference = std::string(quoterefmax, 'r');
    q.colour = "Harbour blue";
    q.trim = "Stone cloth";
    q.cost = INT32_MIN;
    q.list = INT32_MAX;
    DealInputs d = exampledeal();
    d.listtotal = d.invoicetotal = d.price = d.tradeallow = d.tradepayoff = d.cashdown = maxmoney;
    d.acqfee = d.deposit = maxmoney;
    d.downs = {0, maxmoney, maxmoney};
    // The most rebates allowed, each with the longest name and the largest amount, so the count,
    // the name and the money are tested together; the fees below do the same.
    d.rebates.assign(maxrebates, {std::string(dealnamelen, 'n'), maxmoney, true});
    d.fees.assign(maxdealfees, {std::string(dealnamelen, 'f'), maxmoney, true, false});
    d.terms.assign(maxdealterms, maxterm);
    d.taxrate = maxtaxrate;
    d.apr = maxapr;
    d.leaseterm = maxterm;
    // In hundredths of a percent, so this is 100.00; the case below that goes one past it uses
    // 10001.
    d.residual = 10000;
    // Clears the apr from the example, so that the money factor at its limit is the rate the file
    // carries.
    d.leaseapr.reset();
    d.moneyfactor = maxmf;
    q.deal = d;
    return q;
  };
  const SavedQuote top = full();
  // Must be empty: a fault reported here would mean a limit is refused although the reader takes
  // it, and the cases below would no longer show which change caused theirs.
  EXPECT_EQ(savefault(top), "");
  SavedQuote back;
  ASSERT_EQ(parsequote(formatquote(top), back), "");
  EXPECT_EQ(formatquote(back), formatquote(top));
  EXPECT_EQ(back.email, top.email);

  // An amount out of range is named with its value, while most other faults are found by reading
  // back and say so. The limit on money is 99,999,999.99, or 9,999,999,999 cents, which does not
  // fit in 32 bits; that is why 150,000,000 is made a Cents before it is multiplied by 100.
  const struct {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*past)(SavedQuote&);
    const char* why;  // the start of savefault's message
  } cases[] = {
      {"number", [](SavedQuote& q) { q.number = "1000000000"; }, "quote number 1000000000 is past the 9 digits a quote holds"},
      {"version", [](SavedQuote& q) { q.version = 1000000; }, "it would not read back (line"},
      {"list total", [](SavedQuote& q) { q.deal->listtotal = maxmoney + 1; },
       "the deal's list total 100,000,000.00 is outside 0.00 to 99,999,999.99"},
      {"a style typed at 150,000,000", [](SavedQuote& q) { q.deal->invoicetotal = Cents{150000000} * 100; },
       "the deal's invoice total 150,000,000.00 is outside"},
      {"selling price", [](SavedQuote& q) { q.deal->price = -78000; }, "the deal's selling price -780.00 is outside"},
      {"trade", [](SavedQuote& q) { q.deal->tradepayoff = maxmoney + 1; }, "the deal's trade payoff"},
      {"cash down", [](SavedQuote& q) { q.deal->cashdown = maxmoney + 1; }, "the deal's cash down"},
      {"rebate", [](SavedQuote& q) { q.deal->rebates[0].amount = -1; }, "the deal's nnnn"},
      {"fee", [](SavedQuote& q) { q.deal->fees[0].amount = maxmoney + 1; }, "the deal's ffff"},
      {"box down", [](SavedQuote& q) { q.deal->downs[2] = maxmoney + 1; }, "the deal's box down 3"},
      {"deposit", [](SavedQuote& q) { q.deal->deposit = maxmoney + 1; }, "the deal's deposit"},
      {"rebates", [](SavedQuote& q) { q.deal->rebates.push_back({"One more", 0, false}); }, "it would not read back"},
      {"fees", [](SavedQuote& q) { q.deal->fees.push_back({"One more", 0, false, false}); }, "it would not read back"},
      {"terms", [](SavedQuote& q) { q.deal->terms.push_back(12); }, "it would not read back"},
      {"no terms", [](SavedQuote& q) { q.deal->terms.clear(); }, "it would not read back"},
      {"term", [](SavedQuote& q) { q.deal->terms[0] = maxterm + 1; }, "it would not read back"},
      {"tax rate", [](SavedQuote& q) { q.deal->taxrate = maxtaxrate + 1; }, "it would not read back"},
      {"apr", [](SavedQuote& q) { q.deal->apr = maxapr + 1; }, "it would not read back"},
      {"lease term", [](SavedQuote& q) { q.deal->leaseterm = 0; }, "it would not read back"},
      {"residual", [](SavedQuote& q) { q.deal->residual = 10001; }, "it would not read back"},
      {"money factor", [](SavedQuote& q) { q.deal->moneyfactor = maxmf + 1; }, "it would not read back"},
      {"lease apr", [](SavedQuote& q) { q.deal->leaseapr = maxapr + 1; }, "it would not read back"},
      {"rebate name", [](SavedQuote& q) { q.deal->rebates[0].name += "x"; }, "it would not read back as it stands"},
      {"make file", [](SavedQuote& q) { q.makefile.clear(); }, "it would not read back"},
      {"style", [](SavedQuote& q) { q.style.clear(); }, "it would not read back"},
      {"choice", [](SavedQuote& q) { q.choices.push_back(""); }, "it would not read back"},
  };
  for (const auto& c : cases) {
    // A fresh quote for each case, because past() changes it in place.
    SavedQuote q = full();
    c.past(q);
    const std::string why = savefault(q);
    // An empty result, meaning no fault was found, fails here as well, since none of the expected
    // texts is empty.
    EXPECT_EQ(why.substr(0, strlen(c.why)), c.why) << c.what << ": " << why;
  }
}

}  // namespace
