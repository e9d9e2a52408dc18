// Where the data readers send what they skip, cut or cannot resolve, and what they read with.
#pragma once

#include <string>
#include <vector>

class Console;

// One problem in a data file.
struct Diag {
  std::string file;  // the name the program opens it by
  int line = 0;      // from 1; 0 for the file as a whole
  std::string what;  // what was skipped, cut or not resolved, and why
  std::string msg1;  // the program's own debug message for it, if it has one (else empty)
  std::string msg2;  // that message's second row; empty for the default
};

class DiagSink {
 public:
  virtual ~DiagSink() = default;
  virtual void report(const Diag& d) = 0;
  // Whether file and line are wanted (finding the line of a block inside a make file costs a
  // read of the file up to it).
  virtual bool wantsplace() const { return true; }
  // The number of lines before byte pos of file when the sink knows it (pos at a line start),
  // so the reader need not count them; -1 otherwise.
  virtual int linesbefore(const std::string& /*file*/, long /*pos*/) const { return -1; }
};

// The program's sink while switch d is on: each debug message in the message strip, no more.
class DebugSink : public DiagSink {
 public:
  explicit DebugSink(Console& con) : con_(&con) {}
  void report(const Diag& d) override;
  bool wantsplace() const override { return false; }

 private:
  Console* con_;
};

// Keeps every report (tests, the checker).
class DiagList : public DiagSink {
 public:
  void report(const Diag& d) override { diags.push_back(d); }
  std::vector<Diag> diags;
};

// Handed to every reader. The program sets sink to a DebugSink only when switch d is on.
struct ReadCtx {
  DiagSink* sink = nullptr;  // problems; null: nobody listens
  Console* con = nullptr;    // messages shown whatever the switches (file missing, tables full,
                             // the table-usage line of switch s); null: shown nowhere
  int debug = 0;             // switch d: option prices stay exactly as written
  int meminfo = 0;           // switch s

  // Where the reader is; set by the readers themselves.
  std::string file;
  int line = 0;

  void problem(const std::string& what, const std::string& msg1 = {}, const std::string& msg2 = {});
  // A message for the user in the message strip, when there is a console.
  void show(const char* line1, const char* line2 = nullptr);
};
