// Line and number helpers shared by the data readers (internal to src/pricing).
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "catalogue/diag.h"
#include "platform/strprintf.h"
#include "platform/textfile.h"

namespace vqread {

inline constexpr int linesize = 100;  // price block lines hold at most 99 characters

// strchr(s, ';') and strlen a byte at a time. The lines are stored a byte at a time just before
// (read, then cut in place), and a wide read of bytes just stored waits for the stores.
template <class C>
inline C* semi(C* s) {
  for (; *s; ++s)
    if (*s == ';') return s;
  return nullptr;
}
inline size_t slen(const char* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// Drop the line end (and any CR left before it).
inline void chopend(char* s) {
  size_t n = std::strlen(s);
  while (n > 0 && (s[n - 1] == '\n' || s[n - 1] == '\r')) s[--n] = '\0';
}

inline bool isspc(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal number as the C library reads one: leading white space, a sign, digits; stops at
// the first other character; 0 when there are no digits. Saturates instead of wrapping.
inline long long readnum(const char* s, bool* huge = nullptr) {
  constexpr long long cap = 1LL << 62;
  while (isspc(*s)) ++s;
  bool neg = false;
  if (*s == '-' || *s == '+') neg = *s++ == '-';
  long long v = 0;
  bool over = false;
  for (; *s >= '0' && *s <= '9'; ++s) {
    if (v < cap / 10) v = v * 10 + (*s - '0');
    else over = true;
  }
  if (huge) *huge = over;
  return neg ? -v : v;
}

inline int32_t clamp32(long long v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN
                                                   : static_cast<int32_t>(v);
}
inline int16_t clamp16(long long v) {
  return v > INT16_MAX ? INT16_MAX : v < INT16_MIN ? INT16_MIN
                                                   : static_cast<int16_t>(v);
}

// The cause behind a line that lacks its ';': fields written apart with tabs.
inline const char* tabhint(const char* line) {
  return std::strchr(line, '\t') ? " (its fields are separated by tabs: write ';' after each field)" : "";
}

// A problem, formatted only when somebody listens.
void report(ReadCtx& ctx, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// A problem that has one of the program's own debug messages.
void reportmsg(ReadCtx& ctx, const std::string& msg1, const std::string& msg2, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));

// A number field into 32 bits, saying so when it does not fit, and when the field (up to ';' or
// the line end) holds more than the number or does not begin with one: what is read is told.
// okafter: characters that may follow the number (the "*" of an estimate).
int32_t num32(ReadCtx& ctx, const char* s, const char* what, const char* okafter = "");
int16_t num16(ReadCtx& ctx, const char* s, const char* what, const char* okafter = "");
// Only the second of those reports, for a number already read as v.
void numfield(ReadCtx& ctx, const char* s, long long v, const char* what, const char* okafter = "");

// At most n characters of s.
inline std::string cut(std::string_view s, size_t n) { return std::string(s.substr(0, std::min(s.size(), n))); }
// s without the line end fgetl leaves on it.
inline std::string_view noeol(std::string_view s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Copy at most max characters of [s, s + len) into out (room max + 1); reports a cut.
std::string cutto(ReadCtx& ctx, const char* s, size_t len, size_t max, const char* what);
// The length cutto keeps, reporting a cut as cutto does.
size_t cutlen(ReadCtx& ctx, const char* s, size_t len, size_t max, const char* what);

// Reads pieces of lines with fgetl and keeps ctx.line on the line of the file they come from.
class LineReader {
 public:
  LineReader(TextFile& f, ReadCtx& ctx) : f_(f), ctx_(ctx) {}
  // Positions the file at pos, first counting the lines before it when places are wanted.
  void start(long pos);
  // The next piece (at most n - 1 bytes) and where it begins; false at the end.
  bool next(char* buf, int n, long* pos);

 private:
  TextFile& f_;
  ReadCtx& ctx_;
  int lineno_ = 0;        // lines completed
  bool midline_ = false;  // the last piece did not end its line
  bool toldlong_ = false;
};

}  // namespace vqread
