// The deal in words: the figures with what each rests on, for the deal screen and the printed
// deal sheet. Pure formatting over the deal's figures; nothing is drawn or printed here.
#pragma once

#include <string>
#include <vector>

#include "deal/deal.h"

// One figure and what it rests on: "Tax 6.250 % on 11,950.00" and "746.88".
struct DealLine {
  std::string text, value;
};

// The finance figures above the payment grid: tax, cash price, amount financed. Where the deal
// has no finance payment, its last line is why, with no value.
std::vector<DealLine> financelines(const DealInputs& in, const DealFigures& f);
// The lease figures: adjusted cost, residual, base payment, payment with tax, drive-off; where
// no lease is possible, one line saying why, with no value.
std::vector<DealLine> leaselines(const DealInputs& in, const DealFigures& f);
// What a figure rests on, in room columns: clauses (", ", " - ", " + ", " less ") give way from
// the end, then words, so an amount in the words is never cut to some of its digits.
std::string fitwords(std::string text, size_t room);
// A sentence on lines of at most width columns, broken between words (a word wider is cut).
std::vector<std::string> wrapwords(const std::string& text, size_t width);
// The money factor as typed ("0.002500") or as its APR ("6.00 % / 2400").
std::string mftext(const DealInputs& in);

// Every byte the printer receives for the deal sheet, form feed included: the vehicle lines
// (model, style), the list total, every input and figure, finance and lease side by side. No
// invoice figure: the sheet is the customer's to take.
std::string dealsheet(const std::vector<std::string>& vehicle, const DealInputs& in, const DealFigures& f);
