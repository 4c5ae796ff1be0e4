// libFuzzer target: a damaged file of the sound cache, as the sound bank reads it. The file is
// written under $TMPDIR (default /dev/shm when it exists).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  static const std::string root = ts::FuzzTargets::ScratchRoot();
  const std::string problem =
      ts::FuzzTargets::SoundCacheFile({reinterpret_cast<const char*>(data), size}, root);
  if (!problem.empty()) {
    std::fprintf(stderr, "fuzz-sound: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
