// The printed quote as text. Pure formatting over the record: no drawing, no printer.
#include "documents/quotetext.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "catalogue/codes.h"
#include "catalogue/idtext.h"
#include "rules/rules.h"
#include "catalogue/textref.h"
#include "platform/strprintf.h"

namespace {

// Builds a printed quote as one string, every function here adding to the end of it. quotetext
// writes the price box, then has printopt walk the options once for each section the print choice
// allows. printopt hands an option's relations to inclpr, which lists the related options beneath
// it. The footer comes last, one line at a time through hdftline, until a text with the end marker
// or the last slot, and a form feed closes the page. The record, session and configuration are
// only read.
const char stars[] = "***************************************";
const char blanks[] = "     ";
const char dashs[] = "----------";
constexpr int footlines = 25;  // slot 25 is configured but never printed
constexpr int footwidth = 80;

// A record never holds a NUL marker, but one would end the printed line early.
char mark(const option& o) { return o.aprox ? o.aprox : ' '; }

const char* desc(const PriceSession& ps, const option& o) { return datapt(ps, o.descriptxr); }

// printf's "%-Ns" and "%Ns" (padded, never cut), and "%Nld": a full quote has some 1200 option
// and relation lines, and formatting them through printf costs more than all the rest.
void left(std::string& out, std::string_view t, size_t width) {
  // Text wider than the column goes out whole and pushes the rest of its line right. The test also
  // keeps the unsigned subtraction from wrapping round.
  out += t;
  if (t.size() < width) out.append(width - t.size(), ' ');
}
void right(std::string& out, std::string_view t, size_t width) {
  if (t.size() < width) out.append(width - t.size(), ' ');
  out += t;
}
void number(std::string& out, long v, size_t width) {
  // 24 bytes hold a 64-bit long with its sign (20 characters), so the result of to_chars needs no
  // check.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  right(out, std::string_view(buf, static_cast<size_t>(r.ptr - buf)), width);
}

}  // namespace

// Works in two passes: the text is copied with each "@" and the character after it blanked, then
// those characters are set against the text before them. "A@bC" is first "A  C", then "Ab C": the
// b closes up to the A, while the C keeps its column.
bool hdftline(const Config& cfg, int inxr, char* outbuf) {
  const std::string text = cfg.text(inxr);
  const size_t n = std::min<size_t>(text.size(), footwidth);
  std::memset(outbuf, ' ', footwidth);
  std::memcpy(outbuf, text.data(), n);
  size_t len = n;
  for (size_t i = 0; i < n; ++i)
    if (outbuf[i] == '@') {
      outbuf[i] = ' ';
      if (i + 1 < n) outbuf[++i] = ' ';
    }

  bool end = false;
  size_t pos = 0;
  // Runs over the whole text, not just the 80 columns copied, so an "@e" beyond the edge still
  // ends the footer. pos is the column after the last character placed and is capped at 80, which
  // keeps the closing NUL inside 81 bytes.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '@') {
      pos = std::min<size_t>(i + 1, footwidth);
      continue;
    }
    // A lone "@" at the very end stays a blank.
    if (i + 1 >= text.size()) break;
    // A text of "@e" alone has pos 0 and gives an empty line, yet still returns true.
    if (text[i + 1] == 'e') {
      len = pos > 0 ? pos - 1 : 0;
      end = true;
      break;
    }
    if (pos < footwidth) outbuf[pos++] = text[i + 1];
    ++i;
  }
  outbuf[len] = 0;
  return end;
}

void inclpr(std::string& out, const PriceSession& ps, const bigbuf& b, int x, int statcode,
            const char* comment) {
  bool first = true;
  const int n = entrycount(b);
  for (const iedata& r : relsof(b, x)) {
    // A reference at or past the entry count is skipped before it can index the options.
    if (r.type != statcode || r.ref >= n) continue;
    const option& t = b.options[r.ref];
    if (t.stat == status::unavailable || t.stat == status::excluded) continue;
    // first is cleared only once a line is written, so the label lands on the first relation
    // printed, even when earlier ones were skipped. Both forms put the description at column 21:
    // 12 + 1 + 6 + 2 with the label, 20 + 1 without.
    if (first) {  // "%-12s %-6s: %-40s \n"
      left(out, blanks, 12);
      out += ' ';
      left(out, comment, 6);
      out += ": ";
    } else {  // "%-20s %-40s \n"
      left(out, blanks, 20);
      out += ' ';
    }
    left(out, desc(ps, t), 40);
    out += " \n";
    first = false;
  }
}

