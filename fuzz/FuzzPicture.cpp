// libFuzzer target: a PNG file as a picture is read.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const std::string problem =
      ts::FuzzTargets::PictureFile({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "fuzz-picture: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
