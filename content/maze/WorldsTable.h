#pragma once
// The world-materials table of the game, read from content/data/worlds.json:
//
//   {"worlds": [{"worldNum": 1, "name": "Crypt", "wallMaterial": "crypt_stone",
//                "floorMaterial": "packed_dirt"}, ...]}
//
// Entries are in world order (worldNum 1, 2, ...); the materials are names from MazeMaterials.
// Any problem (a missing or unknown field, an unknown material, entries out of order, no entry
// at all) is one message naming the file, the entry and the field.
#include <memory>
#include <string>

#include "maze/WorldMazesConfig.h"

namespace ts {

class WorldsTable {
 public:
  static constexpr const char* kFileName = "worlds.json";
  static constexpr const char* kRelativePath = "content/data/worlds.json";

  // Parses the text of a table; `fileName` is used in messages. Null with `error` set on a fault.
  static std::shared_ptr<const WorldMazesConfig> Parse(const std::string& text,
                                                       const std::string& fileName,
                                                       std::string& error);
  static std::shared_ptr<const WorldMazesConfig> LoadFile(const std::string& path,
                                                          std::string& error);
  // Where the game's table is: data/worlds.json in the first folder DataFiles looks in that
  // holds it. Empty when not found.
  static std::string FindDefaultPath();
  // The game's table, read once and kept. Null when it cannot be read or is faulty; `error`
  // (when given) then holds the message.
  static std::shared_ptr<const WorldMazesConfig> Default(std::string* error = nullptr);
};

}  // namespace ts
