/*
 * Reads saved counts and adds to them, keeping every result within 0 and the largest int.
 */
#include "game/SavedCount.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace ts {

int SavedCount::Load(std::string_view key) {
  const int value = Prefs::GetInt(key, 0);
  if (value >= 0) return value;
  Log::Warning("saved " + std::string(key) + " " + std::to_string(value) +
               " is negative; using 0");
  return 0;
}

int SavedCount::Add(int count, int amount) {
  // Summed in 64 bits, since an int sum could overflow before the clamp: 2147483647 + 1 stays
  // 2147483647, and 3 + -5 gives 0.
  const long long sum = static_cast<long long>(count) + amount;
  return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}

}  // namespace ts
