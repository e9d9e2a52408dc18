// The deal screen over rows 8-24 and its printout; rows 0-7 (the summary) are never touched.
// The arithmetic is the deal's (deal/deal.h); this file moves between fields and draws.
#include "screens/dealscreen.h"

#include <algorithm>
#include <utility>

#include "deal/dealrows.h"
#include "documents/dealsheet.h"
#include "catalogue/idtext.h"
#include "rules/rules.h"
#include "documents/takehome.h"
#include "screens/optionscreen.h"
#include "catalogue/textref.h"
#include "screens/helpviewer.h"
#include "screens/savedquotes.h"
#include "screens/summary.h"
#include "platform/keys.h"
#include "platform/strprintf.h"

namespace {

constexpr int firstrow = 9, lastrow = 23, visible = lastrow - firstrow + 1;
constexpr int labelcol = 2, valueend = 25, flagcol = 26, fieldend = 27;  // the fields, left
constexpr int rulecol = 28;
constexpr int namecol = 14;              // the top border, after " THE DEAL "
constexpr int figcol = 29, figend = 78;  // the figures, right
constexpr size_t maxtyped = 24;

// F1: the keys of this screen, in the help window's 55 columns.
const std::vector<std::string> dealkeys = {
    "THE DEAL SCREEN - KEYS           PgDn for more",
    "-------------------------------------------------------",
    "Up, Down, Tab  the field above, the field below",
    "PgUp, PgDn     a screen of fields at a time",
    "Home, End      the first field, the last",
    "typing         replaces the field in hand",
    "Enter          takes what was typed, moves on",
    "Backspace      edits the field",
    "Esc            abandons the edit: the field keeps its",
    "               value; with none, back to the options",
    "F2             the field's flag t: a fee taxed, a",
    "               rebate off the taxed amount, the",
    "               trade-in credit on the tax rate; the",
    "               money factor shown as its APR and",
    "               back; the lease tax method",
    "F3             a fee or the acquisition fee",
    "               capitalised in a lease (c)",
    "F4             the payment target: the cash down or",
    "               the selling price for a payment",
    "F8             prints the deal sheet",
    "Alt-W          saves the quote with its deal",
    "F1             this help; Esc closes it",
    "",
    "The deal stays with the quote when you go back:",
    "Alt-D again shows it as you left it.",
};

// The value, right-aligned to end at column end, given the room from column from. A figure
// too wide for it shows as stars: never as some of its digits.
void putright(Screen& s, int row, int from, int end, const std::string& text) {
  const size_t width = static_cast<size_t>(end - from + 1);
  const std::string t = text.size() > width ? std::string(width, '*') : text;
  s.disp_move(row, end + 1 - static_cast<int>(t.size()));
  s.disp_puts(t);
}

}  // namespace

DealScreen::DealScreen(Quote& q, int stxr) : q_(q), stxr_(stxr) {
  const Grandtotal t = grandtotal(q.b());
  if (!q.deal)
    q.deal = startdeal(q.cfg.deal, t);
  else
    rebasedeal(*q.deal, t);
  const DealInputs& in = *q.deal;
  rows_ = {{Kind::list, 0}, {Kind::price, 0}, {Kind::discount, 0}, {Kind::margin, 0}};
  for (size_t i = 0; i < in.rebates.size(); ++i) rows_.push_back({Kind::rebate, i});
  rows_.insert(rows_.end(), {{Kind::allow, 0}, {Kind::payoff, 0}, {Kind::down, 0}});
  for (size_t i = 0; i < in.fees.size(); ++i) rows_.push_back({Kind::fee, i});
  rows_.insert(rows_.end(), {{Kind::tax, 0}, {Kind::apr, 0}, {Kind::terms, 0}, {Kind::box, 0}, {Kind::box, 1}, {Kind::box, 2}, {Kind::leaseterm, 0}, {Kind::residual, 0}, {Kind::mf, 0}, {Kind::acqfee, 0}, {Kind::deposit, 0}, {Kind::leasetax, 0}});
  cur_ = 1;
  mfapr_ = in.leaseapr.has_value();
  frame();
  draw();
  if (in.priceheld) q.con.dispmsg(priceheldnote);
}

