// A pop-up's saved rectangle: the cells under it come back when it goes out of scope.
#pragma once

#include <exception>
#include <vector>

#include "platform/screen.h"

class SavedBox {
 public:
  SavedBox(Screen& s, int top, int left, int bottom, int right)
      : s_(s), top_(top), left_(left), bottom_(bottom), right_(right),
        cells_(s.disp_peekbox(top, left, bottom, right)), unwinding_(std::uncaught_exceptions()) {}
  // Not while an exception leaves the box: whoever catches it sees the screen where it stopped.
  ~SavedBox() {
    if (std::uncaught_exceptions() == unwinding_) s_.disp_pokebox(cells_, top_, left_, bottom_, right_);
  }
  SavedBox(const SavedBox&) = delete;
  SavedBox& operator=(const SavedBox&) = delete;

 private:
  Screen& s_;
  int top_, left_, bottom_, right_;
  std::vector<Cell> cells_;
  int unwinding_;
};
