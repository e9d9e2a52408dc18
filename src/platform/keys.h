// Key codes returned by getkey: a character's code, or 300 + PC scan code for keys without one.
#pragma once

enum Key : int {
  Backspace = 8,
  Tab = 9,
  Enter = 13,
  Esc = 27,
  Plus = 43,
  Minus = 45,
  AltW = 317,
  AltE = 318,
  AltT = 320,
  AltI = 323,
  AltO = 324,
  AltP = 325,
  AltS = 331,
  AltD = 332,
  AltL = 338,
  AltC = 346,
  F1 = 359, F2 = 360, F3 = 361, F4 = 362, F5 = 363,
  F6 = 364, F7 = 365, F8 = 366, F9 = 367, F10 = 368,
  Home = 371,
  Up = 372,
  PgUp = 373,
  Left = 375,
  Right = 377,
  End = 379,
  Down = 380,
  PgDn = 381,
  Ins = 382,
  Del = 383,
  CtrlF1 = 394,
  CtrlF8 = 401,
  CtrlF9 = 402,
  CtrlF10 = 403,
  F11 = 433,
  F12 = 434,
};

// Scan code (code - 300) of Alt with a letter, for the decoder; 0 when the letter has none.
int altscan(int letter);
