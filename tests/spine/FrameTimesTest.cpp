// Percentiles of a run's frame times, as the report gives them.
#include <gtest/gtest.h>

#include "app/FrameTimes.h"

namespace ts::test {
namespace {

TEST(FrameTimes, NearestRankPercentiles) {
  struct {
    std::vector<double> samples;
    double percent, expected;
  } cases[] = {
      {{}, 50, 0},
      {{7}, 50, 7},
      {{7}, 99, 7},
      {{4, 1, 3, 2}, 50, 2},   // unsorted input; the lower middle of an even count
      {{4, 1, 3, 2}, 51, 3},
      {{4, 1, 3, 2}, 100, 4},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(FrameTimes::Percentile(c.samples, c.percent), c.expected)
        << c.samples.size() << " samples, p" << c.percent;
}

TEST(FrameTimes, OneHitchShowsInTheTailNotTheMedian) {
  FrameTimes times;
  EXPECT_FALSE(times.Summarize());
  for (int i = 0; i < 199; ++i) times.Add(16.0 + (i % 2));  // 16 and 17 ms
  times.Add(250.0);
  const auto s = times.Summarize();
  ASSERT_TRUE(s);
  EXPECT_DOUBLE_EQ(s->p50, 16.0);
  EXPECT_DOUBLE_EQ(s->p95, 17.0);
  EXPECT_DOUBLE_EQ(s->p99, 17.0);  // one frame in 200 is past the 99th percentile
  EXPECT_DOUBLE_EQ(s->max, 250.0);
}

}  // namespace
}  // namespace ts::test
