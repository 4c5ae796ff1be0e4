/*
 * Reduces a run's frame durations to nearest-rank percentiles and the maximum.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace ts {

double FrameTimes::Percentile(std::vector<double> samples, double percent) {
  if (samples.empty()) return 0;
  // The smallest sample that at least `percent` of the samples do not exceed.
  const double rank = std::ceil(percent / 100.0 * static_cast<double>(samples.size()));
  // Ranks count from 1: 95 percent of 10 samples is 9.5, rank 10, index 9.
  const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, double(samples.size()))) - 1;
  // Only this one position needs sorting; `samples` is a copy, so the caller's order stays.
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(index), samples.end());
  return samples[index];
}

std::optional<FrameTimes::Summary> FrameTimes::Summarize() const {
  if (samples_.empty()) return std::nullopt;
  Summary s;
  s.p50 = Percentile(samples_, 50);
  s.p95 = Percentile(samples_, 95);
  s.p99 = Percentile(samples_, 99);
  s.max = *std::max_element(samples_.begin(), samples_.end());
  return s;
}

}  // namespace ts
