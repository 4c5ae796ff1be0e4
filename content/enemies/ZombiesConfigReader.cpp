/*
 * Loads the zombie table from a file or from text and sends both through ReadTable, so both meet
 * the same checks. The TableReader carries the error state: the steps test Ok() before going on,
 * and an error set anywhere drops the rows read so far. A caller therefore gets a whole table or
 * null, not a part of one.
 */
#include "content/enemies/ZombiesConfigReader.h"

#include "content/data/DataFiles.h"
#include "content/models/ZombieModel.h"
#include "platform/data/TableReader.h"

namespace ts {

namespace {

constexpr const char* kKey = "zombiesConfig";

// Needs a reader whose load has succeeded, as Read and Parse make sure before calling it.
std::shared_ptr<ZombiesConfig> ReadTable(TableReader& t, int modelVariants, std::string& error) {
  for (const JsonValue::Member& m : t.Root().Members())
    if (m.first != kKey) t.SetError(t.Path() + ": unknown top-level field \"" + m.first + "\"");
  auto table = std::make_shared<ZombiesConfig>();
  const size_t n = t.Entries(kKey).size();
  if (t.Ok() && n == 0) t.SetError(t.Path() + ": \"" + kKey + "\" holds no zombie kind");
  bool levelOne = false;
  // Stops after the first faulty entry. Its half-filled row is still pushed, but the check at the
  // end discards the table.
  for (size_t i = 0; i < n && t.Ok(); ++i) {
    TableReader::EntryReader e = t.Entry(kKey, i);
    ZombieConfig k;
    k.name = e.String("name");
    // Asked only while no error is set, so a name that could not be read is not also reported as
    // empty.
    if (t.Ok() && k.name.empty()) e.Fail("name", "must not be empty");
    k.meshIndex = e.Int("meshIndex", 1, modelVariants);
    k.size = e.Float("size", 0.3f, 3.0f);
    k.minLevelAppearance = e.Int("minLevelAppearance", 1, ZombiesConfigReader::MAX_LEVEL);
    k.health = e.Int("health", 1, ZombiesConfigReader::MAX_HEALTH);
    k.loot = e.Int("loot", 0, ZombiesConfigReader::MAX_LOOT);
    k.speed = e.Float("speed", 0.1f, 20.0f);
    k.angularSpeed = e.Float("angularSpeed", 1.0f, 1000.0f);
    k.acceleration = e.Float("acceleration", 0.1f, 100.0f);
    e.Finish();
    // Stays true once one kind qualifies: levels 3, 1, 5 give false, true, true.
    levelOne = levelOne || k.minLevelAppearance == 1;
    table->zombiesConfig.push_back(std::move(k));
  }
  if (t.Ok() && !levelOne)
    t.SetError(t.Path() + ": no zombie kind has minLevelAppearance 1, so level 1 would raise none");
  if (!t.Ok()) {
    error = t.Error();
    return nullptr;
  }
  return table;
}

}  // namespace

std::shared_ptr<ZombiesConfig> ZombiesConfigReader::Read(const std::string& path, int modelVariants,
                                                         std::string& error) {
  TableReader t(path);
  if (!t.Load()) {
    error = t.Error();
    return nullptr;
  }
  return ReadTable(t, modelVariants, error);
}

std::shared_ptr<ZombiesConfig> ZombiesConfigReader::Parse(const std::string& text,
                                                          const std::string& name,
                                                          int modelVariants, std::string& error) {
  TableReader t(name);
  if (!t.LoadText(text)) {
    error = t.Error();
    return nullptr;
  }
  return ReadTable(t, modelVariants, error);
}

std::shared_ptr<const ZombiesConfig> ZombiesConfigReader::Default(std::string* error) {
  // ReadOnce keeps its result per reader type, and this lambda has a type of its own. A failure is
  // kept too: later calls give the same null and message, even if the file has been mended
  // meanwhile.
  return DataFiles::ReadOnce<ZombiesConfig>(
      FILE_NAME,
      [](const std::string& path, std::string& problem) {
        return Read(path, ZombieModel::kVariantCount, problem);
      },
      error);
}

}  // namespace ts
