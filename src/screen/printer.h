// The printer stream: a file or device opened once for appending; every printout is flushed.
#pragma once

#include <cstdio>
#include <string>

class Printer {
 public:
  Printer() = default;
  ~Printer() { close(); }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  bool open(const std::string& name);  // "a+", through the DOS file-name rules
  void close();
  bool isopen() const { return fp_ != nullptr || capturing_; }
  void write(const std::string& s);
  void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  // Sends what is buffered. False when it, or any write since the last flush, did not reach
  // the file or device (a full disk, a device that went away) or there is no printer.
  bool flush();

  // Collect everything printed in memory instead (tests).
  void capture() { close(); capturing_ = true; out_.clear(); }
  const std::string& captured() const { return out_; }

 private:
  FILE* fp_ = nullptr;
  bool capturing_ = false;
  bool failed_ = false;  // a write since the last flush fell short
  std::string out_;
};
