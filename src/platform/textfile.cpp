// DOS-style text reading (CR LF, Ctrl-Z, byte offsets) and DOS file-name resolution.
#include "platform/textfile.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

void scramble(char* s, size_t len) {
  unsigned key = scramblekey;
  for (size_t i = 0; i + 1 < len; ++i) {
    s[i] = static_cast<char>(static_cast<unsigned char>(s[i]) ^ (key & 0xFF));
    key = (key - 1) & 0xFF;
  }
}

namespace {

constexpr off_t inmemorymax = 16 << 20;

bool exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

// The entry of dir whose name equals want but for case, or "" when there is none. With
// several, the first in byte order, so the choice does not depend on the directory's order.
std::string caseless(const std::string& dir, const std::string& want) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return "";
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, want.c_str()) == 0 && (found.empty() || found > e->d_name))
      found = e->d_name;
  }
  ::closedir(d);
  return found;
}

// Every file read, by device and inode, with the name it was read by.
std::map<std::pair<dev_t, ino_t>, std::string>& filesread() {
  static std::map<std::pair<dev_t, ino_t>, std::string> files;
  return files;
}

std::string join(const std::string& dir, const std::string& part) {
  return dir.empty() || dir.back() == '/' ? dir + part : dir + "/" + part;
}

}  // namespace

std::string dosname(const std::string& name) {
  std::string n = name;
  while (!n.empty() && (n.back() == ' ' || n.back() == '\t' || n.back() == '\n' || n.back() == '\r'))
    n.pop_back();
  for (char& c : n)
    if (c == '\\') c = '/';
  if (n.empty() || exists(n)) return n;

  // One component at a time, taking a match that differs in case where the exact one is
  // missing. Past the first component that has no match the rest is kept as written, so a
  // file to be created still lands in the folder that was found.
  std::string out;
  size_t i = 0;
  if (n[0] == '/') {
    out = "/";
    i = 1;
  }
  bool found = true;
  while (i <= n.size()) {
    size_t j = n.find('/', i);
    if (j == std::string::npos) j = n.size();
    std::string part = n.substr(i, j - i);
    if (!part.empty()) {
      std::string cand = join(out, part);
      if (found && part != "." && part != ".." && !exists(cand)) {
        std::string m = caseless(out, part);
        if (m.empty())
          found = false;
        else
          cand = join(out, m);
      }
      out = cand;
    }
    i = j + 1;
  }
  return out.empty() ? n : out;
}

FILE* dosopen(const std::string& name, const char* mode) {
  std::string n = dosname(name);
  if (n.empty()) return nullptr;
  struct stat st;
  const bool exists = ::stat(n.c_str(), &st) == 0;
  // Folders open under Linux but read as nothing useful; DOS refused them.
  if (exists && S_ISDIR(st.st_mode)) return nullptr;
  // Data are read from files only: a device or pipe named as one (/dev/zero, /dev/stdin)
  // would never end, or would wait for ever. The printer may still be any device.
  if (mode[0] == 'r' && exists && !S_ISREG(st.st_mode)) return nullptr;
  return std::fopen(n.c_str(), mode);
}

bool isdatafile(dev_t dev, ino_t ino) {
  const auto& files = filesread();
  auto it = files.find({dev, ino});
  if (it == files.end()) return false;
  // An inode freed by a deleted file may come back as another one.
  struct stat st;
  return ::stat(dosname(it->second).c_str(), &st) == 0 && st.st_dev == dev && st.st_ino == ino;
}

TextFile::TextFile(TextFile&& o) noexcept { *this = std::move(o); }

TextFile& TextFile::operator=(TextFile&& o) noexcept {
  if (this != &o) {
    close();
    fp_ = std::exchange(o.fp_, nullptr);
    mem_ = std::exchange(o.mem_, false);
    data_ = std::move(o.data_);
    pos_ = o.pos_;
    ended_ = o.ended_;
  }
  return *this;
}

