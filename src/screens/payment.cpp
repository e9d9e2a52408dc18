// Monthly loan payment table over rows 8-24 and its printout; rows 0-7 are never touched. The
// figures are deal/loantable.h's, the paper documents/loanpaper.h's.
#include "screens/payment.h"

#include <cstdint>
#include <string>

#include "deal/loantable.h"
#include "documents/loanpaper.h"
#include "platform/keys.h"
#include "platform/savedbox.h"

namespace {

// Draws one block of the table, a row for each term and a column for each rate; totals switches
// the figures from monthly payments to total interest. The layout leaves six rows a block: 11 to
// 16 above the heading on row 17, then 18 to 23 above the frame's bottom row 24.
void showrows(Screen& s, int firstrow, unsigned amount, bool totals) {
  for (int t = 0; t < loanterms; ++t) {
    s.disp_move(firstrow + t, 2);
    s.disp_printf("%d", loanmonths[t]);
    for (int r = 0; r < loanrates; ++r) {
      s.disp_move(firstrow + t, loanratecol(r));
      s.disp_puts(loanfigure(amount, r, t, totals));
    }
  }
}

void printtable(Console& con, long amount) {
  if (!con.printerready()) return;
  con.printer->write(loanpaper(amount));
  con.printdone();
}

}  // namespace

void getintdata(Console& con, long offer) {
  Screen& s = con.screen();
  const unsigned dataatr = con.attrs.dataatr;
  const unsigned rev = revatr(dataatr);

  SavedBox saved(s, 8, 0, 24, 79);
  s.disp_showcursor();
  s.disp_showcursor();

  s.disp_move(8, 0);
  s.disp_eeop();
  s.disp_fillbox(dataatr << 8 | ' ', 8, 0, 24, 79);
  s.disp_box(0, rev, 8, 0, 24, 79);
  s.disp_setattr(rev);
  s.disp_move(8, 27);
  s.disp_puts("DETERMINE MONTHLY PAYMENTS");
  s.disp_setattr(dataatr);
  s.disp_move(9, 32);
  s.disp_puts("Enter Loan Amount:");
  s.disp_move(10, 25);
  s.disp_puts("Adj for TT&L, rebate, etc.");

  long amount = 0;
  // Esc leaves the prompt, as at every other prompt; Enter on an empty line is the table of 0.
  const LineStart start{offer >= 0 ? std::to_string(offer) : std::string(), true};
  // A refused entry asks again with the field starting from the offer, not from the rejected text.
  for (;;) {
    s.disp_move(9, 52);
    s.disp_flush();
    bool esc = false;
    const std::string typed = con.readline(58, &esc, start);
    if (esc) {
      s.disp_hidecursor();
      con.flushinput();
      s.disp_setattr(dataatr);
      return;
    }
    if (loanamount(typed, amount)) break;
    // Relies on loanamount taking a blank line: with no non-blank character, substr would get npos
    // and throw.
    con.dispmsg("Not an amount: " + typed.substr(typed.find_first_not_of(' ')) +
                " (digits, commas between groups of three).");
    s.disp_fillbox(dataatr << 8 | ' ', 9, 52, 9, 78);
  }

  // Wipes the hint even when the amount is too large and no rate headings are drawn over row 10.
  s.disp_move(10, 25);
  s.disp_puts(std::string(28, ' '));

  const bool built = amount <= maxloan;
  if (!built) {
    con.dispmsg("Loan amount must be less than $65000.");
  } else {
    // Only reached within maxloan, as 16 bits would wrap a larger amount: 70000 would become 4464.
    const auto a = static_cast<uint16_t>(amount);
    s.disp_setattr(dataatr);
    s.disp_move(10, 2);
    s.disp_puts("mo     3%    4%    5%    6%    7%    8%    9%   10%   11%   12%   13%   14%");
    showrows(s, 11, a, false);
    s.disp_move(17, 30);
    s.disp_puts(" Total Interest on Loan.");
    showrows(s, 18, a, true);
  }

  s.disp_hidecursor();
  s.disp_setattr(rev);
  s.disp_move(24, 25);
  s.disp_puts("F8=print    Any other key to continue");
  s.disp_setattr(dataatr);
  const int key = con.getkey();
  // After a refused amount the key is still awaited, but F8 then prints nothing.
  if (key == Key::F8 && built) printtable(con, amount);

  con.flushinput();
  s.disp_setattr(dataatr);
}
