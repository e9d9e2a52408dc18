// The payment target box over the deal screen's figures, rows 9-17.
#include "screens/dealtarget.h"

#include <algorithm>
#include <vector>

#include "documents/dealsheet.h"
#include "platform/keys.h"
#include "platform/strprintf.h"

namespace {

// Inclusive corners of the box. The text keeps one blank column inside each border: 31 is 29 + 2
// and 76 is 78 - 2.
constexpr int top = 9, bottom = 17, left = 29, right = 78;
constexpr int textcol = 31, valueend = 76;
constexpr size_t textwidth = right - 1 - textcol;  // columns 31-76
constexpr size_t maxtyped = 24;

void put(Screen& s, int row, int col, const std::string& t) {
  s.disp_move(row, col);
  s.disp_puts(t);
}

// A label and its value ending in column 76; a long label gives way, one blank before the value.
void line(Screen& s, int row, const std::string& label, const std::string& value, unsigned valueattr) {
  // The value and its blank are taken off first: 24 typed characters leave 46 - 25 = 21, so
  // "Monthly payment at most" loses its last two. std::min keeps the unsigned subtraction from
  // wrapping when the value is wider than the row.
  const size_t room = textwidth - std::min(textwidth, value.size() + 1);
  put(s, row, textcol, label.substr(0, room));
  const unsigned attr = s.disp_getattr();
  s.disp_setattr(valueattr);
  put(s, row, valueend + 1 - static_cast<int>(value.size()), value);
  s.disp_setattr(attr);
}

std::string whatword(const PaymentTarget& t) { return t.what == SolveFor::down ? "cash down" : "selling price"; }

}  // namespace

void TargetPanel::pickterm(const DealInputs& in) {
  // The index equal to terms.size() stands for the lease, so with three terms 0-2 are finance and
  // 3 is the lease. The clamp comes before the lookup because the list may be shorter than when
  // choice_ was set.
  if (choice_ > in.terms.size()) choice_ = in.terms.size();
  t_.lease = choice_ == in.terms.size();
  t_.term = t_.lease ? in.leaseterm : in.terms[choice_];
}

void TargetPanel::open(const DealInputs& in) {
  // Must be read before open_ and pickterm change what it tests. Once a term is set, a later
  // opening keeps the payment already in t_.
  const bool first = !open_ && t_.term == 0;
  open_ = true;
  typing_ = taken_ = false;
  answer_.reset();
  pickterm(in);
  if (first) t_.payment = std::max<Cents>(0, targetpayment(in, t_));
}

// Text that does not parse leaves typing_ on and the old payment in t_, so the user can go on
// editing it while the reason is shown.
void TargetPanel::workout(const DealInputs& in) {
  if (typing_) {
    std::string why;
    const auto v = parsemoney(edit_, why);
    if (!v) {
      answer_ = DealAnswer{false, 0, 0, why};
      return;
    }
    t_.payment = *v;
    typing_ = false;
  }
  answer_ = solvedeal(in, t_);
}

bool TargetPanel::key(int k, DealInputs& in) {
  // Run after every change to the target, so that Enter cannot take an amount solved for another
  // payment or term.
  auto fresh = [&] {
    answer_.reset();
    taken_ = false;
  };
  switch (k) {
    case Key::Esc:
      open_ = false;
      return false;
    case Key::Enter:
      // Tested before the answer, which stays set after it is taken; otherwise a second Enter
      // would apply it again instead of closing.
      if (taken_) {
        open_ = false;
        return false;
      }
      if (answer_ && answer_->found) {
        in = takeanswer(in, t_, answer_->amount);
        taken_ = true;
      } else {
        workout(in);
      }
      break;
    case Key::F4:
      workout(in);
      taken_ = false;
      break;
    case Key::F2:
      // The extra one is the lease, and it keeps the divisor above zero when there are no finance
      // terms.
      choice_ = (choice_ + 1) % (in.terms.size() + 1);
      pickterm(in);
      fresh();
      break;
    case Key::F3:
      t_.what = t_.what == SolveFor::down ? SolveFor::price : SolveFor::down;
      fresh();
      break;
    case Key::Backspace:
      if (!typing_) edit_ = fmtmoney(t_.payment);
      typing_ = true;
      if (!edit_.empty()) edit_.pop_back();
      fresh();
      break;
    default:
      if (k < ' ' || k > '~') break;
      // Typing replaces the payment, as it does a field.
      if (!typing_) edit_.clear();
      typing_ = true;
      if (edit_.size() < maxtyped) edit_ += static_cast<char>(k);
      fresh();
      break;
  }
  return true;
}

void TargetPanel::draw(Screen& s, unsigned attr, const DealInputs& in) const {
  s.disp_setattr(attr);
  s.disp_fillbox(attr << 8 | ' ', top, left, bottom, right);
  s.disp_box(1, attr, top, left, bottom, right);
  put(s, top, textcol, " PAYMENT TARGET ");
  line(s, 10, "Monthly payment at most", typing_ ? edit_ : fmtmoney(t_.payment), revatr(attr));
  line(s, 11, "Term (F2 the next)", strprintf("%d months, ", t_.term) + (t_.lease ? "lease" : "finance"), attr);
  line(s, 12, "Solve for (F3 the other)", whatword(t_), attr);
  std::string legend = " F4 Enter=Work it out  Esc=Back ";
  // Comes first because a taken answer is still a found one. taken_ is set only beside a found
  // answer and cleared whenever that is dropped or solved anew, so answer_ holds a value here.
  if (taken_) {
    line(s, 14, "Taken: " + whatword(t_), fmtmoney(answer_->amount), attr);
    // The deal's own figure now, not the search's.
    line(s, 15, "The deal's " + targetwords(t_).substr(4), fmtmoney(targetpayment(in, t_)), attr);
    legend = " Enter Esc=Back to the deal ";
  } else if (answer_ && answer_->found) {
    std::string w = whatword(t_);
    w[0] = static_cast<char>(w[0] - 'a' + 'A');
    line(s, 14, w, fmtmoney(answer_->amount), attr);
    line(s, 15, "gives " + targetwords(t_), fmtmoney(answer_->payment), attr);
    legend = " Enter=Take it  Esc=Leave the deal as it was ";
  } else if (answer_) {
    int row = 14;
    // Three rows of the reason at most: what does not fit them is left off.
    std::vector<std::string> lines = wrapwords(answer_->why, textwidth);
    // Rows 14 to 16; a fourth line would land on the bottom border, where the legend goes.
    if (lines.size() > 3) lines.resize(3);
    for (const std::string& l : lines) put(s, row++, textcol, l);
  }
  put(s, bottom, textcol, legend);
}
