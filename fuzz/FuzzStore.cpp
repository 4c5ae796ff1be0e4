// libFuzzer target: the preference store opened on a damaged database file. The file is written
// under $TMPDIR (default /dev/shm when it exists, so the store's syncs cost nothing).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTargets.h"

namespace {
std::string ScratchRoot() {
  if (const char* t = std::getenv("TMPDIR"); t && *t) return t;
  return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  static const std::string root = ScratchRoot();
  const std::string problem =
      ts::FuzzTargets::Store({reinterpret_cast<const char*>(data), size}, root);
  if (!problem.empty()) {
    std::fprintf(stderr, "fuzz-store: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
