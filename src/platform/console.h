// Keyboard and message helpers over a Screen and a Terminal: getkey, typed lines, dispmsg,
// printline. Screens draw into screen(); the terminal is brought up to date at every key wait.
#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/attrs.h"
#include "platform/filecommand.h"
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

  // A command handed a file (FileCommand), the strip saying wait and that Esc stops waiting
  // meanwhile; then good, or failed and why, by dispmsg. After Esc the command goes on within
  // its bound and what came of it is said at a later key wait. Keys typed during any such wait
  // (a printer command's too) are dropped, the first with a beep: none answers what is said after it.
  void runcommand(const std::vector<std::string>& words, const std::string& file, const std::string& folder,
                  int boundms, const std::string& wait, const std::string& good, const std::string& failed);

  // Show the screen, wait for a key; Ctrl-F1 opens the print-a-line box first, unless the key
  // came while that box or one of its messages waits.
  int getkey();
  // A key is waiting (it stays queued for the next getkey).
  bool keywaiting();
  // Forget keys typed ahead.
  void flushinput();
  // One typed line, echoed at the visible cursor (disp_flush first) in the current attribute,
  // keeping at most maxlen characters; further ones beep, and "At most N characters" stands on
  // a message row the line is not on until a key is taken. Backspace and Left delete, Esc
  // clears, Enter ends, Ctrl-F1 opens the print-a-line box (outside it). The output position is left where it was. With cancelled given, Esc
  // on an empty line ends too and sets it.
  std::string readline(int maxlen, bool* cancelled = nullptr);
  // The same from an offered text, Esc as how says.
  std::string readline(int maxlen, bool* cancelled, const LineStart& how);

  // The message strip on rows 23-24, 77 characters a row. A first line longer than its row
  // with no second line wraps over both (the rest cut); a second line given, each is cut.
  int dispmsg(const char* line1, const char* line2 = nullptr);
  int dispmsg(const std::string& line1) { return dispmsg(line1.c_str(), nullptr); }
  int printline();

  // Bring the terminal up to date without waiting.
  void refresh() { term_->show(screen_); }

 protected:
  int rawkey();  // next key without the Ctrl-F1 hook

 private:
  // What came of waits that were left, once known, queued to be said.
  void hear();
  bool outstanding() const;  // a wait was left and its command goes on
  // Esc typed: the wait is left. Other keys are dropped, the first of a wait with a beep.
  bool escleaves();
  void dropkeys();
  // The box top..bottom, left..right as text left it, and what it covered: put back at the
  // next key if nothing has drawn over them since. A told note is drawn again over what drew
  // over it, and only a key typed after it was shown takes it away.
  void note(const std::string& text, bool told = false, int top = 23, int bottom = 24, int left = 0, int right = 79);
  void unnote();
  // The message rows cleared, the texts on them.
  void strip(const std::string& text, const std::string& second = "", int top = 23, int bottom = 24, int left = 0,
             int right = 79);

 private:
  Terminal* term_;
  Screen screen_;
  int pending_ = -1;
  bool inprint_ = false;  // the print-a-line box is open
  bool dropped_ = false;  // this wait has dropped a key
  struct Note {
    int top = 23, bottom = 24, left = 0, right = 79;
    std::vector<Cell> cells, under;
    bool told = false;  // said after its wait was left: stands until a key typed after it
    bool seen = false;  // shown at a key wait that found no key typed before it
  } note_;
  std::deque<std::string> tell_;
  // Commands whose wait was left: what to say when each ends.
  struct Left {
    std::unique_ptr<FileCommand> cmd;
    std::string good, failed;
  };
  std::vector<Left> left_;
};
