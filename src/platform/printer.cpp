// The printer stream.
#include "platform/printer.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "platform/strprintf.h"
#include "platform/textfile.h"

namespace {

// Bytes gathered before they go out: a long printout (a viewed file) is sent as it is made.
constexpr size_t chunk = 64 << 10;

long long nowms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

std::string folderof(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a file is or would be: its folder's real path and its own name.
std::string placeof(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  char real[PATH_MAX];
  if (!::realpath(folderof(path).c_str(), real)) return path;
  return std::string(real) + "/" + base;
}

std::string reason(const std::string& path, int err) {
  if (err == ENXIO) return path + ": a pipe or device with nobody reading";
  return path + ": " + std::strerror(err);
}

// A write to a pipe whose reader has gone must fail, not end the program.
class NoSigpipe {
 public:
  NoSigpipe() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set_, &old_);
  }
  ~NoSigpipe() {
    const timespec zero{};
    while (sigtimedwait(&set_, nullptr, &zero) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  NoSigpipe(const NoSigpipe&) = delete;
  NoSigpipe& operator=(const NoSigpipe&) = delete;

 private:
  sigset_t set_, old_;
};

}  // namespace

bool Printer::open(const std::string& name, const std::string& folder) {
  close();
  name_ = name;
  folder_ = folder;
  why_.clear();
  if (!name.empty() && name[0] == '|') {
    path_ = name.substr(1);
    if (path_.find_first_not_of(" \t") == std::string::npos) {
      why_ = "no command after |";
      return false;
    }
    kind_ = Kind::command;
    return true;
  }
  path_ = dosname(name);
  if (path_.empty()) {
    why_ = "no printer name";
    return false;
  }
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    // Created by the first printout; only its folder is asked now.
    const std::string dir = folderof(path_);
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
      why_ = reason(path_, errno);
      return false;
    }
    kind_ = Kind::pending;
    return true;
  }
  if (S_ISDIR(st.st_mode)) {
    why_ = reason(path_, EISDIR);
    return false;
  }
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    why_ = reason(path_, errno);
    return false;
  }
  kind_ = Kind::fd;
  return true;
}

void Printer::close() {
  if (!buf_.empty() || child_ > 0) flush();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  kind_ = Kind::none;
  capturing_ = false;
  failed_ = false;
  buf_.clear();
}

bool Printer::isfile(const std::string& file) const {
  if (kind_ != Kind::fd && kind_ != Kind::pending) return false;
  const std::string other = dosname(file);
  if (other.empty()) return false;
  struct stat a {}, b {};
  const bool ha = kind_ == Kind::fd ? ::fstat(fd_, &a) == 0 : ::stat(path_.c_str(), &a) == 0;
  const bool hb = ::stat(other.c_str(), &b) == 0;
  if (ha && hb) return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  if (ha || hb) return false;
  // Neither exists yet: the same place, with names that the case-blind lookup would join.
  return ::strcasecmp(placeof(path_).c_str(), placeof(other).c_str()) == 0;
}

void Printer::write(const std::string& s) {
  if (capturing_) out_ += s;
  if (kind_ == Kind::none || failed_) return;
  buf_ += s;
  if (buf_.size() >= chunk) push();
}

void Printer::printf(const char* fmt, ...) {
  if (!isopen()) return;
  va_list ap;
  va_start(ap, fmt);
  const std::string s = vstrprintf(fmt, ap);
  va_end(ap);
  write(s);
}

bool Printer::openfile() {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd_ < 0) return false;
  kind_ = Kind::fd;
  return true;
}

bool Printer::startcommand() {
  int p[2];
  if (::pipe2(p, O_CLOEXEC) != 0) return false;
  const char* cmd = path_.c_str();
  const char* folder = folder_.empty() ? nullptr : folder_.c_str();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(p[0]);
    ::close(p[1]);
    return false;
  }
  if (pid == 0) {
    // Its own process group: it cannot read the keyboard, and a stalled one is killed whole.
    ::setpgid(0, 0);
    ::dup2(p[0], 0);
    const int nul = ::open("/dev/null", O_WRONLY);
    if (nul >= 0) {
      // Whatever it says (lp's request id) would land on the screen.
      ::dup2(nul, 1);
      ::dup2(nul, 2);
    }
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD})
      ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Its relative names are the output folder's, as a printer file's are, never the catalogue's.
    if (folder && ::chdir(folder) != 0) ::_exit(127);
    ::execl("/bin/sh", "sh", "-c", cmd, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::setpgid(pid, pid);
  ::close(p[0]);
  ::fcntl(p[1], F_SETFL, ::fcntl(p[1], F_GETFL) | O_NONBLOCK);
  pipe_ = p[1];
  child_ = pid;
  return true;
}

bool Printer::push() {
  if (failed_) return false;
  if (buf_.empty()) return true;
  const std::string out = std::move(buf_);
  buf_.clear();
  if (kind_ == Kind::pending && !openfile()) return !(failed_ = true);
  if (kind_ == Kind::command && child_ < 0 && !startcommand()) return !(failed_ = true);
  const int fd = outfd();
  if (fd < 0) return !(failed_ = true);
  if (kind_ == Kind::fd) {
    // A data file is never written, whatever name reached it.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && isdatafile(st.st_dev, st.st_ino))
      return !(failed_ = true);
  }
  NoSigpipe guard;
  size_t off = 0;
  long long deadline = nowms() + bound_;
  while (off < out.size()) {
    const ssize_t n = ::write(fd, out.data() + off, out.size() - off);
    if (n > 0) {
      off += static_cast<size_t>(n);
      deadline = nowms() + bound_;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const long long left = deadline - nowms();
      if (left <= 0) break;
      pollfd pf{fd, POLLOUT, 0};
      ::poll(&pf, 1, static_cast<int>(left));
      continue;
    }
    break;
  }
  if (off < out.size()) failed_ = true;
  return !failed_;
}

bool Printer::endcommand() {
  ::close(pipe_);
  pipe_ = -1;
  int status = 0;
  const long long deadline = nowms() + bound_;
  pid_t got = 0;
  // A printout already lost is not waited for.
  while (!failed_ && (got = ::waitpid(child_, &status, WNOHANG)) == 0 && nowms() < deadline) {
    const timespec nap{0, 5 * 1000 * 1000};
    ::nanosleep(&nap, nullptr);
  }
  if (got != child_) {
    ::kill(-child_, SIGKILL);
    ::kill(child_, SIGKILL);
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    status = -1;
  }
  child_ = -1;
  return status == 0;
}

bool Printer::flush() {
  if (capturing_) return true;
  if (kind_ == Kind::none) {
    buf_.clear();
    return false;
  }
  bool good = push();
  if (child_ > 0) good = endcommand() && good;
  // The next printout gets its own chance: a device may come back.
  failed_ = false;
  buf_.clear();
  return good;
}
