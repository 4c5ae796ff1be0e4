/*
 * Turns boss records in JSON into a BossesConfig, wholly or not at all. Read starts from a file
 * and Parse from text; both pass a loaded TableReader to ReadTable, which checks and copies the
 * records. Problems collect in that reader, and its Ok state decides whether the caller gets the
 * table or null with a message. Default goes through Read with the game's own model count.
 */
#include "content/boss/BossesConfigReader.h"

#include "content/boss/BossModel.h"
#include "content/data/DataFiles.h"
#include "platform/data/TableReader.h"

namespace ts {

namespace {

constexpr const char* kKey = "bossesConfig";

// Expects a reader whose Load or LoadText has succeeded. models is the upper limit of meshIndex:
// with 5, the values 1 to 5 pass while 0 and 6 are refused.
std::shared_ptr<BossesConfig> ReadTable(TableReader& t, int models, std::string& error) {
  for (const JsonValue::Member& m : t.Root().Members())
    if (m.first != kKey) t.SetError(t.Path() + ": unknown top-level field \"" + m.first + "\"");
  auto table = std::make_shared<BossesConfig>();
  const size_t n = t.Entries(kKey).size();
  // Checked only while no earlier error stands, so the count is not blamed for a different
  // problem.
  if (t.Ok() && n != static_cast<size_t>(BossesConfigReader::RECORDS))
    t.SetError(t.Path() + ": \"" + kKey + "\" holds " + std::to_string(n) + " bosses; it needs " +
               std::to_string(BossesConfigReader::RECORDS) + ", one per boss level");
  for (size_t i = 0; i < n && t.Ok(); ++i) {
    TableReader::EntryReader e = t.Entry(kKey, i);
    BossConfig b;
    // The name is checked but not stored in the record. The Ok test keeps an error raised while
    // reading it from being followed by a second one.
    if (e.String("name").empty() && t.Ok()) e.Fail("name", "must not be empty");
    b.meshIndex = e.Int("meshIndex", 1, models);
    b.health = e.Int("health", 1, BossesConfigReader::MAX_HEALTH);
    b.loot = e.Int("loot", 0, BossesConfigReader::MAX_LOOT);
    b.speed = e.Float("speed", 0.1f, 20.0f);
    b.acceleration = e.Float("acceleration", 0.1f, 100.0f);
    b.actionFrequencyInit = e.Float("actionFrequencyInit", 0.0f, 600.0f);
    // A shorter period would let the action timer fire several times in one frame.
    b.actionFrequencyRepeat = e.Float("actionFrequencyRepeat", 0.2f, 600.0f);
    b.distanceToPlayerTeleport = e.Float("distanceToPlayerTeleport", 0.0f, 1000.0f);
    b.distanceEnemySpawn = e.Float("distanceEnemySpawn", 0.0f, 50.0f);
    b.numEnemiesPerSpawning = e.Int("numEnemiesPerSpawning", 0, BossesConfigReader::MAX_MINIONS);
    e.Finish();
    table->bossesConfig.push_back(b);
  }
  // A record with a bad field has already been pushed by now; returning null drops the whole
  // table, so no caller sees partly checked values.
  if (!t.Ok()) {
    error = t.Error();
    return nullptr;
  }
  return table;
}

}  // namespace

std::shared_ptr<BossesConfig> BossesConfigReader::Read(const std::string& path, int models,
                                                       std::string& error) {
  TableReader t(path);
  if (!t.Load()) {
    error = t.Error();
    return nullptr;
  }
  return ReadTable(t, models, error);
}

std::shared_ptr<BossesConfig> BossesConfigReader::Parse(const std::string& text,
                                                        const std::string& name, int models,
                                                        std::string& error) {
  // The given name takes the place of a file path in the messages.
  TableReader t(name);
  if (!t.LoadText(text)) {
    error = t.Error();
    return nullptr;
  }
  return ReadTable(t, models, error);
}

std::shared_ptr<const BossesConfig> BossesConfigReader::Default(std::string* error) {
  return DataFiles::ReadOnce<BossesConfig>(
      FILE_NAME,
      [](const std::string& path, std::string& problem) {
        // Ties the meshIndex range to the models that exist: raising kModelCount widens it, while
        // the number of records stays fixed by RECORDS.
        return Read(path, BossModel::kModelCount, problem);
      },
      error);
}

}  // namespace ts