bool DealScreen::field(const Row& r) const { return r.kind != Kind::list && r.kind != Kind::margin; }

std::string DealScreen::label(const Row& r) const {
  const DealInputs& in = *q_.deal;
  switch (r.kind) {
    case Kind::list: return "List total";
    case Kind::price: return "Selling price";
    case Kind::discount: return "Discount";
    case Kind::margin: return "Margin";
    case Kind::rebate: return in.rebates[r.index].name;
    case Kind::allow: return "Trade allowance";
    case Kind::payoff: return "Trade payoff";
    case Kind::down: return "Cash down";
    case Kind::fee: return in.fees[r.index].name;
    case Kind::tax: return "Tax rate %";
    case Kind::apr: return "APR %";
    case Kind::terms: return "Terms";
    case Kind::box: return strprintf("Box down %zu", r.index + 1);
    case Kind::leaseterm: return "Lease months";
    case Kind::residual: return "Residual %";
    case Kind::mf: return mfapr_ ? "Lease APR %" : "Money factor";
    case Kind::acqfee: return "Acquisition fee";
    case Kind::deposit: return "Deposit";
    case Kind::leasetax: return "Lease tax";
  }
  return "";
}

std::string DealScreen::value(const Row& r) const {
  const DealInputs& in = *q_.deal;
  switch (r.kind) {
    case Kind::list: return fmtmoney(in.listtotal);
    case Kind::price: return fmtmoney(in.price);
    case Kind::discount: return fmtmoney(figuredeal(in).discount);
    case Kind::margin: return fmtmoney(figuredeal(in).margin);
    case Kind::rebate: return fmtmoney(in.rebates[r.index].amount);
    case Kind::allow: return fmtmoney(in.tradeallow);
    case Kind::payoff: return fmtmoney(in.tradepayoff);
    case Kind::down: return fmtmoney(in.cashdown);
    case Kind::fee: return fmtmoney(in.fees[r.index].amount);
    case Kind::tax: return fmtfixed(in.taxrate, 3);
    case Kind::apr: return fmtfixed(in.apr, 2);
    case Kind::terms: return jointerms(in.terms);
    case Kind::box: return fmtmoney(in.downs[r.index]);
    case Kind::leaseterm: return std::to_string(in.leaseterm);
    case Kind::residual: return fmtfixed(in.residual, 2);
    // Shown either way with every place it needs.
    case Kind::mf: return mfapr_ ? mfaprtext(in) : mffactortext(in);
    case Kind::acqfee: return fmtmoney(in.acqfee);
    case Kind::deposit: return fmtmoney(in.deposit);
    case Kind::leasetax: return in.leasetax == LeaseTax::upfront ? "upfront" : "payment";
  }
  return "";
}

// t: taxed (a fee), off the taxed amount (a rebate), trade-in credit (the tax rate);
// c: capitalised in a lease.
std::string DealScreen::flags(const Row& r) const {
  const DealInputs& in = *q_.deal;
  switch (r.kind) {
    case Kind::rebate: return in.rebates[r.index].reducestax ? "t " : "  ";
    case Kind::fee: return std::string(in.fees[r.index].taxed ? "t" : " ") + (in.fees[r.index].capitalised ? "c" : " ");
    case Kind::tax: return in.tradecredit ? "t " : "  ";
    case Kind::acqfee: return in.acqcapitalised ? " c" : "  ";
    default: return "  ";
  }
}

bool DealScreen::apply(const Row& r, const std::string& text, std::string& why) {
  const std::string before = inputrefusal(*q_.deal, figuredeal(*q_.deal));
  if (!applyfield(r, text, why)) return false;
  // A value that leaves the deal meaning nothing is refused; one typed to mend a deal already
  // so is taken, unless it is the cash down itself.
  const DealInputs& in = *q_.deal;
  std::string now = inputrefusal(in, figuredeal(in));
  if (!now.empty() && (before.empty() || r.kind == Kind::down)) {
    why = std::move(now);
    return false;
  }
  if (r.kind == Kind::price || r.kind == Kind::discount) q_.deal->priceheld = false;
  return true;
}

