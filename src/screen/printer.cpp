// The printer stream.
#include "screen/printer.h"

#include <cstdarg>

#include "screen/strprintf.h"
#include "screen/textfile.h"

// Closing first also ends a capture and clears the failure mark, so a failed open leaves no
// printer at all.
bool Printer::open(const std::string& name) {
  close();
  fp_ = dosopen(name, "a+");
  return fp_ != nullptr;
}

void Printer::close() {
  if (fp_) std::fclose(fp_);
  fp_ = nullptr;
  capturing_ = false;
  failed_ = false;
}

void Printer::write(const std::string& s) {
  if (capturing_) out_ += s;
  if (fp_ && std::fwrite(s.data(), 1, s.size(), fp_) != s.size()) failed_ = true;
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
  if (capturing_) return true;
  if (!fp_) return false;
  // The flush comes first in the chain, so buffered bytes are sent even after a short write, whose
  // mark then still makes the result false.
  const bool good = std::fflush(fp_) == 0 && !failed_ && !std::ferror(fp_);
  // The next printout gets its own chance: a device may come back.
  std::clearerr(fp_);
  failed_ = false;
  return good;
}
