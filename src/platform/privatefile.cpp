// Owner-only files written whole or not at all.
#include "platform/privatefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Writes files so that the final name appears only once the data are complete, and does small
// bounded reads and folder listings. Each writer has writescratch fill a temporary file in the
// destination folder, then names it in one step: rename where an old file may be replaced, link
// where it must survive. Sharing the folder matters, since neither call works across file systems.
// Functions returning a string give "" for success, else a message built from errno, so it must be
// built before another call changes errno.
std::string why(const std::string& what) { return what + ": " + std::strerror(errno); }

bool writeall(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as failure, or the loop could spin without progress.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string joined(const std::string& dir, const std::string& name) {
  return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

// data in a scratch file of dir (made when missing unless existing says it must be there), of
// mode (owner-only unless told): "" and its name in tmp, or why not. mkstemp makes a new file
// and follows no link.
std::string writescratch(const std::string& dir, const std::string& data, std::string& tmp, mode_t mode = 0600,
                         bool existing = false) {
  if (!existing && ::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return why(dir);
  struct stat st {};
  // EEXIST above also comes when a plain file holds the name, so the type is still checked.
  if (::stat(dir.c_str(), &st) != 0) return why(dir);
  if (!S_ISDIR(st.st_mode)) return dir + ": not a folder";

  // The leading dot keeps scratch files out of listfolder's results.
  tmp = joined(dir, ".new-XXXXXX");
  const int fd = ::mkstemp(tmp.data());  // mode 0600
  if (fd < 0) return why(dir);
  std::string bad;
  if (mode != 0600 && ::fchmod(fd, mode) != 0) bad = why(dir);
  // Synced before the caller names it, so the final name does not get ahead of its data.
  if (bad.empty() && (!writeall(fd, data) || ::fsync(fd) != 0)) bad = why(dir);
  // Closing can report a late write error; an earlier reason is kept.
  if (::close(fd) != 0 && bad.empty()) bad = why(dir);
  if (!bad.empty()) ::unlink(tmp.c_str());
  return bad;
}

}  // namespace

std::string replacefile(const std::string& dir, const std::string& name, const std::string& data,
                        std::string& path) {
  std::string tmp;
  if (std::string bad = writescratch(dir, data, tmp); !bad.empty()) return bad;
  path = joined(dir, name);
  if (::rename(tmp.c_str(), path.c_str()) == 0) return "";
  const std::string bad = why(path);
  ::unlink(tmp.c_str());
  path.clear();
  return bad;
}

std::string rewritefile(const std::string& path, const std::string& data, mode_t mode) {
  const size_t slash = path.rfind('/');
  // "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/", where substr would give an
  // empty name.
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/"
                                                                        : path.substr(0, slash);
  std::string tmp;
  if (std::string bad = writescratch(dir, data, tmp, mode, true); !bad.empty()) return bad;
  if (::rename(tmp.c_str(), path.c_str()) == 0) return "";
  const std::string bad = why(path);
  ::unlink(tmp.c_str());
  return bad;
}

std::string writenewfile(const std::string& dir, const std::string& name, const std::string& data,
                         std::string& path) {
  std::string tmp;
  std::string bad = writescratch(dir, data, tmp);
  if (!bad.empty()) return bad;
  // link() never replaces a file, so an earlier quote of the same minute and name survives.
  const size_t dot = name.rfind('.');
  // Only the last dot splits: "a.tar.gz" is retried as "a.tar-2.gz".
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
  for (int n = 1; n < 1000; ++n) {
    path = joined(dir, n == 1 ? name : stem + "-" + std::to_string(n) + ext);
    if (::link(tmp.c_str(), path.c_str()) == 0) {
      ::unlink(tmp.c_str());
      return "";
    }
    // Only a taken name is worth another number; other errors end the search.
    if (errno != EEXIST) {
      bad = why(path);
      break;
    }
  }
  ::unlink(tmp.c_str());
  path.clear();
  return bad.empty() ? dir + ": no free name for " + name : bad;
}

std::string listfolder(const std::string& dir, const std::string& suffix, std::vector<FolderEntry>& out) {
  out.clear();
  DIR* d = ::opendir(dir.c_str());
  if (!d) return errno == ENOENT ? "" : why(dir);
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    // The length test comes first, so the subtraction cannot wrap.
    if (name.empty() || name[0] == '.' || name.size() < suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    struct stat st {};
    // stat follows links, so a link to a plain file is listed; an entry that has vanished is
    // skipped.
    if (::stat(joined(dir, name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    out.push_back({name, st.st_mtime});
  }
  ::closedir(d);
  return "";
}

std::string readsmallfile(const std::string& path, size_t limit, std::string& out) {
  out.clear();
  // O_NONBLOCK keeps a FIFO without a writer from hanging the open; fstat then rejects it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return why(path);
  struct stat st {};
  std::string bad;
  if (::fstat(fd, &st) != 0) bad = why(path);
  else if (!S_ISREG(st.st_mode)) bad = path + ": not a plain file";
  else if (static_cast<unsigned long long>(st.st_size) > limit) bad = path + ": too large";
  char buf[4096];
  while (bad.empty()) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) bad = why(path);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
    // Checked again because the file may grow after fstat; out passes limit by at most one buffer.
    if (out.size() > limit) bad = path + ": too large";
  }
  ::close(fd);
  if (!bad.empty()) out.clear();
  return bad;
}
