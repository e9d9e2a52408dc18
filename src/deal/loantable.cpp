// The loan payment table's arithmetic, in single precision as the table was set.
#include "deal/loantable.h"

#include <cstdio>

namespace {

// Monthly payment per dollar borrowed, by rate and term. Kept in single precision: the
// printed figures were set with these values.
constexpr float inttbl[loanrates][loanterms] = {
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

// Both indexes are table positions, not a percentage or months: rate 0 with term 0 is 3% over 12
// months. Neither is checked here, so callers keep them below loanrates and loanterms.
double payment(unsigned amount, int rate, int term) {
  return amount * static_cast<double>(inttbl[rate][term]) + 0.5;
}

// Works from the bare factor, not payment(), whose added half would be multiplied by the months.
// For 10000 at rate 0, term 0: 846.94 * 12 - 10000 = 163.28.
double interest(unsigned amount, int rate, int term) {
  return amount * static_cast<double>(inttbl[rate][term]) * loanmonths[term] - amount;
}

}  // namespace

// On false, amount may hold the digits read before the bad character, so it counts only on true.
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
    // In "17,790" the first comma is at 2, so marks may stand only at 2, 6, 10 and so on; a digit
    // there fails.
    const bool groupmark = comma != std::string::npos && i >= comma && (i - comma) % 4 == 0;
    if (groupmark ? t[i] != ',' : (t[i] < '0' || t[i] > '9')) return false;
    // Past the limit the digits are no longer added but still checked, so a late bad character is
    // refused. The sum never exceeds 650009.
    if (groupmark || amount > maxloan) continue;
    amount = amount * 10 + (t[i] - '0');
  }
  if (amount > maxloan) amount = maxloan + 1;
  return true;
}

std::string loanfigure(unsigned amount, int rate, int term, bool totals) {
  char num[32];
  if (totals)
    std::snprintf(num, sizeof num, "%5.0f", interest(amount, rate, term));
  else
    std::snprintf(num, sizeof num, "%4.0f", payment(amount, rate, term));
  return num;
}

std::string loanrow(int term, unsigned amount, bool totals) {
  std::string line(78, ' ');
  // Text past the line's end is cut. The last column starts at 73, so a five-character total just
  // fills the 78.
  auto put = [&line](int at, const std::string& text) {
    for (size_t i = 0; i < text.size() && at + i < line.size(); ++i) line[at + i] = text[i];
  };
  put(2, std::to_string(loanmonths[term]));
  for (int r = 0; r < loanrates; ++r) put(loanratecol(r), loanfigure(amount, r, term, totals));
  return line + "\n";
}
