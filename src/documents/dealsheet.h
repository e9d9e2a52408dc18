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

// Every byte the printer receives for the deal sheet, form feed included: the vehicle lines
// (model, style), the list total, every input and figure, finance and lease side by side. No
// invoice figure: the sheet is the customer's to take.
std::string dealsheet(const std::vector<std::string>& vehicle, const DealInputs& in, const DealFigures& f);
