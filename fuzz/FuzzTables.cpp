// libFuzzer target: the content table readers.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

// Passes the input to the table checks and turns any reported problem into an abort, which
// libFuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const std::string problem =
      ts::FuzzTargets::Tables({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "fuzz-tables: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
