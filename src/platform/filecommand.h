// A command that is handed a file (to print or send it): run without a shell, the file's path
// an argument of its own, so that nothing in the file's name is ever read as a command.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The words of a command line: split at blanks; a word or part of one in '...' or "..." keeps
// its blanks, and a backslash keeps the character after it. Nothing else is special ($, ;, `
// and the rest are plain characters). bad says why when a quote is left open.
std::vector<std::string> commandwords(const std::string& command, std::string& bad);

// Runs words with file as one more argument, in folder ("" for the current one), its input and
// output on /dev/null, in a session of its own; waits at most boundms for it to end (then
// kills it), and ends whatever it left running. "" when it ended with status 0, else why not.
std::string runwithfile(const std::vector<std::string>& words, const std::string& file,
                        const std::string& folder, int boundms);

// The same command, looked at now and then rather than waited for, so that the wait for it can
// be left. Whatever is left of it goes with its owner.
class FileCommand {
 public:
  FileCommand() = default;
  ~FileCommand() { end(); }
  FileCommand(const FileCommand&) = delete;
  FileCommand& operator=(const FileCommand&) = delete;

  // Started as runwithfile starts it; false (why() says why) when it could not be.
  bool start(const std::vector<std::string>& words, const std::string& file, const std::string& folder, int boundms);
  // One look: -1 while it goes on within its bound, else 1 when it ended with status 0 and 0
  // when not (why() says why); its session is ended by then.
  int step();
  bool running() const { return pid_ > 0; }
  const std::string& why() const { return why_; }
  // Its whole session ended now, whatever it was doing.
  void end();

 private:
  // Ends the command's session and what it left behind; its wait status.
  int reap();
  pid_t pid_ = -1;
  std::string name_, why_;
  long long deadline_ = 0;
  int boundms_ = 0;
  int execerr_ = 0;  // why exec failed, 0 when it did not
};
