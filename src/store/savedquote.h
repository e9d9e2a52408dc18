// A saved quote: one small text file a person can read, holding what is needed to build the
// quote again through the engine (make file, make, model, style, the choices in the order they
// were made) and what it came to when it was saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "deal/deal.h"
#include "rules/enginescript.h"

struct SavedQuote {
  std::string reference;  // the salesperson's note: customer, colour, ...
  std::string date;       // "YYYY-MM-DD HH:MM", local time of saving
  std::string makefile;   // as the configuration names it, with its year suffix
  std::string make, model;
  std::string style;                 // the style's action word: its id, or "@N" where the id is not unique
  std::string stylename;             // the style's description, for the reader only
  std::vector<std::string> choices;  // action words, in order (+ID -ID =ID e:ID i:ID s:ID p:ID=N)
  int32_t cost = 0, list = 0;        // the totals as they stood
  int version = 1;                   // 2 and on: saved again from the quote it replaces
  std::string replaces;              // the file name (no folder) of the version before, "" for the first
  // Since format 2.
  std::string phone, email;        // the customer's, both optional
  std::string colour, trim;        // as chosen with Alt-T; "" when none was
  std::string number;              // the quote's number, one for all its versions (the copy's)
  std::optional<DealInputs> deal;  // the deal worked out for it, if any ("deal ..." lines)
};

// The longest reference kept; a line of the message rows.
constexpr int quoterefmax = 60;
// The largest saved-quote file anything reads, and so the largest one ever written.
constexpr size_t quotefilemax = 256 << 10;
// The longest e-mail address kept: what an address may be.
constexpr int quoteemailmax = 254;
// The longest phone number kept.
constexpr int quotephonemax = 30;
// The newest file format this build reads and writes (the title line's number); the fields and
// the rule for the number are declared together in savedquote.cpp.
constexpr int quoteformat = 2;

// The file's text; formatquote(parsequote(t)) gives t back for any file formatquote wrote.
std::string formatquote(const SavedQuote& q);
// Why formatquote(q) would not read back as q ("" when it would): checked before anything is
// written, so that no file is saved that Alt-O and the checker refuse.
std::string savefault(const SavedQuote& q);
// Reads a file's text. "" when it is a saved quote, else "line N: why" (or why, for the whole
// file). A file cut short (no closing line) is refused, and so is one of a newer format.
std::string parsequote(const std::string& text, SavedQuote& out);

// How an entry is named in a saved quote: its id where no other entry has it, else "@N".
std::string entryname(const bigbuf& b, int x);
// An action as its word, with the entry named by entryname.
std::string actionword(const bigbuf& b, const Action& a);
// "@N" (entry number N, index + 1) or an id, as parseaction reads it. x is -1 for a name that
// is neither, and bad says why when it is "@N" outside the table.
int findentry(const bigbuf& b, const std::string& name, int from, int to, std::string& bad);

// The number of a quote saved after the quotes of these numbers: one more than the highest.
std::string nextquotenumber(const std::vector<std::string>& numbers);

// The file name for a quote saved at date (as in SavedQuote) with this reference:
// "YYYYMMDD-HHMM-reference.txt", the reference reduced to letters, digits and '-'.
std::string quotefilename(const SavedQuote& q);
