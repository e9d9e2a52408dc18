#include "files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/cp437.h"
#include "platform/textfile.h"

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

void checkfile(const std::string& raw, CheckSink& sink, std::set<std::string>& done, bool makefile, bool fields) {
  const std::string o = opened(raw);
  if (!done.insert(o).second) return;
  if (const auto twins = casetwins(o); !twins.empty()) {
    std::string list;
    for (const std::string& t : twins) list += (list.empty() ? "" : ", ") + t;
    sink.add(raw, 0, "names differ only in case from this file's: " + list + " (one file on the system the catalogue was written for); " + o + " is read");
  }
  checkbytes(raw, readbytes(raw), sink, makefile, fields || makefile);
}

std::string readbytes(const std::string& name, size_t limit) {
  std::string s;
  FILE* fp = dosopen(name, "rb");
  if (!fp) return s;
  char buf[4096];
  size_t n;
  while (s.size() < limit && (n = std::fread(buf, 1, std::min(sizeof buf, limit - s.size()), fp)) > 0) s.append(buf, n);
  std::fclose(fp);
  return s;
}

namespace {

// A valid UTF-8 sequence of two to four bytes at s[at]: its length and character; 0 when none.
size_t utf8at(const std::string& s, size_t at, char32_t& c) {
  const unsigned char b = static_cast<unsigned char>(s[at]);
  const size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3
                                            : b >= 0xF0 && b <= 0xF4   ? 4
                                                                       : 0;
  if (n == 0 || at + n > s.size()) return 0;
  c = b & (n == 2 ? 0x1F : n == 3 ? 0x0F
                                  : 0x07);
  for (size_t k = 1; k < n; ++k) {
    const unsigned char x = static_cast<unsigned char>(s[at + k]);
    if ((x & 0xC0) != 0x80) return 0;
    c = c << 6 | (x & 0x3F);
  }
  // Overlong forms and surrogates are no text an editor saves.
  if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

std::string utf8report(const std::string& s, size_t at, size_t n, char32_t c) {
  char b[32];
  std::string bytes;
  for (size_t k = 0; k < n; ++k) {
    std::snprintf(b, sizeof b, k ? " %02X" : "%02X", static_cast<unsigned char>(s[at + k]));
    bytes += b;
  }
  std::snprintf(b, sizeof b, "U+%04X", static_cast<unsigned>(c));
  // A byte from 0x80 to 0x9F would show as its value in the report: the code alone names it.
  const std::string ch = s.substr(at, n);
  const bool quotable = std::none_of(ch.begin(), ch.end(), [](char x) {
    return static_cast<unsigned char>(x) >= 0x80 && static_cast<unsigned char>(x) <= 0x9F;
  });
  std::string what = "bytes " + bytes + " are " + (quotable ? "'" + ch + "' (" + b + ")" : std::string(b)) +
                     " saved as UTF-8: the program shows " + std::to_string(n) + " characters for it";
  // Only the upper half: a glyph of a control byte (a smiley for 0x01) is no letter to type.
  const int byte = unicodecp437(c);
  if (byte < 0x80) return what + ", and code page 437 has no such character";
  std::snprintf(b, sizeof b, "0x%02X", static_cast<unsigned>(byte));
  return what + " (write it as the code page 437 byte " + b + ")";
}

// The character a byte from 0x80 up is on the screen, as UTF-8.
std::string utf8of(char32_t u) {
  if (u < 0x80) return std::string(1, static_cast<char>(u));
  if (u < 0x800) return {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))};
  return {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)), static_cast<char>(0x80 | (u & 0x3F))};
}

