#pragma once
// Reads the boss table (content/data/bosses.json) into a BossesConfig and checks every field:
//
//   {"bossesConfig": [{"name": "Gravekeeper", "meshIndex": 1, "health": 120, "loot": 100,
//                      "speed": 2.2, "acceleration": 6, "actionFrequencyInit": 5,
//                      "actionFrequencyRepeat": 4, "distanceToPlayerTeleport": 30,
//                      "distanceEnemySpawn": 5, "numEnemiesPerSpawning": 3}, ...]}
//
// One record per boss level (levels 10, 20, 30, 40 and 50, in that order). Every field is
// required and range-checked ("name" is for the author only), unknown fields are refused, and
// the first problem becomes one message naming the file, the entry and the field.
#include <memory>
#include <string>

#include "enemies/BossesConfig.h"

namespace ts {

class BossesConfigReader {
 public:
  static constexpr const char* FILE_NAME = "bosses.json";
  static constexpr int RECORDS = 5;  // one per boss level
  static constexpr int MAX_HEALTH = 100000;
  static constexpr int MAX_LOOT = 10000;
  static constexpr int MAX_MINIONS = 12;

  // `models` is the number of boss models: meshIndex must be 1 to that number (child 0 of the
  // model holder is shared).
  static std::shared_ptr<BossesConfig> Read(const std::string& path, int models,
                                            std::string& error);
  static std::shared_ptr<BossesConfig> Parse(const std::string& text, const std::string& name,
                                             int models, std::string& error);
  // The game's table, read once and kept; null (with `error` set) when missing or faulty.
  static std::shared_ptr<const BossesConfig> Default(std::string* error = nullptr);
};

}  // namespace ts
