// Data bytes made harmless for a terminal.
#include "shown.h"

std::string shown(std::string_view text, bool lines) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would all count as below 0x20.
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u < 0x20 && !(lines && c == '\n')) || (u >= 0x7F && u <= 0x9F)) {
      char b[8];
      std::snprintf(b, sizeof b, "<0x%02X>", u);
      out += b;
    } else {
      out += c;
    }
  }
  return out;
}

void putline(FILE* out, std::string_view text) {
  // A newline inside text becomes <0x0A> here, so a report stays on one line.
  const std::string s = shown(text);
  std::fwrite(s.data(), 1, s.size(), out);
  std::fputc('\n', out);
}
