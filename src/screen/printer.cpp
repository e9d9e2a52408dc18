// The printer stream.
#include "screen/printer.h"

#include <cstdarg>

#include "screen/strprintf.h"
#include "screen/textfile.h"

bool Printer::open(const std::string& name) {
  close();
  fp_ = dosopen(name, "a+");
  return fp_ != nullptr;
}

void Printer::close() {
  if (fp_) std::fclose(fp_);
  fp_ = nullptr;
  capturing_ = false;
}

void Printer::write(const std::string& s) {
  if (capturing_) out_ += s;
  if (fp_) std::fwrite(s.data(), 1, s.size(), fp_);
}

void Printer::printf(const char* fmt, ...) {
  if (!isopen()) return;
  va_list ap;
  va_start(ap, fmt);
  const std::string s = vstrprintf(fmt, ap);
  va_end(ap);
  write(s);
}

bool Printer::flush() {
  if (!fp_) return capturing_;
  const bool ok = std::fflush(fp_) == 0 && !std::ferror(fp_);
  std::clearerr(fp_);  // the next printout gets its own verdict
  return ok;
}
