// Amounts on the customer's copy. A file of its own: the PDF module is built with it.

#include "documents/customercopy.h"

std::string copymoney(int64_t cents) {
  const bool neg = cents < 0;
  // Negated as unsigned: the smallest value has no positive twin.
  uint64_t v = neg ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  char buf[40];
  size_t at = sizeof buf;
  buf[--at] = static_cast<char>('0' + v % 10);
  buf[--at] = static_cast<char>('0' + v / 10 % 10);
  buf[--at] = '.';
  v /= 100;
  for (int digits = 0; digits == 0 || v > 0; ++digits, v /= 10) {
    if (digits > 0 && digits % 3 == 0) buf[--at] = ',';
    buf[--at] = static_cast<char>('0' + v % 10);
  }
  if (neg) buf[--at] = '-';
  return std::string(buf + at, sizeof buf - at);
}
