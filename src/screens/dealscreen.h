// The deal screen over rows 8-24, below the price summary: the fields of the deal on the left,
// every figure on the right, recomputed at each key. Rows 0-7 are never touched.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "documents/dealsheet.h"
#include "screens/dealtarget.h"
#include "screens/session.h"

class DealScreen {
 public:
  // Takes the quote's deal (or starts one from the configuration) at the quote's totals of
  // style stxr, and draws the screen.
  DealScreen(Quote& q, int stxr);
  // One key; false when the screen closes (Esc), the deal kept in the quote.
  bool key(int k);
  int field() const { return cur_; }
  const DealInputs& inputs() const { return *q_.deal; }

 private:
  enum class Kind { list,
                    price,
                    discount,
                    margin,
                    rebate,
                    allow,
                    payoff,
                    down,
                    fee,
                    tax,
                    apr,
                    terms,
                    box,
                    leaseterm,
                    residual,
                    mf,
                    acqfee,
                    deposit,
                    leasetax };
  struct Row {
    Kind kind;
    size_t index;  // which rebate, fee or box column
  };
  Quote& q_;
  int stxr_;
  std::vector<Row> rows_;
  int cur_ = 0, top_ = 0;
  bool editing_ = false;
  bool mfapr_ = false;  // the money factor shown as an APR: F2 changes the showing, never the rate
  std::string edit_;
  std::optional<DealInputs> snapshot_;  // the deal before the field now typed
  TargetPanel target_;                  // F4: the payment target over the figures

  bool field(const Row& r) const;
  std::string label(const Row& r) const;
  std::string value(const Row& r) const;
  std::string flags(const Row& r) const;
  // Reads text into the field; false with why when it does not read.
  bool apply(const Row& r, const std::string& text, std::string& why);
  bool applyfield(const Row& r, const std::string& text, std::string& why);  // the text read, no refusal
  bool commit();                                                             // the typed text taken, or refused with a message
  void move(int by);
  void toggle(int which);
  void print();
  void frame();
  void draw();
  void drawrows();
  void drawname(const std::string& name);
  void drawfigures();
  bool targetkey(int k);  // a key while the payment target is open
};

// The deal screen until Esc.
void dealscreen(Quote& q, int stxr);
// The deal sheet's head for the quote on screen: as its copy is headed when it is saved (with
// ", changed since saved" when it is no longer as saved), else "Quote not saved" and today.
SheetHead dealsheethead(const Quote& q);
