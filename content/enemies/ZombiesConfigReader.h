#pragma once
// Reads the zombie table (content/data/zombies.json) into a ZombiesConfig and checks every field:
//
//   {"zombiesConfig": [{"name": "Shambler", "meshIndex": 1, "size": 1.0,
//                       "minLevelAppearance": 1, "health": 2, "loot": 1, "speed": 1.8,
//                       "angularSpeed": 120, "acceleration": 6}, ...]}
//
// Every field is required and range-checked, unknown fields are refused, and the table must hold
// at least one kind that may appear at level 1. The first problem becomes one message naming the
// file, the entry and the field.
#include <memory>
#include <string>

#include "enemies/ZombiesConfig.h"

namespace ts {

class ZombiesConfigReader {
 public:
  static constexpr const char* FILE_NAME = "zombies.json";
  // Health is also the number of life-bar segments; beyond this they would be too thin to see.
  static constexpr int MAX_HEALTH = 30;
  static constexpr int MAX_LOOT = 100;
  static constexpr int MAX_LEVEL = 50;

  // The table from `path`; null with `error` set when the file is missing or a field is bad.
  // `modelVariants` is the number of model variants: a kind's meshIndex must be 1 to that number
  // (child 0 of the model container is shared by every variant).
  static std::shared_ptr<ZombiesConfig> Read(const std::string& path, int modelVariants,
                                             std::string& error);
  // The same from text; `name` stands for the file in messages.
  static std::shared_ptr<ZombiesConfig> Parse(const std::string& text, const std::string& name,
                                              int modelVariants, std::string& error);
  // The game's table (content/data/zombies.json, found by DataFiles, checked against the zombie
  // models), read once and kept. Null when it cannot be found or is faulty; `error` (when
  // given) then holds the message. The program checks it before a game starts.
  static std::shared_ptr<const ZombiesConfig> Default(std::string* error = nullptr);
};

}  // namespace ts
