#pragma once
// Runs independent pieces of work on several threads at once and returns when all are done:
// for start-up work made of many pure parts (generated pictures and textures), so they take
// the time of the longest part instead of the sum.
//
//   std::vector<Image> images(n);
//   Parallel::For(n, [&](size_t i) { images[i] = Paint(i); });   // each i exactly once
//
// The work must not touch shared state without its own locking and must not throw. At most
// kMaxThreads threads (the caller's among them), fewer on a machine with fewer cores; with one
// core the parts run in order on the calling thread.
#include <cstddef>
#include <functional>

namespace ts {

class Parallel {
 public:
  static constexpr unsigned kMaxThreads = 8;
  static void For(size_t count, const std::function<void(size_t)>& work);
};

}  // namespace ts
