#include "files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "screen/textfile.h"

std::string whynot(const std::string& name) {
  const std::string n = dosname(name);
  struct stat st;
  if (::stat(n.c_str(), &st) != 0) {
    if (errno == ELOOP) return "a loop of symbolic links";
    if (errno == ENOENT) {
      struct stat l;
      return ::lstat(n.c_str(), &l) == 0 ? "a symbolic link to nothing" : "";
    }
    return std::strerror(errno);
  }
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (S_ISFIFO(st.st_mode)) return "it is a FIFO (named pipe), not a file";
  if (S_ISSOCK(st.st_mode)) return "it is a socket, not a file";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a file";
  FILE* fp = std::fopen(n.c_str(), "rb");
  if (!fp) return std::strerror(errno);
  std::fclose(fp);
  return "";
}

namespace {

// The other entries of a file's folder whose names differ from its own only in case: on the
// system the catalogue was written for they were one file.
std::vector<std::string> casetwins(const std::string& opened) {
  std::vector<std::string> out;
  const size_t slash = opened.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : opened.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? opened : opened.substr(slash + 1);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d))
    if (base != e->d_name && ::strcasecmp(base.c_str(), e->d_name) == 0) out.push_back(e->d_name);
  ::closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

void checkfile(const std::string& raw, CheckSink& sink, std::set<std::string>& done) {
  const std::string o = opened(raw);
  if (!done.insert(o).second) return;
  const auto twins = casetwins(o);
  if (twins.empty()) return;
  std::string list;
  for (const std::string& t : twins) list += (list.empty() ? "" : ", ") + t;
  sink.add(raw, 0, "names differ only in case from this file's: " + list + " (one file on the system the catalogue was written for); " + o + " is read");
}

std::string readbytes(const std::string& name) {
  std::string s;
  FILE* fp = dosopen(name, "rb");
  if (!fp) return s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) s.append(buf, n);
  std::fclose(fp);
  return s;
}
