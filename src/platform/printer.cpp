// The printer stream.
#include "platform/printer.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "platform/childsession.h"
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

void nap() {
  const timespec t{0, 5 * 1000 * 1000};
  ::nanosleep(&t, nullptr);
}

}  // namespace

bool isscreen(const struct stat& st) {
  if (!S_ISCHR(st.st_mode)) return false;
  const unsigned maj = major(st.st_rdev), min = minor(st.st_rdev);
  if (maj == 5 && min <= 1) return true;      // /dev/tty, /dev/console
  if (maj == 4 && min < 64) return true;      // virtual consoles
  if (maj >= 136 && maj <= 143) return true;  // pseudo-terminals
  for (int fd : {0, 1, 2}) {
    struct stat t {};
    if (::isatty(fd) && ::fstat(fd, &t) == 0 && t.st_rdev == st.st_rdev) return true;
  }
  return false;
}

bool samefile(const std::string& a, const std::string& b) {
  const std::string x = dosname(a).empty() ? a : dosname(a), y = dosname(b).empty() ? b : dosname(b);
  struct stat sa {};
  struct stat sb {};
  const bool ha = ::stat(x.c_str(), &sa) == 0, hb = ::stat(y.c_str(), &sb) == 0;
  if (ha && hb) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (ha || hb) return false;
  return ::strcasecmp(placeof(x).c_str(), placeof(y).c_str()) == 0;
}

bool infolder(const std::string& path, const std::string& dir) {
  if (samefile(path, dir)) return true;
  struct stat d {};
  if (::stat(dir.c_str(), &d) != 0 || !S_ISDIR(d.st_mode)) return false;
  const std::string p = dosname(path).empty() ? path : dosname(path);
  char real[PATH_MAX];
  // Where a link leads, or for a new name the folder it would be made in.
  const std::string folder = folderof(::realpath(p.c_str(), real) ? std::string(real) : p);
  struct stat f {};
  if (::stat(folder.c_str(), &f) == 0 && f.st_dev == d.st_dev && f.st_ino == d.st_ino) return true;
  // A second name, elsewhere, of a file in dir.
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink < 2) return false;
  DIR* in = ::opendir(dir.c_str());
  if (!in) return false;
  bool found = false;
  while (const dirent* e = ::readdir(in)) {
    struct stat o {};
    if (::fstatat(::dirfd(in), e->d_name, &o, AT_SYMLINK_NOFOLLOW) == 0 && o.st_dev == st.st_dev &&
        o.st_ino == st.st_ino) {
      found = true;
      break;
    }
  }
  ::closedir(in);
  return found;
}

void Printer::endall() { endsessions(); }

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
  // Printouts on the screen would be drawn over it, and their bytes acted on by the terminal.
  if (isscreen(st)) {
    why_ = path_ + ": a terminal, not a printer";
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
  // A printout whose wait was left goes with the printer: nothing started may outlive it.
  if (finishing()) killcommand();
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
  struct stat a = {};
  struct stat b = {};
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
  // Made new, or there by now: a link planted at the name is never followed to make a file.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd_ < 0 && errno == EEXIST) {
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0 && !S_ISLNK(st.st_mode))
      fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  }
  if (fd_ < 0) return false;
  kind_ = Kind::fd;
  return true;
}

bool Printer::startcommand() {
  int p[2];
  if (::pipe2(p, O_CLOEXEC) != 0) return false;
  const char* cmd = path_.c_str();
  const char* folder = folder_.empty() ? nullptr : folder_.c_str();
  const pid_t pid = forksession();
  if (pid < 0) {
    ::close(p[0]);
    ::close(p[1]);
    return false;
  }
  if (pid == 0) {
    // In a session of its own, all it starts is ended with it.
    ::dup2(p[0], 0);
    const int nul = ::open("/dev/null", O_WRONLY);
    if (nul >= 0) {
      // Whatever it says (lp's request id) would land on the screen.
      ::dup2(nul, 1);
      ::dup2(nul, 2);
    }
    // Its relative names are the output folder's, as a printer file's are, never the catalogue's.
    if (folder && ::chdir(folder) != 0) ::_exit(127);
    ::execl("/bin/sh", "sh", "-c", cmd, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(p[0]);
  ::fcntl(p[1], F_SETFL, ::fcntl(p[1], F_GETFL) | O_NONBLOCK);
  pipe_ = p[1];
  child_ = pid;
  left_ = false;
  unread_ = 0;
  return true;
}

bool Printer::push() {
  if (failed_) return false;
  if (buf_.empty()) return true;
  const std::string out = std::move(buf_);
  buf_.clear();
  if (kind_ == Kind::pending && !openfile()) return !(failed_ = true);
  // The command of a printout whose wait was left ends before the next one starts.
  if (finishing()) unsaid_ = endcommand(nullptr);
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

void Printer::killcommand() {
  // Its leader is reaped only after the whole session is ended, so that the number cannot be
  // anyone else's by then.
  ::kill(-child_, SIGKILL);
  ::kill(child_, SIGKILL);
  unlistsession(child_);
  int status = 0;
  while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  endstrays();
  if (pipe_ >= 0) ::close(pipe_);
  pipe_ = -1;
  child_ = -1;
  left_ = false;
}

int Printer::step() {
  siginfo_t info{};
  if (::waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
      info.si_pid == child_) {
    // What it left behind (a job sent to the background) goes with it.
    const bool good = info.si_code == CLD_EXITED && info.si_status == 0;
    killcommand();
    return good;
  }
  const long long now = nowms();
  if (pipe_ >= 0) {
    int unread = 0;
    if (::ioctl(pipe_, FIONREAD, &unread) != 0) unread = 0;
    if (unread == 0) {
      // Every byte taken: the end of input, then its own, longer bound to finish.
      ::close(pipe_);
      pipe_ = -1;
      deadline_ = now + exitbound_;
    } else if (unread < unread_) {
      deadline_ = now + bound_;  // still reading: the printout goes on
    }
    unread_ = unread;
  }
  if (now < deadline_) return -1;
  killcommand();
  return 0;
}

bool Printer::endcommand(const std::function<bool()>& leave) {
  // A printout already lost is not waited for.
  if (failed_) {
    killcommand();
    return false;
  }
  int r;
  while ((r = step()) < 0) {
    // Only once the command has every byte may the wait be left.
    if (pipe_ < 0 && leave && leave()) {
      left_ = true;
      return true;
    }
    nap();
  }
  return r == 1;
}

int Printer::result() {
  if (unsaid_ >= 0) {
    const int r = unsaid_;
    unsaid_ = -1;
    return r;
  }
  return finishing() ? step() : -1;
}

bool Printer::flush(const std::function<bool()>& leave) {
  if (capturing_) return true;
  if (kind_ == Kind::none) {
    buf_.clear();
    return false;
  }
  bool good = push();
  if (child_ > 0 && !left_) {
    deadline_ = nowms() + bound_;
    good = endcommand(leave) && good;
  }
  // The next printout gets its own chance: a device may come back.
  failed_ = false;
  buf_.clear();
  return good;
}
