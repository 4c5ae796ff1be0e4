// libFuzzer target: a font file as the UI loads it.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const std::string problem =
      ts::FuzzTargets::FontFile({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "fuzz-font: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
