// Commands handed a file: fork and exec, never /bin/sh.
#include "platform/filecommand.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/childsession.h"

// inword is kept apart from cur so that an empty quoted word still counts: a "" 'b c'd gives three
// words, a, an empty one and b cd. Inside quotes a backslash is a plain character, and one at the
// very end of the command stays as itself.
std::vector<std::string> commandwords(const std::string& command, std::string& bad) {
  std::vector<std::string> words;
  bad.clear();
  std::string cur;
  bool inword = false;
  char quote = 0;
  for (size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    if (quote) {
      if (c == quote) quote = 0;
      else cur += c;
      continue;
    }
    if (c == ' ' || c == '\t') {
      if (inword) words.push_back(cur);
      cur.clear();
      inword = false;
      continue;
    }
    inword = true;
    if (c == '\'' || c == '"') quote = c;
    else if (c == '\\' && i + 1 < command.size()) cur += command[++i];
    else cur += c;
  }
  // An open quote discards the words already split, so the caller never gets part of a command.
  if (quote) {
    bad = std::string("a ") + quote + " quote is not closed";
    return {};
  }
  if (inword) words.push_back(cur);
  return words;
}

namespace {

// A steady clock, so that setting the system time cannot move a deadline.
long long nowms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::string runwithfile(const std::vector<std::string>& words, const std::string& file, const std::string& folder,
                        int boundms) {
  FileCommand c;
  if (!c.start(words, file, folder, boundms)) return c.why();
  int r;
  // step() is negative only while the command runs within its bound, so the loop ends soon after
  // boundms at the latest.
  while ((r = c.step()) < 0) {
    const timespec nap{0, 5 * 1000 * 1000};
    ::nanosleep(&nap, nullptr);
  }
  return r ? "" : c.why();
}

bool FileCommand::start(const std::vector<std::string>& words, const std::string& file, const std::string& folder,
                        int boundms) {
  // A command still running is ended first; end() then leaves its own message in why_, hence the
  // clearing after it.
  end();
  why_.clear();
  if (words.empty()) {
    why_ = "no command";
    return false;
  }
  std::vector<std::string> args = words;
  args.push_back(file);
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change from here until exec.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // A pipe closed by exec tells a command that could not start from one that failed.
  int p[2];
  if (::pipe2(p, O_CLOEXEC) != 0) {
    why_ = std::string("cannot start it: ") + std::strerror(errno);
    return false;
  }
  const pid_t pid = forksession();
  if (pid < 0) {
    ::close(p[0]);
    ::close(p[1]);
    why_ = std::string("cannot start it: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    // As a printer command: it cannot write over the screen, and nothing it starts outlives it.
    const int nul = ::open("/dev/null", O_RDWR);
    if (nul >= 0) {
      ::dup2(nul, 0);
      ::dup2(nul, 1);
      ::dup2(nul, 2);
    }
    int err = 0;
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) err = errno;
    if (err == 0) {
      ::execvp(argv[0], argv.data());
      err = errno;
    }
    (void)!::write(p[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(p[1]);
  int err = 0;
  ssize_t got = 0;
  // Blocks until exec closes the child's end of the pipe (nothing read, so it started) or the
  // child writes its errno.
  while ((got = ::read(p[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  ::close(p[0]);
  pid_ = pid;
  name_ = words[0];
  boundms_ = boundms;
  deadline_ = nowms() + boundms;
  // A failed exec still counts as started; step() reports it once the child has exited.
  execerr_ = got == static_cast<ssize_t>(sizeof err) ? err : 0;
  return true;
}

int FileCommand::step() {
  if (pid_ <= 0) return 0;
  // Seen ended but not yet reaped, so that its number stays its own until its session is gone.
  siginfo_t info{};
  const bool ended =
      ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_;
  // The end is looked at before the clock, so a command found ended after its deadline still gets
  // its real result.
  if (!ended && nowms() < deadline_) return -1;
  const int status = reap();
  if (!ended) why_ = name_ + " did not finish in " + std::to_string(boundms_ / 1000) + " s";
  else if (execerr_) why_ = name_ + ": " + std::strerror(execerr_);
  else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 1;
  else if (WIFEXITED(status)) why_ = name_ + " ended with status " + std::to_string(WEXITSTATUS(status));
  else why_ = name_ + " was ended by signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return 0;
}

void FileCommand::end() {
  if (pid_ <= 0) return;
  reap();
  why_ = name_ + " was stopped";
}

// Needs pid_ > 0, which both callers check: with -1 the second kill would reach every process the
// user may signal.
int FileCommand::reap() {
  // Whatever it left running in its session goes with it.
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  unlistsession(pid_);
  // Makes running() false and a later end() do nothing, so why_ keeps the result step() gave.
  pid_ = -1;
  endstrays();
  return status;
}
