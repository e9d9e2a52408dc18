// A list of entries in a box: the highlight, its wrap or stop at the ends, scrolling under the
// highlight when the list is longer than its rows, and the key loop that ends on a choice.
#pragma once

#include <functional>
#include <string>

#include "platform/console.h"

enum class ListAct {
  none,    // not handled here: the list's own handling applies
  stay,    // handled; go on reading keys
  choose,  // end the loop with a choice
  back,    // end the loop going back
};

struct ListBox {
  int count = 0;           // entries
  int rows = 1;            // rows of the box that show entries
  int firstrow = 0;        // screen row of the top shown entry
  int sel = 0;             // highlighted entry
  int top = 0;             // entry shown on firstrow
  bool wrap = false;       // Up on the first entry goes to the last, Down on the last to the first
  bool dropahead = false;  // keys typed ahead of a move are dropped (a held arrow stops at once)

  // Draws one entry plain or highlighted at its row.
  std::function<void(int entry, int row, bool hl)> drawline;
  // Shows whether entries lie above or below the rows shown (only called when count > rows).
  std::function<void(bool above, bool below)> marks;
  // Called before each key wait while no key is queued.
  std::function<void()> idle;

  int rowof(int entry) const { return firstrow + entry - top; }
  // Every shown row, the highlight included.
  void draw();
  // The highlighted entry again (after its figures changed).
  void drawsel() {
    if (count > 0) drawline(sel, rowof(sel), true);
  }
  // Moves the highlight to entry, scrolling the rows when it leaves them.
  void moveto(int entry);
  void up();
  void down();
};

// One entry's text at (line, lside), highlighted (revatr of atr) or plain; the attribute is
// left at atr.
void drawchoice(Screen& s, unsigned atr, bool hl, int line, int lside, const std::string& text);
// The same in the console's selectatr: an entry of the menu, the make-file box or a column.
inline void chgchoice(Console& con, bool hl, int line, int lside, const std::string& dbuf) {
  drawchoice(con.screen(), con.attrs.selectatr, hl, line, lside, dbuf);
}
// Small arrows on a box's top and bottom borders at column col while entries lie above or
// below the rows shown; the border's own line where none do.
void scrollmarks(Screen& s, unsigned atr, int toprow, int bottomrow, int col, bool above, bool below);

// Reads keys until a choice or a way back: Up and Down move, Enter chooses, Esc and Backspace go
// back, unless onkey (asked first for every key) handles the key itself.
ListAct runlist(Console& con, ListBox& lb, const std::function<ListAct(int key)>& onkey = {});
