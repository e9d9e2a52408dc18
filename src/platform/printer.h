// The printer: a file or device opened once for appending, or a command ("|lp -d office") that
// is started for each printout and receives it on its standard input. A printout is what is
// written between two flushes; the printer may take at most bound() ms without taking a byte,
// and a command, once it has taken every byte, exitbound ms more to finish.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <string>

struct stat;

// A device that is a terminal screen: /dev/tty and the console, a virtual console, a
// pseudo-terminal, or the terminal this program runs on. Serial lines are not among them.
bool isscreen(const struct stat& st);

// a and b name one file, by any name (a link, ./, ..), or would once it is made (neither there
// yet, names the case-blind lookup joins).
bool samefile(const std::string& a, const std::string& b);
// path is the folder dir itself or a file in it, by where it really is, made or to be made.
bool infolder(const std::string& path, const std::string& dir);

class Printer {
 public:
  static constexpr int defaultbound = 3000;  // ms without progress before a printout is given up
  static constexpr int exitbound = 30000;    // ms a command may take to end after its last byte

  Printer() = default;
  ~Printer() { close(); }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // A file or device through the DOS file-name rules, write-only and appending; a file that
  // does not exist yet is created by the first printout, so its folder must let it be. A FIFO
  // without a reader does not open. A name starting with '|' is a command for /bin/sh, run in
  // folder when one is given (the folder output goes to), else in the current one.
  bool open(const std::string& name, const std::string& folder = "");
  void close();
  bool isopen() const { return kind_ != Kind::none || capturing_; }
  // What open was given, and why it failed ("" when it did not).
  const std::string& name() const { return name_; }
  const std::string& why() const { return why_; }
  // The printer is the file of that name (a data file must never be written).
  bool isfile(const std::string& file) const;

  void write(const std::string& s);
  void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  // Ends the printout. False when any of it did not reach the printer (a full disk, a device
  // gone or stalled, a command that failed or stalled) or there is no printer. While a command
  // finishes, leave is asked now and then; when it says so the wait ends with the command still
  // running (finishing() is then true and result() tells the outcome later).
  bool flush(const std::function<bool()>& leave = nullptr);
  bool finishing() const { return child_ > 0 && left_; }
  // The outcome of a printout whose wait was left: -1 while its command goes on, else 1 when
  // it printed and 0 when not; said once.
  int result();

  void setbound(int ms) { bound_ = ms; }
  int bound() const { return bound_; }
  void setexitbound(int ms) { exitbound_ = ms; }

  // Ends every process of every running printer command (safe in a signal handler): the
  // program is going, and nothing it started may outlive it.
  static void endall();

  // Collect everything printed in memory instead (tests).
  void capture() {
    close();
    capturing_ = true;
    out_.clear();
  }
  const std::string& captured() const { return out_; }

 private:
  enum class Kind { none,
                    fd,
                    pending,
                    command };
  bool openfile();      // a pending file on its first printout
  bool startcommand();  // the command of this printout, its stdin in pipe_
  bool push();          // buf_ out within the bound
  // The command awaited within the bounds; leave as for flush.
  bool endcommand(const std::function<bool()>& leave);
  int step();          // one look at the running command: 1 printed, 0 not, -1 goes on
  void killcommand();  // the command's whole session ended and its leader reaped
  int outfd() const { return kind_ == Kind::command ? pipe_ : fd_; }

  Kind kind_ = Kind::none;
  std::string name_, path_, why_;
  std::string folder_;  // where a command runs; "" for the current folder
  int fd_ = -1;
  int pipe_ = -1;  // the running command's stdin
  pid_t child_ = -1;
  long long deadline_ = 0;  // when the running command is given up
  int unread_ = 0;          // bytes of the printout still in its pipe at the last look
  bool left_ = false;       // the wait for the running command was left
  int unsaid_ = -1;         // result() of a left printout settled before it was asked
  int bound_ = defaultbound;
  int exitbound_ = exitbound;
  std::string buf_;
  bool capturing_ = false;
  bool failed_ = false;  // part of this printout is lost
  std::string out_;
};
