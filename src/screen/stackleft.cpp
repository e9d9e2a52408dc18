// The free stack, for the memory report.
#include "screen/stackleft.h"

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <cstdint>

long stackleft() {
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  pthread_attr_t at;
  if (pthread_getattr_np(pthread_self(), &at) == 0) {
    void* addr = nullptr;
    size_t size = 0;
    int rc = pthread_attr_getstack(&at, &addr, &size);
    pthread_attr_destroy(&at);
    const auto lo = reinterpret_cast<uintptr_t>(addr);
    // With the low end at 0x1000 and this frame at 0x5000, 0x4000 bytes are free; a frame outside
    // the bounds falls through.
    if (rc == 0 && here > lo && here - lo <= size) return static_cast<long>(std::min<uintptr_t>(here - lo, INT_MAX));
  }
  // Without usable thread bounds the whole soft limit is the answer, with nothing taken off for
  // stack already in use.
  rlimit rl{};
  if (getrlimit(RLIMIT_STACK, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
    return static_cast<long>(std::min<rlim_t>(rl.rlim_cur, INT_MAX));
  return INT_MAX;
}
