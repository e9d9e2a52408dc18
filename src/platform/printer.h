// The printer: a file or device opened once for appending, or a command ("|lp -d office") that
// is started for each printout and receives it on its standard input. A printout is what is
// written between two flushes; the printer may take at most bound() ms without taking a byte.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

class Printer {
 public:
  static constexpr int defaultbound = 3000;  // ms without progress before a printout is given up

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
  // gone or stalled, a command that failed or stalled) or there is no printer.
  bool flush();

  void setbound(int ms) { bound_ = ms; }
  int bound() const { return bound_; }

  // Collect everything printed in memory instead (tests).
  void capture() { close(); capturing_ = true; out_.clear(); }
  const std::string& captured() const { return out_; }

 private:
  enum class Kind { none, fd, pending, command };
  bool openfile();       // a pending file on its first printout
  bool startcommand();   // the command of this printout, its stdin in pipe_
  bool push();           // buf_ out within the bound
  bool endcommand();     // stdin closed, the command's exit awaited within the bound
  int outfd() const { return kind_ == Kind::command ? pipe_ : fd_; }

  Kind kind_ = Kind::none;
  std::string name_, path_, why_;
  std::string folder_;  // where a command runs; "" for the current folder
  int fd_ = -1;
  int pipe_ = -1;     // the running command's stdin
  pid_t child_ = -1;
  int bound_ = defaultbound;
  std::string buf_;
  bool capturing_ = false;
  bool failed_ = false;  // part of this printout is lost
  std::string out_;
};
