// The backend's state, shared by its drawing and its key loop.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/curses_caps.h"
#include "platform/curses_terminal.h"
#include "platform/keydecoder.h"
#include "platform/screen.h"
#include "platform/termwriter.h"

struct CursesTerminal::Impl {
  using Clock = std::chrono::steady_clock;

  TermInfo ti;
  // After start-up every byte goes out through here: the writer sends the frames.
  std::unique_ptr<TermWriter> writer;
  std::vector<TermCell> cells;
  bool valid = false;  // the writer knows what the terminal shows
  Screen last;         // the latest screen, drawn again after a resize
  bool haslast = false;
  bool small = false;  // smaller than 80 x 25: a notice instead of the screen
  // When the terminal grew on being asked: the request that gives it its size of before back
  // (on the way out and at a stop), and the one that grows it again after the stop.
  std::string shrink, grow;
  int grownrows = -1, growncols = -1, wasrows = -1, wascols = -1;  // the size it grew to, from
  static constexpr int growwait = 400;                             // ms a terminal gets to answer the request
  int bells = 0;
  int cursor = -1;                               // cursor visibility sent last; -1 not known
  int rows = Screen::rows, cols = Screen::cols;  // the terminal's size as it says

  // Blocking reads that failed in a row; a signal may fail one, only ended input fails many.
  static constexpr int inputgone = 50;
  int failedreads = 0;
  // While the too-small notice is up, a key wait never lasts longer than this: the real size
  // is read again after it, so a resize whose signal was lost still brings the screen back.
  static constexpr int smallpoll = 200;

  KeyDecoder dec;
  Clock::time_point mark = Clock::now();  // time already told to the decoder

  void setcursor(int want);
  void clearall();
  void draw(const Screen& s);
  bool readsize();
  void sized();
  void askgrow();
  int catchup();
};

// The window-size request for rows x cols (CSI 8 ; rows ; cols t).
std::string growrequest(int rows, int cols);
// Every byte to the terminal; gives up quietly when it has gone (the next read notices).
void writeall(const std::string& s);
