// A thousand kill -9 trials of a store writer, most of them in the first milliseconds of its
// writes: no trial may leave a mixed or lost value, or a store that does not open cleanly.
#include <gtest/gtest.h>

#include "tests/support/StoreKillTrials.h"

namespace ts::test {
namespace {

TEST(StoreKillSoak, AThousandKilledWritersLoseAndMixNothing) {
  KillWriterTrials(1000, 4000);
}

}  // namespace
}  // namespace ts::test