// A character for a report: quoted, or by a name when its UTF-8 bytes would reach a terminal
// as controls (they are shown as byte values there).
std::string said(char32_t u) {
  const std::string ch = utf8of(u);
  if (std::none_of(ch.begin(), ch.end(), [](char x) { return static_cast<unsigned char>(x) >= 0x80 && static_cast<unsigned char>(x) <= 0x9F; }))
    return "'" + ch + "'";
  static const char* const greek[] = {"alpha", "sharp s", "capital gamma", "pi", "capital sigma", "sigma", "mu", "tau",
                                      "capital phi", "capital theta", "capital omega", "delta", "infinity", "phi",
                                      "epsilon", "intersection"};
  if (u >= 0x2500 && u <= 0x259F) return "a box-drawing character";
  // Latin-1's capitals, whose second UTF-8 byte is one of those.
  static const char* const capital[] = {"A grave", "A acute", "A circumflex", "A tilde", "A diaeresis", "A ring",
                                        "AE", "C cedilla", "E grave", "E acute", "E circumflex", "E diaeresis",
                                        "I grave", "I acute", "I circumflex", "I diaeresis", "Eth", "N tilde",
                                        "O grave", "O acute", "O circumflex", "O tilde", "O diaeresis", "",
                                        "O stroke", "U grave", "U acute", "U circumflex", "U diaeresis", "Y acute",
                                        "Thorn", "sharp s"};
  if (u >= 0xC0 && u <= 0xDF && u != 0xD7) return std::string(u == 0xDF ? "the " : "the capital ") + capital[u - 0xC0];
  for (int b = 0xE0; b <= 0xEF; ++b)
    if (cp437unicode(static_cast<uint8_t>(b)) == u) return std::string("the Greek ") + greek[b - 0xE0];
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(u));
  return code;
}

// "byte 0xC9, which the program shows as a box-drawing character"; and, when the byte is a letter
// of Latin-1 (a file saved by an editor of today), the letter likely meant and its byte.
std::string bytesaid(unsigned char b) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(b));
  std::string w = std::string("byte ") + hex + ", which the program shows as " + said(cp437unicode(b));
  if (b >= 0xC0 && b != 0xD7 && b != 0xF7) {
    w += ", and which is " + said(b) + " in Latin-1";
    const int cp = unicodecp437(b);
    if (cp >= 0x80) {
      std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(cp));
      w += std::string(" (code page 437 writes ") + said(b) + " as byte " + hex + ")";
    } else {
      w += " (code page 437 has no " + said(b) + ")";
    }
  }
  return w;
}

bool asciiletter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A line from byte 0x80 on that was not written scrambled: unscrambled as the program does it
// (every byte but the line end), it is control bytes or mostly bytes of 0x80 and above, where
// a scrambled line of text comes back as text. The report, or "" when it reads as text.
std::string notscrambled(const std::string& s, size_t at, size_t end) {
  size_t len = end - at;
  if (end < s.size() && len > 0 && s[end - 1] == '\r') --len;  // CR LF reads as LF first
  const size_t xored = end < s.size() ? len : len - 1;         // no line end: the last byte stays
  size_t control = 0, high = 0;
  for (size_t k = 0; k < len; ++k) {
    unsigned char c = static_cast<unsigned char>(s[at + k]);
    if (k < xored) c ^= static_cast<unsigned char>((scramblekey - k) & 0xFF);
    if ((c < 0x20 && c != '\t') || c == 0x7F) ++control;
    else if (c >= 0x80) ++high;
  }
  if (control == 0 && 2 * high <= len) return "";
  return "the line begins with " + bytesaid(static_cast<unsigned char>(s[at])) +
         "; so it is read as a scrambled line, but it was not written scrambled: unscrambled it is " +
         (control ? "control bytes" : "no printable text") +
         " and the program shows garbage for it (start the line with a blank or another plain character)";
}

}  // namespace

