// The fuzz targets' invariant check: a broken one aborts, which libFuzzer reports with the input.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void require(bool ok, const char* what = "invariant") {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}
