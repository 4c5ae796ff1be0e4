/*
 * Turns the JSON of the worlds table into a WorldMazesConfig, or into a null pointer and an error
 * message. Parse and LoadFile differ only in how the text reaches the TableReader; both then hand
 * the loaded reader to Read, which checks the entries in order and builds the table. Default puts
 * a cache kept in statics in front of LoadFile, so its outcome, good or bad, holds until the
 * program ends.
 */
#include "content/maze/WorldsTable.h"

#include "content/data/DataFiles.h"
#include "content/materials/MazeMaterials.h"
#include "platform/data/TableReader.h"

namespace ts {

namespace {

constexpr int kMaxWorlds = 99;
// A tomb's spawn period: from one zombie a second (the tombs of a big maze then fill the level's
// cap at once) to one a minute.
constexpr float kMinSpawnTime = 1;
constexpr float kMaxSpawnTime = 60;

// Needs a reader whose text is already loaded. `error` is written only on a fault, so on success
// the caller's string stays as it was.
std::shared_ptr<const WorldMazesConfig> Read(TableReader& t, std::string& error) {
  auto table = std::make_shared<WorldMazesConfig>();
  const size_t n = t.Entries("worlds").size();
  if (t.Ok() && n == 0) t.SetError(t.Path() + ": \"worlds\" needs at least one entry");
  for (size_t i = 0; t.Ok() && i < n; ++i) {
    auto e = t.Entry("worlds", i);
    WorldMazeConfig w;
    w.worldNum = e.Int("worldNum", 1, kMaxWorlds);
    // Ties worldNum to the index: the second entry (i = 1) must say 2, so a repeated 1 or a jump
    // to 3 fails. Lookups such as worlds[w - 1] in the menu depend on this.
    if (t.Ok() && w.worldNum != static_cast<int>(i) + 1)
      e.Fail("worldNum", std::to_string(w.worldNum) +
                             " is out of order: entries go in world order, "
                             "so this one must be " +
                             std::to_string(i + 1));
    w.name = e.String("name", "");
    auto material = [&](const char* field) -> MaterialPtr {
      const std::string name = e.String(field);
      // After a fault the name may be meaningless, so it is not checked against the known
      // materials.
      if (!t.Ok()) return nullptr;
      if (!MazeMaterials::IsSurface(name)) {
        e.Fail(field, "unknown material \"" + name +
                          "\" (known: " + MazeMaterials::SurfaceNameList() + ")");
        return nullptr;
      }
      return MazeMaterials::Find(name);
    };
    w.wallMaterial = material("wallMaterial");
    w.floorMaterial = material("floorMaterial");
    // The default 0 lies below kMinSpawnTime, so it can stand for "not given".
    w.tombMinSpawnTime = e.Float("tombMinSpawnTime", kMinSpawnTime, kMaxSpawnTime, 0);
    w.tombMaxSpawnTime = e.Float("tombMaxSpawnTime", kMinSpawnTime, kMaxSpawnTime, 0);
    // With a minimum of 5 and no maximum, 5 > 0 differs from 0 > 0 and the absent maximum is
    // blamed. Two absent times pass, and so do two equal ones.
    if (t.Ok() && (w.tombMinSpawnTime > 0) != (w.tombMaxSpawnTime > 0))
      e.Fail(w.tombMinSpawnTime > 0 ? "tombMaxSpawnTime" : "tombMinSpawnTime",
             "missing: tombMinSpawnTime and tombMaxSpawnTime go together");
    else if (t.Ok() && w.tombMinSpawnTime > w.tombMaxSpawnTime)
      e.Fail("tombMaxSpawnTime", "is less than tombMinSpawnTime");
    e.Finish();
    table->worldMazesConfig.push_back(std::move(w));
  }
  // One faulty entry discards the whole table, including the entries already added.
  if (!t.Ok()) {
    error = t.Error();
    return nullptr;
  }
  return table;
}

}  // namespace

std::shared_ptr<const WorldMazesConfig> WorldsTable::Parse(const std::string& text,
                                                           const std::string& fileName,
                                                           std::string& error) {
  TableReader t(fileName);
  if (!t.LoadText(text)) {
    error = t.Error();
    return nullptr;
  }
  return Read(t, error);
}

std::shared_ptr<const WorldMazesConfig> WorldsTable::LoadFile(const std::string& path,
                                                              std::string& error) {
  TableReader t(path);
  if (!t.Load()) {
    error = t.Error();
    return nullptr;
  }
  return Read(t, error);
}

std::string WorldsTable::FindDefaultPath() {
  return DataFiles::Find(kFileName);
}

std::shared_ptr<const WorldMazesConfig> WorldsTable::Default(std::string* error) {
  static bool tried = false;
  static std::shared_ptr<const WorldMazesConfig> table;
  static std::string problem;
  if (!tried) {
    // Set before the attempt, so a failure is remembered too: a file put right later is not read
    // until the next run.
    tried = true;
    const std::string path = FindDefaultPath();
    if (path.empty())
      problem = DataFiles::NotFoundMessage(kFileName);
    else
      table = LoadFile(path, problem);
  }
  // Written on every call, not just the first; after a good load `problem` is empty and clears the
  // caller's string.
  if (error) *error = problem;
  return table;
}

}  // namespace ts
