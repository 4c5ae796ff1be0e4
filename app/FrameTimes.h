#pragma once
// Frame durations of a windowed run, summed up as percentiles for the report.
#include <optional>
#include <vector>

namespace ts {

class FrameTimes {
 public:
  struct Summary {
    double p50 = 0, p95 = 0, p99 = 0, max = 0;  // milliseconds
  };

  void Add(double ms) { samples_.push_back(ms); }
  size_t Count() const { return samples_.size(); }
  // Nearest-rank percentiles of the samples; none without samples.
  std::optional<Summary> Summarize() const;
  // The nearest-rank `percent` percentile (0 < percent <= 100) of `samples`; 0 for none.
  static double Percentile(std::vector<double> samples, double percent);

 private:
  std::vector<double> samples_;
};

}  // namespace ts
