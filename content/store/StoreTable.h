#pragma once
// The store's price list (data/store.json): one entry per store button, in the order they are
// shown, each with its object name under the store panel, the weapon or consumable it sells
// (0-5 the weapons by index, 6 grenade, 7 drugs, 8 medkit) and the gold it costs. Checked on
// load: every index 0-8 exactly once, names unique and non-empty, costs 0 to 1000000.
#include <memory>
#include <string>
#include <vector>

namespace ts {

class StoreTable {
 public:
  static constexpr const char* FILE_NAME = "store.json";
  static constexpr int ENTRIES = 9;
  static constexpr int MAX_COST = 1000000;

  struct Entry {
    std::string entry;
    int weaponIndex = 0;
    int cost = 0;
  };
  std::vector<Entry> entries;

  // The entry selling `weaponIndex`, or nullptr.
  const Entry* ForIndex(int weaponIndex) const;

  // From text (tests, fuzzing) or the file; nullptr with `error` naming file, entry and field.
  static std::shared_ptr<const StoreTable> Parse(const std::string& text, const std::string& name,
                                                 std::string& error);
  static std::shared_ptr<const StoreTable> Read(const std::string& path, std::string& error);
  // The game's table, read once (nullptr and `error` when it is missing or faulty).
  static std::shared_ptr<const StoreTable> Default(std::string* error = nullptr);
};

}  // namespace ts
