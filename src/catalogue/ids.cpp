// Ids in their normal form, their keys, and the lookup over the entries.
#include "catalogue/ids.h"

#include <cstring>

#include "catalogue/lines.h"
#include "catalogue/pricewarn.h"

namespace vqread {

uint64_t idkey(const char* id) {
  uint64_t k = 0;
  for (int i = 0; i < 7; ++i) k |= uint64_t{static_cast<unsigned char>(id[i])} << (8 * i);
  return k;
}

namespace {

// key with character k of the id set to c.
uint64_t withchar(uint64_t key, size_t k, char c) {
  return (key & ~(uint64_t{0xFF} << (8 * k))) | uint64_t{static_cast<unsigned char>(c)} << (8 * k);
}

}  // namespace

// bldid, also giving the id's key. The key is made in a register as the characters are copied,
// not read back from out: a wide read of bytes just stored one by one waits for the stores.
uint64_t normid(const char* in, char* out) {
  std::memset(out, ' ', 7);
  out[7] = '\0';
  uint64_t key = blankkey;
  while (*in == ' ') ++in;
  for (int k = 0; k < 7 && *in; ++k) {
    if (*in == ' ' && k > 0) break;
    key = withchar(key, static_cast<size_t>(k), *in);
    out[k] = *in++;
  }
  return key;
}

uint64_t setid(char* out, const char* s, size_t len, ReadCtx& ctx) {
  len = cutlen(ctx, s, len, 7, "id");
  std::memset(out, ' ', 7);
  std::memcpy(out, s, len);
  out[7] = '\0';
  uint64_t key = blankkey;
  for (size_t k = 0; k < len; ++k) key = withchar(key, k, s[k]);
  return key;
}

}  // namespace vqread

using namespace vqread;

void bldid(const char* in, char* out) { normid(in, out); }

int findopt(const bigbuf& b, const char* id, int expected, ReadCtx* ctx) {
  size_t n = strnlen(id, 7);
  bool blank = true;
  for (size_t i = 0; i < n; ++i) blank = blank && id[i] == ' ';
  if (!blank) {
    int cnt = std::clamp<int>(b.optcnt, 0, maxopt);
    if (n == 7) {
      // No NUL in id's 7 characters, so this is the strncmp below, without a call per entry.
      for (int i = 0; i < cnt; ++i)
        if (std::memcmp(b.options[i].id, id, 7) == 0) return i;
    } else {
      for (int i = 0; i < cnt; ++i)
        if (std::strncmp(b.options[i].id, id, n) == 0) return i;
    }
  }
  if (!expected && ctx) tellmiss(*ctx, id, "");
  return -1;
}
