// The printer stream.
#include "screen/printer.h"

#include <cstdarg>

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
  va_list ap, again;
  va_start(ap, fmt);
  va_copy(again, ap);
  char buf[512];
  int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (n >= 0 && n < static_cast<int>(sizeof buf)) {
    write(std::string(buf, static_cast<size_t>(n)));
  } else if (n >= 0) {
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), fmt, again);
    big.resize(static_cast<size_t>(n));
    write(big);
  }
  va_end(again);
}

void Printer::flush() {
  if (fp_) std::fflush(fp_);
}
