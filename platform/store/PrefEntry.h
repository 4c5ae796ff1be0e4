#pragma once
// One key of the preference store with its type and value, as listed by PrefStore::Entries.
#include <cstdint>
#include <string>

namespace ts {

enum class PrefType : std::uint8_t { Int = 0, String = 1 };

struct PrefEntry {
  std::string key;
  PrefType type = PrefType::Int;
  int intValue = 0;         ///< meaningful when type is Int (32-bit)
  std::string stringValue;  ///< meaningful when type is String (any bytes)
};

}  // namespace ts
