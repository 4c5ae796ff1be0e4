#pragma once
// The text form of the owned weapon list in the preference store: indexes in decimal, ascending,
// joined by "," with no spaces ("0,1,4"); empty means nothing saved.
//
// Reading is forgiving, because the store is outside input: entries are trimmed of white space
// and empty ones skipped; an entry that is not a decimal integer, an index outside the weapon
// table, or a repeated index is dropped with one warning per entry. If nothing usable is left
// the list is [0] (the pistol), so the hero is never left without a weapon.
#include <string>
#include <string_view>
#include <vector>

namespace ts {

class SavedWeapons {
 public:
  // The owned list from the stored text, sorted ascending.
  static std::vector<int> Parse(std::string_view text, int weaponCount);
  // The stored text for a list (in the list's order; callers sort first).
  static std::string Format(const std::vector<int>& indexes);
  // A whole decimal integer with optional surrounding white space; false otherwise.
  static bool ParseIndex(std::string_view entry, int& value);
};

}  // namespace ts
