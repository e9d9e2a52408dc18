// Monthly loan payment table over rows 8-24 and its printout; rows 0-7 are never touched.
#include "screens/payment.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/keys.h"
#include "platform/savedbox.h"

namespace {

constexpr int rates = 12;  // 3% to 14%
constexpr int terms = 6;
constexpr int months[terms] = {12, 24, 36, 48, 60, 72};
constexpr long maxloan = 65000;

// Monthly payment per dollar borrowed, by rate and term. Kept in single precision: the
// printed figures were set with these values.
constexpr float inttbl[rates][terms] = {
    {0.084694f, 0.042982f, 0.029082f, 0.022135f, 0.017969f, 0.015194f},
    {0.085150f, 0.043425f, 0.029524f, 0.022580f, 0.018417f, 0.015646f},
    {0.085608f, 0.043872f, 0.029971f, 0.023030f, 0.018872f, 0.016105f},
    {0.086067f, 0.044321f, 0.030422f, 0.023486f, 0.019333f, 0.016573f},
    {0.086527f, 0.044773f, 0.030878f, 0.023947f, 0.019802f, 0.017050f},
    {0.086989f, 0.045228f, 0.031336f, 0.024413f, 0.020277f, 0.017534f},
    {0.087452f, 0.045685f, 0.031800f, 0.024886f, 0.020759f, 0.018026f},
    {0.087916f, 0.046145f, 0.032268f, 0.025363f, 0.021248f, 0.018526f},
    {0.088382f, 0.046608f, 0.032739f, 0.025846f, 0.021743f, 0.019035f},
    {0.088849f, 0.047074f, 0.033215f, 0.026334f, 0.022245f, 0.019551f},
    {0.089318f, 0.047542f, 0.033694f, 0.026828f, 0.022754f, 0.020075f},
    {0.089788f, 0.048013f, 0.034178f, 0.027327f, 0.023269f, 0.020606f},
};

// The typed amount: blanks around whole dollars, written as plain digits or with commas
// between groups of three ("17,790"); no text at all is 0. False for anything else. Counting
// stops one past the limit, so no run of digits can overflow.
bool loanamount(const std::string& text, long& amount) {
  const size_t from = text.find_first_not_of(' ');
  amount = 0;
  if (from == std::string::npos) return true;
  const size_t to = text.find_last_not_of(' ') + 1;
  const std::string t = text.substr(from, to - from);
  const size_t comma = t.find(',');
  // With commas: one to three digits, then groups of a comma and three digits.
  if (comma != std::string::npos && (comma == 0 || comma > 3 || (t.size() - comma) % 4 != 0)) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    const bool groupmark = comma != std::string::npos && i >= comma && (i - comma) % 4 == 0;
    if (groupmark ? t[i] != ',' : (t[i] < '0' || t[i] > '9')) return false;
    if (groupmark || amount > maxloan) continue;
    amount = amount * 10 + (t[i] - '0');
  }
  if (amount > maxloan) amount = maxloan + 1;
  return true;
}

double payment(unsigned amount, int rate, int term) {
  return amount * static_cast<double>(inttbl[rate][term]) + 0.5;
}

double interest(unsigned amount, int rate, int term) {
  return amount * static_cast<double>(inttbl[rate][term]) * months[term] - amount;
}

int ratecol(int rate) { return 7 + 6 * rate; }

// One figure of the table, as it is shown and printed: a monthly payment or a total interest.
std::string figure(unsigned amount, int rate, int term, bool totals) {
  char num[32];
  if (totals)
    std::snprintf(num, sizeof num, "%5.0f", interest(amount, rate, term));
  else
    std::snprintf(num, sizeof num, "%4.0f", payment(amount, rate, term));
  return num;
}

void showrows(Screen& s, int firstrow, unsigned amount, bool totals) {
  for (int t = 0; t < terms; ++t) {
    s.disp_move(firstrow + t, 2);
    s.disp_printf("%d", months[t]);
    for (int r = 0; r < rates; ++r) {
      s.disp_move(firstrow + t, ratecol(r));
      s.disp_puts(figure(amount, r, t, totals));
    }
  }
}

// One printed table line: 78 characters wide, each figure at its screen column.
std::string printrow(int term, unsigned amount, bool totals) {
  std::string line(78, ' ');
  auto put = [&line](int at, const std::string& text) {
    for (size_t i = 0; i < text.size() && at + i < line.size(); ++i) line[at + i] = text[i];
  };
  put(2, std::to_string(months[term]));
  for (int r = 0; r < rates; ++r) put(ratecol(r), figure(amount, r, term, totals));
  return line + "\n";
}

void printtable(Console& con, long amount) {
  if (!con.printerready()) return;
  Printer& p = *con.printer;
  const auto a = static_cast<unsigned>(amount);
  p.printf("\n\n            MONTHLY PAYMENT TABLE for $%ld Loan \n\n", amount);
  p.printf("  mo     3%%    4%%    5%%    6%%    7%%    8%%    9%%   10%%   11%%   12%%   13%%   14%%\n");
  for (int t = 0; t < terms; ++t) p.write(printrow(t, a, false));
  p.printf("\n           Total Interest on Loan.\n");
  for (int t = 0; t < terms; ++t) p.write(printrow(t, a, true));
  p.write("\f");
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
    con.dispmsg("Not an amount: " + typed.substr(typed.find_first_not_of(' ')) +
                " (digits, commas between groups of three).");
    s.disp_fillbox(dataatr << 8 | ' ', 9, 52, 9, 78);
  }

  s.disp_move(10, 25);
  s.disp_puts(std::string(28, ' '));

  const bool built = amount <= maxloan;
  if (!built) {
    con.dispmsg("Loan amount must be less than $65000.");
  } else {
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
  if (key == Key::F8 && built) printtable(con, amount);

  con.flushinput();
  s.disp_setattr(dataatr);
}
