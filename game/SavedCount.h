#pragma once
// Counts the game keeps in the preference store (gold, grenades, drugs, medkits): never negative
// and never past the 32-bit range. The store is outside input, so a negative saved count reads
// as 0 with one warning; adding to a count saturates instead of wrapping round.
#include <string_view>

namespace ts {

class SavedCount {
 public:
  // The saved count under `key` (0 when absent); a negative value reads as 0 with a warning.
  static int Load(std::string_view key);
  // count + amount, held within 0 and the largest int.
  static int Add(int count, int amount);
};

}  // namespace ts