void checkbytes(const std::string& raw, const std::string& bytes, CheckSink& sink, bool makefile, bool fields) {
  int line = 1;
  size_t z = bytes.find('\x1a');
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    if (!makefile && bytes.compare(at, 4, "*eof") == 0) {
      int lost = 0;
      for (size_t l = end + 1; l < bytes.size();) {
        size_t e = std::min(bytes.find('\n', l), bytes.size());
        if (bytes[l] != '*' && bytes.find_first_not_of(" \t\r\x1a", l) < e) ++lost;
        l = e + 1;
      }
      if (lost > 0)
        sink.add(raw, line, "the \"*eof\" line ends the file's text: " + std::to_string(lost) + (lost == 1 ? " line after it is" : " lines after it are") + " not read");
      return;
    }
    // A line from byte 0x80 on is a scrambled one: its bytes are no text, unless they are
    // plainly a text line that begins with a character saved as UTF-8 (a scrambled line's
    // bytes are nearly all 0x80 and above).
    char32_t first = 0;
    if (size_t n = at < end ? utf8at(bytes, at, first) : 0; n > 0 && at + n <= end && first != 0xFEFF) {
      size_t plain = 0;
      for (size_t k = at + n; k < end; ++k) plain += static_cast<unsigned char>(bytes[k]) < 0x80;
      if (2 * plain > end - at - n)
        sink.add(raw, line, utf8report(bytes, at, n, first) + "; and a line that begins with a byte of 0x80 or above is read as a scrambled line");
    } else if (at < end && static_cast<unsigned char>(bytes[at]) >= 0x80) {
      // A byte-order mark is told by the readers, as the file's.
      if (at != 0 || bytes.compare(0, 3, "\xEF\xBB\xBF") != 0)
        if (std::string why = notscrambled(bytes, at, end); !why.empty()) sink.add(raw, line, why);
    } else if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      for (size_t k = at; k < end; ++k) {
        char32_t c = 0;
        if (static_cast<unsigned char>(bytes[k]) < 0x80) continue;
        if (size_t n = utf8at(bytes, k, c); n > 0 && k + n <= end) {
          sink.add(raw, line, utf8report(bytes, k, n, c));
          break;
        }
        // A Latin-1 letter inside a word: code page 437's byte there is a line or a Greek letter.
        const unsigned char b = static_cast<unsigned char>(bytes[k]);
        if (b >= 0xC0 && b != 0xD7 && b != 0xF7 && ((k > at && asciiletter(bytes[k - 1])) || (k + 1 < end && asciiletter(bytes[k + 1])))) {
          size_t w0 = k, w1 = k + 1;
          while (w0 > at && bytes[w0 - 1] != ' ' && bytes[w0 - 1] != ';') --w0;
          while (w1 < end && bytes[w1] != ' ' && bytes[w1] != ';' && bytes[w1] != '\r') ++w1;
          std::string word;
          for (size_t j = w0; j < w1; ++j) word += static_cast<unsigned char>(bytes[j]) < 0x80 ? std::string(1, bytes[j]) : utf8of(cp437unicode(static_cast<unsigned char>(bytes[j])));
          const bool quoted = std::none_of(word.begin(), word.end(), [](char x) { return static_cast<unsigned char>(x) >= 0x80 && static_cast<unsigned char>(x) <= 0x9F; });
          sink.add(raw, line, "a Latin-1 character: " + bytesaid(b) + (quoted ? " (the screen shows \"" + word + "\")" : "") + ": the file was saved as Latin-1 (write the letter as its code page 437 byte)");
          break;
        }
      }
      if (fields && bytes[at] != '*')
        for (size_t k = at; k + 1 < end; ++k)
          if (bytes[k] == ';' && bytes[k + 1] == '\t') {
            sink.add(raw, line, "a tab after ';': the field keeps it, so the printed quote carries a raw tab and its columns shift (write blanks)");
            break;
          }
    }
    if (z != std::string::npos && z < at) z = bytes.find('\x1a', at);
    if (z != std::string::npos && z < end) {
      // The text ends at the byte; reading starts again only after the next "*eof" line.
      int lost = 0;
      size_t from = z + 1, stop = bytes.size();
      for (size_t l = from; l < bytes.size();) {
        size_t e = bytes.find('\n', l);
        if (e == std::string::npos) e = bytes.size();
        if (l != from && bytes.compare(l, 4, "*eof") == 0) {
          stop = l;
          break;
        }
        if (bytes.find_first_not_of(" \t\r\x1a", l) < e) ++lost;
        l = e + 1;
      }
      if (lost > 0) {
        sink.add(raw, line, "a Ctrl-Z byte (0x1A) ends the text here: " + std::to_string(lost) + (lost == 1 ? " line after it is" : " lines after it are") + " not read (remove the byte)");
      }
      // Skip to the next stretch that is read.
      int skipped = 0;
      for (size_t k = end; k < stop && k < bytes.size(); ++k)
        if (bytes[k] == '\n') ++skipped;
      line += skipped;
      at = stop;
      continue;
    }
    ++line;
    at = end + 1;
  }
}
