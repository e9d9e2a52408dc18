// Keyboard and message helpers over a Screen and a Terminal: getkey, typed lines, dispmsg,
// printline. Screens draw into screen(); the terminal is brought up to date at every key wait.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/attrs.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/terminal.h"

// How a typed line starts and what Esc does in it.
struct LineStart {
  // Shown at the start: Enter takes it, a typed character replaces it, Backspace edits it.
  std::string offer;
  bool esccancels = false;  // Esc cancels whatever was typed (with cancelled given)
};

class Console {
 public:
  explicit Console(Terminal& term) : term_(&term) {}
  virtual ~Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Terminal& terminal() { return *term_; }

  Attrs attrs;                 // chosen at start-up
  Printer* printer = nullptr;  // the printer stream; absent (or not open) means no printer

  bool hasprinter() const { return printer && printer->isopen(); }
  // hasprinter, and when there is none "No printer or print error." in the message strip.
  bool printerready();
  // The printout flushed; "No printer or print error." when it did not all reach the printer,
  // else "Printed to NAME" in the message strip until the next key, which it does not wait for.
  // Esc leaves the wait for a printer command that is finishing; what came of it is then said
  // in the strip at a later key wait, as the note is.
  bool printdone();

  // Show the screen, wait for a key; Ctrl-F1 opens the print-a-line box first, unless the key
  // came while that box or one of its messages waits.
  int getkey();
  // A key is waiting (it stays queued for the next getkey).
  bool keywaiting();
  // Forget keys typed ahead.
  void flushinput();
  // One typed line, echoed at the visible cursor (disp_flush first) in the current attribute,
  // keeping at most maxlen characters; further ones beep. Backspace and Left delete, Esc
  // clears, Enter ends, Ctrl-F1 opens the print-a-line box (outside it). The output position is left where it was. With cancelled given, Esc
  // on an empty line ends too and sets it.
  std::string readline(int maxlen, bool* cancelled = nullptr);
  // The same from an offered text, Esc as how says.
  std::string readline(int maxlen, bool* cancelled, const LineStart& how);

  // The message strip on rows 23-24; each line is cut to 77 characters.
  int dispmsg(const char* line1, const char* line2 = nullptr);
  int dispmsg(const std::string& line1) { return dispmsg(line1.c_str(), nullptr); }
  int printline();

  // Bring the terminal up to date without waiting.
  void refresh() { term_->show(screen_); }

 protected:
  int rawkey();  // next key without the Ctrl-F1 hook

 private:
  // What came of a printout whose wait was left, once it is known; true when it was said.
  bool sayprinted();
  void note(const std::string& text);  // the strip until the next key
  // The message rows cleared, the texts on them.
  void strip(const std::string& text, const std::string& second = "");

 private:
  Terminal* term_;
  Screen screen_;
  int pending_ = -1;
  bool inprint_ = false;  // the print-a-line box is open
  // The strip as "Printed to" left it, and what it covered: put back at the next key if
  // nothing has drawn over it since.
  std::vector<Cell> note_, undernote_;
};
