/*
 * Runs the shared killed-writer trials on the preference store as one test.
 */
#include <gtest/gtest.h>

#include "tests/support/StoreKillTrials.h"

namespace ts::test {
namespace {

TEST(PrefStoreDurability, KilledWriterLeavesOldOrNewValues) {
  KillWriterTrials(20, 25000);
}

}  // namespace
}  // namespace ts::test
