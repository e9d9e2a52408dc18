// A PDF module as a build of another version would be: another ABI number, or (VQ_NOABI) none,
// as before the number was kept. The program must refuse it without calling its entry.
#include "pdf/copypdf.h"

#ifndef VQ_NOABI
__attribute__((visibility("default"))) int vq_copypdfabi() { return copypdfabi + 1; }
#endif

__attribute__((visibility("default"))) void vq_copypdf(const CustomerCopy*, int, std::string* pdf, std::string* why) {
  *pdf = "%PDF- from a module of another version";
  *why = "";
}