bool DealScreen::applyfield(const Row& r, const std::string& text, std::string& why) {
  DealInputs& in = *q_.deal;
  auto money = [&](Cents& out) {
    auto v = parsemoney(text, why);
    if (v) out = *v;
    return v.has_value();
  };
  auto fixed = [&](int& out, int decimals, int64_t max) {
    auto v = parsefixed(text, decimals, max, why);
    if (v) out = static_cast<int>(*v);
    return v.has_value();
  };
  switch (r.kind) {
    case Kind::list:
    case Kind::margin: return false;
    case Kind::price: return money(in.price);
    case Kind::discount: {
      Cents d = 0;
      if (!money(d)) return false;
      if (d > in.listtotal) {
        why = "The discount is more than the list total " + fmtmoney(in.listtotal);
        return false;
      }
      in.price = in.listtotal - d;
      return true;
    }
    case Kind::rebate: return money(in.rebates[r.index].amount);
    case Kind::allow: return money(in.tradeallow);
    case Kind::payoff: return money(in.tradepayoff);
    case Kind::down: return money(in.cashdown);
    case Kind::fee: return money(in.fees[r.index].amount);
    case Kind::tax: return fixed(in.taxrate, 3, maxtaxrate);
    case Kind::apr: return fixed(in.apr, 2, maxapr);
    case Kind::terms: return parseterms(text, in.terms, why);
    case Kind::box: return money(in.downs[r.index]);
    case Kind::leaseterm: {
      int n = 0;
      if (!fixed(n, 0, maxterm)) return false;
      if (n == 0) {
        why = "A lease of at least one month";
        return false;
      }
      in.leaseterm = n;
      // A term of its own residual takes it; without residual lines a typed one stays.
      if (!q_.cfg.deal.residuals.empty()) in.residual = residualfor(q_.cfg.deal, n);
      return true;
    }
    case Kind::residual: return fixed(in.residual, 2, 10000);
    case Kind::mf:
      if (mfapr_) {
        int apr = 0;
        if (!fixed(apr, 2, maxapr)) return false;
        in.leaseapr = apr;
        return true;
      }
      if (!fixed(in.moneyfactor, 6, maxmf)) return false;
      in.leaseapr.reset();
      return true;
    case Kind::acqfee: return money(in.acqfee);
    case Kind::deposit: return money(in.deposit);
    case Kind::leasetax:
      if (!text.empty() && (text[0] == 'u' || text[0] == 'U' || text[0] == 'p' || text[0] == 'P')) {
        in.leasetax = text[0] == 'u' || text[0] == 'U' ? LeaseTax::upfront : LeaseTax::payment;
        return true;
      }
      why = "Lease tax is payment (on each payment) or upfront (on the price); F2 switches";
      return false;
  }
  return false;
}

bool DealScreen::commit() {
  if (!editing_) return true;
  editing_ = false;
  std::string why;
  *q_.deal = *snapshot_;
  const bool ok = apply(rows_[cur_], edit_, why);
  // The last good value stands: what was typed is refused, never taken as 0.
  if (!ok) *q_.deal = *snapshot_;
  snapshot_.reset();
  draw();
  if (!ok) q_.con.dispmsg(why);
  return ok;
}

void DealScreen::move(int by) {
  const int n = static_cast<int>(rows_.size());
  int next = cur_;
  do next += by;
  while (next >= 0 && next < n && !field(rows_[next]));
  if (next < 0 || next >= n) return;
  cur_ = next;
  if (cur_ < top_) top_ = cur_;
  if (cur_ >= top_ + visible) top_ = cur_ - visible + 1;
  // The read-only rows above the first field show whenever it does.
  if (cur_ == 1) top_ = 0;
}

