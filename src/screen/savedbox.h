// A pop-up's saved rectangle: the cells under it come back when it goes out of scope.
#pragma once

#include <vector>

#include "screen/screen.h"

class SavedBox {
 public:
  SavedBox(Screen& s, int top, int left, int bottom, int right)
      : s_(s), top_(top), left_(left), bottom_(bottom), right_(right),
        cells_(s.disp_peekbox(top, left, bottom, right)) {}
  ~SavedBox() { s_.disp_pokebox(cells_, top_, left_, bottom_, right_); }
  SavedBox(const SavedBox&) = delete;
  SavedBox& operator=(const SavedBox&) = delete;

 private:
  Screen& s_;
  int top_, left_, bottom_, right_;
  std::vector<Cell> cells_;
};
