// libFuzzer target: a damaged file of the sound cache, as the sound bank reads it. The file is
// written under $TMPDIR (default /dev/shm when it exists).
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
      ts::FuzzTargets::SoundCacheFile({reinterpret_cast<const char*>(data), size}, root);
  if (!problem.empty()) {
    std::fprintf(stderr, "fuzz-sound: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