void DealScreen::toggle(int which) {
  DealInputs& in = *q_.deal;
  const Row& r = rows_[cur_];
  if (which == 2) {
    switch (r.kind) {
      case Kind::rebate: in.rebates[r.index].reducestax = !in.rebates[r.index].reducestax; break;
      case Kind::fee: in.fees[r.index].taxed = !in.fees[r.index].taxed; break;
      case Kind::tax: in.tradecredit = !in.tradecredit; break;
      case Kind::leasetax:
        in.leasetax = in.leasetax == LeaseTax::upfront ? LeaseTax::payment : LeaseTax::upfront;
        break;
      case Kind::mf:
        // The same rate shown the other way round (APR = factor x 2400); the rate is as typed.
        mfapr_ = !mfapr_;
        break;
      default: return;
    }
  } else {
    switch (r.kind) {
      case Kind::fee: in.fees[r.index].capitalised = !in.fees[r.index].capitalised; break;
      case Kind::acqfee: in.acqcapitalised = !in.acqcapitalised; break;
      default: return;
    }
  }
  draw();
}

bool DealScreen::key(int k) {
  if (target_.isopen()) return targetkey(k);
  switch (k) {
    case Key::Esc:
      if (!editing_) return false;
      // The edit abandoned: the field has the value it had.
      editing_ = false;
      *q_.deal = *snapshot_;
      snapshot_.reset();
      draw();
      return true;
    case Key::Up:
      if (commit()) move(-1);
      break;
    case Key::Down:
    case Key::Tab:
    case Key::Enter:
      if (commit()) move(1);
      break;
    case Key::PgUp:
    case Key::PgDn:
    case Key::Home:
    case Key::End:
      if (commit()) {
        const int n = k == Key::PgUp || k == Key::PgDn ? visible - 1 : static_cast<int>(rows_.size());
        for (int i = 0; i < n; ++i) move(k == Key::PgUp || k == Key::Home ? -1 : 1);
      }
      break;
    case Key::F2:
    case Key::F3:
      if (commit()) toggle(k == Key::F2 ? 2 : 3);
      break;
    case Key::F4:
      if (commit()) target_.open(*q_.deal);
      break;
    case Key::F8:
      // Nothing is drawn after it: the strip that names the printer stays until the next key.
      if (commit()) print();
      return true;
    case Key::F1:
      if (commit()) texthelp(q_.con, dealkeys);
      break;
    case Key::AltW:
      // As on the option screen: the quote, its deal with it, and its name on the summary.
      if (commit() && savequote(q_, stxr_)) sumquoteref(q_);
      break;
    case Key::Backspace:
      if (!editing_) {
        snapshot_ = *q_.deal;
        editing_ = true;
        edit_ = value(rows_[cur_]);
      }
      if (!edit_.empty()) edit_.pop_back();
      break;
    default:
      if (k < ' ' || k > '~') return true;
      if (!editing_) {
        // Typing replaces the field.
        snapshot_ = *q_.deal;
        editing_ = true;
        edit_.clear();
      }
      if (edit_.size() < maxtyped) edit_ += static_cast<char>(k);
      break;
  }
  if (editing_) {
    // The figures follow the text whenever it reads; while it does not they stand at its last
    // reading.
    std::string why;
    const DealInputs last = *q_.deal;
    *q_.deal = *snapshot_;
    if (!apply(rows_[cur_], edit_, why)) *q_.deal = last;
  } else {
    snapshot_.reset();
  }
  draw();
  return true;
}

bool DealScreen::targetkey(int k) {
  if (!target_.key(k, *q_.deal) && target_.taken()) {
    // The field the answer went into is the one in hand.
    const Kind want = target_.target().what == SolveFor::down ? Kind::down : Kind::price;
    for (size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].kind == want) move(static_cast<int>(i) - cur_);
  }
  draw();
  return true;
}

