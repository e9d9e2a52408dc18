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
  // Whether everything written since the last flush reached the file or device.
  bool flush();

  // Collect everything printed in memory instead (tests).
  void capture() { close(); capturing_ = true; out_.clear(); }
  const std::string& captured() const { return out_; }

 private:
  FILE* fp_ = nullptr;
  bool capturing_ = false;
  std::string out_;
};
