// The printed deal sheet, its lines from the deal's rows (deal/dealrows.h), and the fitting of
// a figure's words into the room a screen or paper has. Nothing is drawn or printed here.
#pragma once

#include <string>
#include <vector>

#include "deal/dealrows.h"

// What a figure rests on, in room columns: clauses (", ", " - ", " + ", " less ") give way from
// the end, then words, so an amount in the words is never cut to some of its digits.
std::string fitwords(std::string text, size_t room);
// A sentence on lines of at most width columns, broken between words (a word wider is cut).
std::vector<std::string> wrapwords(const std::string& text, size_t width);

// What heads a deal sheet, as the customer's copy is headed, so that two sheets printed one after
// the other are told apart: each "" when there is none.
struct SheetHead {
  std::string dealer;
  std::string quote;  // "Quote 3, version 2"
  std::string date;   // "2027-01-25"
  std::string customer, salesperson;
};

// Every byte the printer receives for the deal sheet, form feed included: the head, the vehicle
// lines (model, style), the list total, every input and figure, finance and lease side by side.
// No invoice figure: the sheet is the customer's to take.
std::string dealsheet(const std::vector<std::string>& vehicle, const DealInputs& in, const DealFigures& f,
                      const SheetHead& head = {});
