// The customer's copy: what a customer takes home, as content only (sections of lines with a
// label and an amount), so the printout and the PDF say the same. Built from list prices alone:
// no invoice price, margin, estimate mark, entry number or status letter ever reaches it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/config.h"
#include "catalogue/pricesession.h"
#include "deal/deal.h"
#include "store/savedquote.h"

// The PDF module reads CustomerCopy and what it holds: a change here bumps copypdfabi
// (pdf/copypdf.h).
struct CopyLine {
  enum class Kind {
    text,   // a line of text (wrapped by the renderer)
    field,  // "label: value"
    money,  // label and an amount
    note,   // label and a word in the amount column ("included", "standard")
    total,  // a money line set off as a total
  };
  Kind kind = Kind::text;
  std::string label;
  std::string value;  // field: the value; note: the word
  int64_t cents = 0;  // money, total
  int indent = 0;     // 1: a package's member under it
};

struct CopySection {
  std::string title;  // "" for the heading block
  std::vector<CopyLine> lines;
  bool beside = false;  // a page sets it beside the section before it, the two in columns
};

struct CustomerCopy {
  std::string dealername;
  std::vector<std::string> dealerlines;  // address lines, then the phone
  std::vector<CopySection> sections;
  // What heads every page of a PDF, so that a page alone still names its quote: the dealer, the
  // quote's number and version, the customer and the date, each "" when there is none.
  std::vector<std::string> pagehead;
};

// What the copy says beyond the price tables: who, when, which vehicle.
struct CopyFacts {
  std::string salesperson;
  std::string date;    // "YYYY-MM-DD" (a longer date keeps its first ten characters)
  std::string number;  // the saved quote's number
  int version = 1;     // which version of it
  std::string reference, phone, email;
  std::string year, make, model;
  std::string colour, trim;
};

// The facts a saved quote holds, and the desk's salesperson.
CopyFacts copyfacts(const SavedQuote& sq, const Config& cfg);
// The model year of a make file name's suffix ("cars.94" is 1994, "cars.05" 2005); "" without one.
std::string modelyear(const std::string& makefile);

// "Quote 3, version 2": the number a quote keeps through its versions, and which one this is;
// "Version 2" for a quote saved before quotes had numbers.
std::string quotename(const std::string& number, int version);

// What the customer sees of a deal: its lines as the deal's rows word them for a customer
// (deal/dealrows.h), each money line a row's words and amount (negated where it is taken off),
// never the dealer's margin. A line left out is none.
struct CopyDeal {
  // The total list price, the discount and the selling price, in the order they add up, then
  // the rebates and fees that come to something, the tax, the cash price, the trade-in, the down
  // payment and the amount financed.
  std::vector<CopyLine> price;
  // Each term: its payment a month, the number of payments, their total and the finance charge.
  std::vector<CopyLine> finance;
  // The lease as a disclosure shows it: the gross capitalised cost and what is in it, the
  // reduction and what is in it, the adjusted cost, the residual, depreciation and rent, the
  // base payment, its tax, the payment, their number and total, and what is due at signing.
  std::vector<CopyLine> lease;
  std::string leasetitle;  // "Lease, 36 months"
  // Why the copy shows no finance payment or no lease (the deal's own sentence); "" when it does.
  std::string financenote, leasenote;
};

// The customer's side of a deal worked out over the quote: its prices and payments, the rebates
// and fees that come to something; the margin over the invoice stays behind.
CopyDeal copydeal(const DealInputs& in, const DealFigures& f);

// The copy of the quote in b on its chosen style. With deal, the deal's lines follow the
// options' prices, the list total the deal's (the style at the price the quote shows, which an
// option may set), then the dealership's deal disclaimer (CD lines); the footers end it either way.
CustomerCopy customercopy(const PriceSession& ps, const bigbuf& b, const Config& cfg, const CopyFacts& facts,
                          const CopyDeal* deal = nullptr);

// date plus days, both as "YYYY-MM-DD"; "" for a date it cannot read.
std::string adddays(const std::string& date, int days);

// The copy as 80 columns of text, ended by a form feed, as the printer receives it.
std::string copytext(const CustomerCopy& c);