bool TextFile::open(const std::string& name) {
  close();
  fp_ = dosopen(name, "rb");
  pos_ = 0;
  ended_ = false;
  if (!fp_) return false;
  // Data files are small: read whole, a line costs no library call per byte. A larger file
  // (only the viewer would meet one) is read from the stream.
  struct stat st {};
  const bool known = ::fstat(fileno(fp_), &st) == 0;
  if (known) filesread()[{st.st_dev, st.st_ino}] = name;
  if (known && st.st_size <= inmemorymax) {
    std::string data(static_cast<size_t>(st.st_size), '\0');
    const size_t got = std::fread(data.data(), 1, data.size(), fp_);
    if (!std::ferror(fp_)) {
      data.resize(got);
      std::fclose(fp_);
      fp_ = nullptr;
      data_ = std::move(data);
      mem_ = true;
    } else {
      std::rewind(fp_);
    }
  }
  return true;
}

void TextFile::openmemory(std::string data) {
  close();
  data_ = std::move(data);
  mem_ = true;
  pos_ = 0;
  ended_ = false;
}

void TextFile::close() {
  if (fp_) std::fclose(fp_);
  fp_ = nullptr;
  mem_ = false;
  data_.clear();
  pos_ = 0;
  ended_ = false;
}

int TextFile::getbyte() {
  if (ended_) return -1;
  int c;
  if (mem_) {
    if (pos_ >= static_cast<long>(data_.size())) return -1;
    c = static_cast<unsigned char>(data_[pos_]);
  } else {
    if (!fp_) return -1;
    c = std::getc(fp_);
    if (c == EOF) return -1;
  }
  ++pos_;
  if (c == 0x1A) {  // Ctrl-Z: DOS text mode's end of file
    ended_ = true;
    return -1;
  }
  return c;
}

int TextFile::peekbyte() {
  if (ended_) return -1;
  if (mem_) return pos_ < static_cast<long>(data_.size()) ? static_cast<unsigned char>(data_[pos_]) : -1;
  if (!fp_) return -1;
  int c = std::getc(fp_);
  if (c == EOF) return -1;
  std::ungetc(c, fp_);
  return c;
}

char* TextFile::fgetl(char* str, int n) {
  if (!str || n < 2 || !isopen()) return nullptr;
  int len = 0;
  if (mem_ && !ended_) {
    // The same rules as the byte loop below, a line at a time: every data file is read so.
    const char* d = data_.data();
    const long size = static_cast<long>(data_.size());
    const long limit = std::min(size, pos_ + (n - 1));
    const char* from = d + pos_;
    const void* nl = std::memchr(from, '\n', static_cast<size_t>(limit - pos_));
    long end = nl ? static_cast<const char*>(nl) - d + 1 : limit;
    if (const void* z = std::memchr(from, 0x1A, static_cast<size_t>(end - pos_))) {
      end = static_cast<const char*>(z) - d;
      ended_ = true;
    }
    len = static_cast<int>(end - pos_);
    std::memcpy(str, from, static_cast<size_t>(len));
    pos_ = ended_ ? end + 1 : end;
    if (!ended_ && len > 0) {
      if (str[len - 1] == '\n' && len > 1 && str[len - 2] == '\r') {
        str[--len - 1] = '\n';
      } else if (str[len - 1] == '\r' && pos_ < size && d[pos_] == '\n') {
        str[len - 1] = '\n';  // a CR LF split by the end of the buffer reads as its LF
        ++pos_;
      }
    }
  }
  while (!mem_ && len < n - 1) {
    int c = getbyte();
    if (c < 0) break;
    if (c == '\r' && peekbyte() == '\n') {
      getbyte();
      c = '\n';
    }
    str[len++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  str[len] = '\0';
  if (len == 0) return nullptr;
  if (static_cast<unsigned char>(str[0]) >= 0x80) scramble(str, static_cast<size_t>(len));
  if (str[0] == '*' && str[1] == 'e' && str[2] == 'o' && str[3] == 'f') {
    ended_ = true;  // the text ends here for every later read too, until a seek
    return nullptr;
  }
  return str;
}

long TextFile::tell() const { return pos_; }

bool TextFile::seek(long pos) {
  if (pos < 0) pos = 0;
  ended_ = false;
  if (mem_) {
    pos_ = pos > static_cast<long>(data_.size()) ? static_cast<long>(data_.size()) : pos;
    return true;
  }
  if (!fp_ || std::fseek(fp_, pos, SEEK_SET) != 0) return false;
  pos_ = pos;
  return true;
}
