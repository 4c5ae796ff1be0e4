/*
 * Spreads indices over threads that each pull the next one from a shared atomic counter, so uneven
 * pieces balance out.
 */
#include "platform/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace ts {

void Parallel::For(size_t count, const std::function<void(size_t)>& work) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t threads = std::min<size_t>(count, std::min(cores, kMaxThreads));
  if (threads <= 1) {
    for (size_t i = 0; i < count; ++i) work(i);
    return;
  }
  std::atomic<size_t> next{0};
  auto run = [&] {
    for (size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(run);
  run();
  // Helpers use `next` and `work` by reference, so they must end before this call returns.
  for (std::thread& h : helpers) h.join();
}

}  // namespace ts
