// The readers' reports: the debug sink, the reading context, shared line and number helpers.
#include "pricing/diag.h"

#include <cstdarg>

#include "pricing/lines.h"
#include "screen/console.h"
#include "screen/strprintf.h"

void DebugSink::report(const Diag& d) {
  if (d.msg1.empty() && d.msg2.empty()) return;
  con_->dispmsg(d.msg1.c_str(), d.msg2.empty() ? nullptr : d.msg2.c_str());
}

void ReadCtx::problem(const std::string& what, const std::string& msg1, const std::string& msg2) {
  if (sink) sink->report(Diag{file, line, what, msg1, msg2});
}

void ReadCtx::show(const char* line1, const char* line2) {
  if (con) con->dispmsg(line1, line2);
}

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

int32_t num32(ReadCtx& ctx, const char* s, const char* what) {
  bool huge = false;
  long long v = readnum(s, &huge);
  int32_t r = clamp32(v);
  if (huge || r != v) report(ctx, "%s does not fit in 32 bits: read as %d", what, static_cast<int>(r));
  return r;
}

int16_t num16(ReadCtx& ctx, const char* s, const char* what) {
  bool huge = false;
  long long v = readnum(s, &huge);
  int16_t r = clamp16(v);
  if (huge || r != v) report(ctx, "%s does not fit in 16 bits: read as %d", what, r);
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
  if (pos > 0 && ctx_.sink && ctx_.sink->wantsplace()) {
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
  if (nul) report(ctx_, "line holds a NUL byte: what follows it is not read");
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
