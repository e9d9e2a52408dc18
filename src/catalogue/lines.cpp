// The readers' shared line and number helpers: reports, numbers read only in part, cut texts,
// and the line reader that keeps track of where each line starts.
#include "catalogue/lines.h"

#include <cstdarg>

#include "platform/strprintf.h"

namespace vqread {

void report(ReadCtx& ctx, const char* fmt, ...) {
  if (!ctx.sink) return;
  va_list ap;
  va_start(ap, fmt);
  std::string s = vstrprintf(fmt, ap);
  va_end(ap);
  ctx.problem(s);
}

void reportmsg(ReadCtx& ctx, const std::string& msg1, const std::string& msg2, const char* fmt, ...) {
  if (!ctx.sink) return;
  va_list ap;
  va_start(ap, fmt);
  std::string s = vstrprintf(fmt, ap);
  va_end(ap);
  ctx.problem(s, msg1, msg2);
}

void numfield(ReadCtx& ctx, const char* s, long long v, const char* what, const char* okafter) {
  if (!ctx.sink) return;
  size_t end = 0;
  while (s[end] && s[end] != ';' && s[end] != '\n' && s[end] != '\r') ++end;
  const char* p = s;
  while (p < s + end && isspc(*p)) ++p;
  if (p == s + end) return;  // a blank field is 0 and plainly meant as such
  const char* q = p;
  if (*q == '-' || *q == '+') ++q;
  const char* digits = q;
  while (q < s + end && *q >= '0' && *q <= '9') ++q;
  bool good = q > digits;
  for (; good && q < s + end; ++q)
    if (!isspc(*q) && !std::strchr(okafter, *q)) good = false;
  if (good) return;
  size_t len = end;
  while (len > 0 && isspc(s[len - 1])) --len;
  report(ctx, "%s \"%.*s\" is read as %lld", what, static_cast<int>(s + len - p), p, v);
}

int32_t num32(ReadCtx& ctx, const char* s, const char* what, const char* okafter) {
  bool huge = false;
  long long v = readnum(s, &huge);
  int32_t r = clamp32(v);
  if (huge || r != v) report(ctx, "%s does not fit in 32 bits: read as %d", what, static_cast<int>(r));
  else numfield(ctx, s, r, what, okafter);
  return r;
}

int16_t num16(ReadCtx& ctx, const char* s, const char* what, const char* okafter) {
  bool huge = false;
  long long v = readnum(s, &huge);
  int16_t r = clamp16(v);
  if (huge || r != v) report(ctx, "%s does not fit in 16 bits: read as %d", what, r);
  else numfield(ctx, s, r, what, okafter);
  return r;
}

size_t cutlen(ReadCtx& ctx, const char* s, size_t len, size_t max, const char* what) {
  if (len <= max) return len;
  report(ctx, "%s longer than %zu characters: cut to \"%.*s\"", what, max, static_cast<int>(max), s);
  return max;
}

std::string cutto(ReadCtx& ctx, const char* s, size_t len, size_t max, const char* what) {
  return std::string(s, cutlen(ctx, s, len, max, what));
}

namespace {
// Reads one piece into a cleared buffer; tells whether it ended its line and whether a NUL
// byte stood inside it. False at the end of the text (a "*eof" line included).
bool piece(TextFile& f, char* buf, int n, bool* ended, bool* nul) {
  std::memset(buf, 0, static_cast<size_t>(n));
  char* got = f.fgetl(buf, n);
  size_t k = std::strlen(buf);
  *nul = false;
  *ended = k > 0 && buf[k - 1] == '\n';
  if (!*ended) {
    // Past the first NUL the buffer stays cleared unless the piece went on.
    int last = -1;
    for (int j = n - 1; j > static_cast<int>(k); --j)
      if (buf[j]) {
        last = j;
        break;
      }
    if (last >= 0) {
      *nul = true;
      *ended = buf[last] == '\n';
    }
  }
  return got != nullptr;
}
}  // namespace

void LineReader::start(long pos) {
  lineno_ = 0;
  midline_ = false;
  toldlong_ = false;
  const int known = pos > 0 && ctx_.sink && ctx_.sink->wantsplace() ? ctx_.sink->linesbefore(ctx_.file, pos) : -1;
  if (known >= 0) {
    lineno_ = known;
  } else if (pos > 0 && ctx_.sink && ctx_.sink->wantsplace()) {
    char buf[128];
    bool ended, nul;
    f_.seek(0);
    while (f_.tell() < pos) {
      long before = f_.tell();
      // A "*eof" line (or a Ctrl-Z) ends the text for later reads; blocks stand after one,
      // so it is passed over like any other line.
      if (!piece(f_, buf, sizeof buf, &ended, &nul)) f_.seek(f_.tell());
      if (f_.tell() == before) break;
      if (ended) ++lineno_;
    }
  }
  f_.seek(pos);
}

bool LineReader::next(char* buf, int n, long* pos) {
  long p = f_.tell();
  if (pos) *pos = p;
  bool ended, nul;
  if (!piece(f_, buf, n, &ended, &nul)) return false;
  ctx_.line = lineno_ + 1;
  if (midline_ && !toldlong_ && std::strcmp(buf, "\n") != 0) {
    report(ctx_, "line longer than %d characters: the rest is read as a line of its own", n - 1);
    toldlong_ = true;
  }
  // EF BB BF as unscrambled: the first byte of the mark makes the line a scrambled one.
  const bool bom = p == 0 && static_cast<unsigned char>(buf[0]) == (0xEF ^ scramblekey) &&
                   static_cast<unsigned char>(buf[1]) == (0xBB ^ (scramblekey - 1)) &&
                   static_cast<unsigned char>(buf[2]) == (0xBF ^ (scramblekey - 2));
  if (bom)
    report(ctx_, "the file begins with a UTF-8 byte-order mark: its first line is read as a scrambled line (save the file without one)");
  else if (nul)
    report(ctx_, "line holds a NUL byte: what follows it is not read");
  if (ended) {
    ++lineno_;
    midline_ = false;
    toldlong_ = false;
  } else {
    midline_ = true;
  }
  return true;
}

}  // namespace vqread