void printopt(std::string& out, const PriceSession& ps, const bigbuf& b, Printed srchtype, int outtype) {
  // Starts after the styles, which share the options array but belong in the price box.
  for (int x = stylecount(b), n = entrycount(b); x < n; ++x) {
    const option& o = b.options[x];
    bool print = false, relations = false;
    // Status decides the one section an option can appear in, and outtype whether it shows there.
    // A selected option prints at each choice but gains relations only from printincluded;
    // standard equipment never gets them.
    switch (o.stat) {
      case status::selected:
      case status::selectedby:
        print = srchtype == Printed::selected;
        relations = outtype >= printincluded;
        break;
      case status::standard:
        print = srchtype == Printed::standard && outtype >= printincluded;
        break;
      case status::offered:
      case status::madeoptional:
        print = srchtype == Printed::remaining && outtype >= printall;
        relations = print;
        break;
      default:  // captions and what cannot be had are no part of a quote
        break;
    }
    if (!print) continue;
    // "  %-6s  %-52s %6s %5s\n" with the invoice as "%5ld%c" and the list as "%5ld".
    out += "  ";
    left(out, optcode(o), 6);
    out += "  ";
    left(out, desc(ps, o), 52);
    out += ' ';
    if (srchtype == Printed::standard) {
      out.append(6 + 1 + 5, ' ');  // standard equipment prints without prices
    } else {
      // The invoice takes 5 columns and its mark 1, then a blank and 5 for the list: the same 12
      // that standard equipment leaves empty.
      number(out, o.discost, 5);
      out += mark(o);
      out += ' ';
      number(out, o.dislist, 5);
    }
    out += '\n';
    if (!relations || relsof(b, x).empty()) continue;
    inclpr(out, ps, b, x, relcode::include, "Incl");
    // Plain requirements are listed only for options still to be chosen. The three calls below
    // share a label but each starts afresh, so "Req 1" can appear up to three times under one
    // option.
    if (srchtype == Printed::remaining) inclpr(out, ps, b, x, relcode::needs, "Req ");
    inclpr(out, ps, b, x, relcode::classn, "Req 1");
    inclpr(out, ps, b, x, relcode::class1, "Req 1");
    inclpr(out, ps, b, x, relcode::class2, "Req 1");
  }
}

std::string quotetext(const PriceSession& ps, const bigbuf& b, const Config& cfg, int choice) {
  if (choice < printselected || choice > printall) return "";
  // Stands in when the record has no valid style selected, so that options is not indexed with a
  // bad selstyxr. It must live as long as sty, which may refer to it.
  const option none{};
  const option& sty = isstyle(b, b.selstyxr) ? b.options[b.selstyxr] : none;
  const char* title = ps.pooltext(1);
  const char am = mark(sty);
  const Grandtotal tot = grandtotal(b, StylePrices::own);

  std::string out;
  // A full table at choice 3 makes about 54 kB.
  out.reserve(1 << 16);
  out += strprintf("\n\n%39s%39s\n", stars, stars);
  out += strprintf("* %28s   PRICE SUMMARY  %29s*\n", blanks, blanks);
  out += strprintf("*   %-72s *\n", title ? title : "");
  out += strprintf("* %-10s  %-45s %7s  %6s  *\n", "CODE", "DESCRIPTION", "INVOICE", "LIST");
  out += strprintf("* %-10s %-46s %7s  %6ld  *\n", stylecode(sty).c_str(), desc(ps, sty),
                   strprintf("%6ld%c", static_cast<long>(sty.cost), am).c_str(),
                   static_cast<long>(sty.list));
  // Shipping carries no mark, so its cost is 6 wide with three blanks after it, where the marked
  // rows have 7 and two. Both come to 9, which keeps the list column straight.
  out += strprintf("*  %35s SHIPPING %10s  %6s   %6ld  *\n", blanks, blanks,
                   strprintf("%6ld", static_cast<long>(b.shcost)).c_str(),
                   static_cast<long>(b.shlist));
  out += strprintf("*  %35s OPTIONS  %10s  %7s  %6ld  *\n", blanks, blanks,
                   strprintf("%6ld%c", static_cast<long>(b.optcost), am).c_str(),
                   static_cast<long>(b.optlist));
  out += strprintf("*  %30s TOTAL %18s  %7s  %6ld  *\n", blanks, blanks,
                   strprintf("%6ld%c", static_cast<long>(tot.cost), am).c_str(),
                   static_cast<long>(tot.list));
  out += strprintf("%39s%39s\n", stars, stars);
  out += "\n\n";
  out += strprintf("  CODE    %-50s  %7s  LIST\n", "DESCRIPTION", "INVOICE");

  out += strprintf("\n%20s %10s SELECTED OPTIONS %s \n", blanks, dashs, dashs);
  printopt(out, ps, b, Printed::selected, choice);
  // Headings are written before their options are looked for, so a section with nothing to print
  // still shows its heading.
  if (choice >= printincluded) {
    out += strprintf("\n%20s %10s STANDARD EQUIPMENT %10s\n", blanks, dashs, dashs);
    printopt(out, ps, b, Printed::standard, choice);
  }
  if (choice >= printall) {
    out += strprintf("\n%25s %10s OPTIONS %10s \n", blanks, dashs, dashs);
    printopt(out, ps, b, Printed::remaining, choice);
  }

  char line[footwidth + 1];
  for (int k = 0; k < footlines; ++k) {
    const int xr = cfg.footxr[static_cast<size_t>(k)];
    // An empty slot prints as a blank line, so texts in slots 0 and 2 keep a gap between them.
    // With no end marker all 25 lines are printed.
    if (xr == 0) {
      out += "\n";
      continue;
    }
    const bool end = hdftline(cfg, xr, line);
    out += " ";
    out += line;
    out += "\n";
    // Tested after the line is added, so the text that holds the marker is itself printed.
    if (end) break;
  }
  out += "\f";
  return out;
}
