// What a display backend must do: show a Screen, hand over decoded keys, drop pending input.
#pragma once

class Screen;

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Bring the terminal up to date with the screen (cells, cursor position and visibility).
  virtual void show(const Screen& screen) = 0;
  // Next key as a program key code (keys.h); waits at most timeout_ms (-1: for ever).
  // Returns -1 when no key came in time.
  virtual int readkey(int timeout_ms) = 0;
  // Forget keys typed ahead.
  virtual void discard() = 0;
  virtual void beep() {}
};
