// libFuzzer target: the preference store opened on a damaged database file. The file is written
// under $TMPDIR (default /dev/shm when it exists, so the store's syncs cost nothing).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  static const std::string root = ts::FuzzTargets::ScratchRoot();
  const std::string problem =
      ts::FuzzTargets::Store({reinterpret_cast<const char*>(data), size}, root);
  if (!problem.empty()) {
    std::fprintf(stderr, "fuzz-store: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