void DealScreen::print() {
  Console& con = q_.con;
  if (!con.printerready()) return;
  con.printer->write(quotedealsheet(*q_.ps, q_.b(), stxr_, dealsheethead(q_), *q_.deal));
  con.printdone();
}

void DealScreen::frame() {
  Screen& s = q_.con.screen();
  const unsigned data = q_.con.attrs.dataatr, rev = revatr(data);
  s.disp_fillbox(data << 8 | ' ', 8, 0, 24, 79);
  s.disp_box(0, rev, 8, 0, 24, 79);
  s.disp_setattr(rev);
  s.disp_move(8, 3);
  s.disp_puts(" THE DEAL ");
  if (!q_.cfg.deal.configured) {
    s.disp_move(8, 34);
    s.disp_puts(" No deal lines configured: rates, fees at 0 ");
  }
  s.disp_move(24, 1);
  s.disp_puts(" F1=Help  t=taxed c=capitalised  F2 F3=switch  F4=Target  F8=Print  Esc=Back ");
  s.disp_setattr(data);
  for (int r = firstrow; r <= lastrow; ++r) {
    s.disp_move(r, rulecol);
    s.disp_putc(0xB3);
  }
  // The divider meets the frame (double lines) with its junctions, where no text covers it.
  constexpr unsigned char across = 0xCD;
  for (const auto& [row, junction] : {std::pair{firstrow - 1, 0xD1}, std::pair{lastrow + 1, 0xCF}}) {
    if (s.cell(row, rulecol).ch != across) continue;
    s.disp_setattr(rev);
    s.disp_move(row, rulecol);
    s.disp_putc(junction);
  }
  s.disp_setattr(data);
}

void DealScreen::draw() {
  drawrows();
  drawfigures();
  if (target_.isopen()) target_.draw(q_.con.screen(), q_.con.attrs.dataatr, *q_.deal);
  q_.con.screen().disp_setattr(q_.con.attrs.dataatr);
}

void DealScreen::drawrows() {
  Screen& s = q_.con.screen();
  const unsigned data = q_.con.attrs.dataatr;
  for (int i = 0; i < visible; ++i) {
    const int row = firstrow + i, x = top_ + i;
    s.disp_setattr(x == cur_ ? revatr(data) : data);
    s.disp_move(row, 1);
    s.disp_printf("%*s", fieldend, "");
    if (x >= static_cast<int>(rows_.size())) continue;
    const Row& r = rows_[x];
    const std::string v = x == cur_ && editing_ ? edit_ : value(r);
    // The label gives way to a wide value, one blank between them.
    const size_t room = static_cast<size_t>(std::max(0, valueend + 1 - static_cast<int>(v.size()) - 1 - labelcol));
    const std::string l = label(r);
    s.disp_move(row, labelcol);
    s.disp_puts(l.substr(0, room));
    putright(s, row, labelcol, valueend, v);
    s.disp_move(row, flagcol);
    s.disp_puts(flags(r));
    if (x == cur_) drawname(l.size() > room ? l : "");
  }
}

// The whole name of the field in hand on the top border, when its row has had to cut it.
void DealScreen::drawname(const std::string& name) {
  Screen& s = q_.con.screen();
  // Clear of the note that no deal lines are configured: without them every name is short.
  const int end = q_.cfg.deal.configured ? namecol + static_cast<int>(dealnamelen) + 2 : 33;
  s.disp_setattr(revatr(q_.con.attrs.dataatr));
  s.disp_move(8, namecol - 1);
  for (int c = namecol - 1; c <= end; ++c) s.disp_putc(c == rulecol ? 0xD1 : 0xCD);  // the divider's junction
  if (name.empty()) return;
  s.disp_move(8, namecol);
  s.disp_puts(" " + name.substr(0, static_cast<size_t>(end - namecol - 1)) + " ");
}

