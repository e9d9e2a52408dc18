// Side by side comparisons as a table of text cells: the current choices played on every style
// of the model, and saved quotes against each other. The screen draws the table and the printer
// prints it (comparetext); nothing is drawn here.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "deal/deal.h"
#include "rules/enginescript.h"
#include "catalogue/pricesession.h"
#include "rules/rules.h"
#include "store/savedquote.h"

inline constexpr int comparelabel = 21;  // a row's name
inline constexpr int comparecell = 13;   // the narrowest cell, four beside the names; a mark after each on paper
inline constexpr int comparefit = 4;     // columns beside the names in 80 columns

struct CompareRow {
  std::string label;
  std::vector<std::string> cells;  // one per column
  // A cell unlike the reference column's; never the reference's own.
  std::vector<bool> differs;
  bool desk = false;  // a dealer's figure: left off the customer's paper
  bool anydiffers() const;
};

struct CompareTable {
  std::string title;
  std::vector<CompareRow> head;  // column headings
  std::vector<CompareRow> body;  // the entries
  std::vector<CompareRow> foot;  // totals, and what a saved deal came to
  int ref = 0;                   // the column the others are set against
  int columns() const { return head.empty() ? 0 : static_cast<int>(head[0].cells.size()); }
};

// What one played quote puts in its column.
struct CompareEntry {
  std::string key;    // the same entry in another column has the same key
  std::string label;  // code and description
  std::string cell;   // how it stands and what it costs
  bool row = false;   // chosen, or charged: it gets a row
  int order = 0;      // rows of one column in this order: the choices', then the table's
};
struct CompareColumn {
  std::vector<std::string> head;
  std::vector<CompareEntry> entries;
  std::vector<std::pair<std::string, std::string>> foot;  // label, cell
};

// A played record's column: every entry (the chosen ones, those named by acts, first), the
// style, shipping, options and totals in the foot.
CompareColumn columnof(const PriceSession& ps, const bigbuf& b, const std::vector<Action>& acts);

// The columns side by side. Rows are the entries that are a row in any column, the reference
// column's first; with differingfirst the rows that differ come before the others.
CompareTable comparecolumns(const std::vector<CompareColumn>& cols, int ref, bool differingfirst);

// The styles comparison: choices (with the style prices typed on the style screen) played on
// a copy of the model as loaded (ps.base2) for every style; the quote on screen is not touched.
// With a deal, each column's foot ends with what that deal comes to over the style's totals,
// as for a saved quote's deal below.
struct StylesCompare {
  CompareTable table;
  std::vector<int> styles;         // the style of each column
  std::vector<Grandtotal> totals;  // each column's totals
};
StylesCompare comparestyles(const PriceSession& ps, int stxr, const std::vector<Action>& choices,
                            const std::map<int, int32_t>& styleprices, const DealInputs* deal = nullptr);

// A saved quote's column, played on its model (b, with acts its choices as played): its
// reference, version and date at the head, its vehicle and style as the first rows. A saved deal, over
// the totals as played now with its discount kept, puts its cash price, the finance payment of
// each of its terms and the lease payment after the totals in the foot: foot rows are matched
// by label, so a quote without a deal shows blanks there.
CompareColumn quotecolumn(const PriceSession& ps, const bigbuf& b, const SavedQuote& sq,
                          const std::vector<Action>& acts);
// Saved quotes side by side, set against the first, the rows that differ first.
CompareTable comparequotes(const std::vector<CompareColumn>& cols);

// What the legend calls the reference column: its heading's first row, with the rows after it
// where another column is headed the same (two versions of one quote).
std::string comparereference(const CompareTable& t);

// How wide the cells of columns cols are: as the longest of them, within comparecell and room.
size_t comparewidth(const CompareTable& t, const std::vector<int>& cols, size_t room);
// A row on lines of cells exactly width wide, a figure (a cell padded on its left) kept to the
// right: a longer cell goes on over a second line, broken at a blank where one is, the rest
// cut. The second line has no label and the row's marks.
std::vector<CompareRow> comparelines(const CompareRow& r, size_t width);

// Who the paper is for: the desk has every row, the customer none of the dealer's figures.
enum class ComparePaper { desk,
                          customer };
// The comparison on paper, 80 columns, form feed after each page. When more columns than fit,
// one page per pair: the reference column beside each other one. Cells are as wide as the
// page's columns leave; a '*' after a cell marks it unlike the reference column's.
std::string comparetext(const CompareTable& t, ComparePaper paper = ComparePaper::desk);