void DealScreen::drawfigures() {
  Screen& s = q_.con.screen();
  const unsigned data = q_.con.attrs.dataatr;
  s.disp_setattr(data);
  s.disp_fillbox(data << 8 | ' ', firstrow, figcol, lastrow, figend);
  const DealInputs& in = *q_.deal;
  const DealRows t = dealrows(in, figuredeal(in));
  int row = firstrow;
  auto line = [&](const DealRow& r) {
    if (row > lastrow) return;
    const std::string value = fmtmoney(*r.cents);
    s.disp_move(row, figcol);
    // One blank before the value, however wide it is.
    const size_t room = static_cast<size_t>(std::max(0, figend - figcol - static_cast<int>(value.size())));
    s.disp_puts(fitwords(r.basis, room));
    putright(s, row, figcol, figend, value);
    ++row;
  };
  // A sentence in place of figures: on as many rows as it takes.
  auto sentence = [&](const std::string& why) {
    for (const std::string& w : wrapwords(why, static_cast<size_t>(figend - figcol + 1)))
      if (row <= lastrow) {
        s.disp_move(row++, figcol);
        s.disp_puts(w);
      }
  };
  line(t.at(DealFig::tax));
  if (const DealRow& cash = t.at(DealFig::cashprice); cash.stands()) line(cash);
  if (const DealRow& fin = t.at(DealFig::financed); !fin.stands()) {
    sentence(fin.instead);
  } else {
    line(fin);
    // The payments at the cash down typed with their finance charge, then the box: a column
    // per down payment, the one of the cash down typed standing out (bright, for a mono
    // terminal too).
    constexpr int paycol = 32, payend = 40, chargeend = 50;
    const int boxcol[3] = {51, 60, 69}, boxend[3] = {59, 68, 78};
    s.disp_move(row, figcol);
    s.disp_puts("APR " + t.at(DealFig::apr).text + "%");
    putright(s, row, payend + 1, chargeend, "Charge");
    auto boxatr = [&](int d) { s.disp_setattr(*t.at(DealFig::boxdown, d).cents == in.cashdown ? data | 0x08 : data); };
    for (int d = 0; d < 3; ++d) {
      boxatr(d);
      // A down too wide for its column with its cents shows in whole dollars.
      const Cents down = *t.at(DealFig::boxdown, d).cents;
      std::string head = " " + fmtmoney(down);
      if (head.size() > static_cast<size_t>(boxend[d] - boxcol[d] + 1) && down % 100 == 0) head.resize(head.size() - 3);
      putright(s, row, boxcol[d], boxend[d], head);
    }
    s.disp_setattr(data);
    ++row;
    for (const DealRow* p : t.all(DealFig::payment)) {
      if (row > lastrow) break;
      s.disp_move(row, figcol);
      s.disp_printf("%3d", p->term);
      putright(s, row, paycol, payend, " " + fmtmoney(*p->cents));
      putright(s, row, payend + 1, chargeend, " " + fmtmoney(*t.at(DealFig::charge, p->index).cents));
      for (int d = 0; d < 3; ++d) {
        boxatr(d);
        const DealRow& b = t.at(DealFig::boxpayment, p->index, d);
        putright(s, row, boxcol[d], boxend[d], b.stands() ? " " + fmtmoney(*b.cents) : " none");
      }
      s.disp_setattr(data);
      ++row;
    }
  }
  if (!t.nolease.empty()) {
    sentence(t.nolease);
    return;
  }
  for (DealFig id : {DealFig::adjcap, DealFig::residual, DealFig::basepayment, DealFig::leasepayment, DealFig::driveoff})
    line(t.at(id));
}

void dealscreen(Quote& q, int stxr) {
  DealScreen d(q, stxr);
  while (d.key(q.con.getkey())) {}
}

SheetHead dealsheethead(const Quote& q) {
  CopyFacts f;
  f.salesperson = q.cfg.salesperson;
  f.number = q.opened.number;
  f.version = q.opened.version;
  f.reference = q.opened.reference;
  f.date = q.opened.date;
  const bool saved = !q.opened.file.empty();
  return sheethead(q.cfg, f, saved, saved && unsaved(q));
}
