#include "content/maze/WorldsTable.h"

#include "content/data/DataFiles.h"
#include "content/materials/MazeMaterials.h"
#include "platform/data/TableReader.h"

namespace ts {

namespace {

constexpr int kMaxWorlds = 99;

std::shared_ptr<const WorldMazesConfig> Read(TableReader& t, std::string& error) {
  auto table = std::make_shared<WorldMazesConfig>();
  const size_t n = t.Entries("worlds").size();
  if (t.Ok() && n == 0) t.SetError(t.Path() + ": \"worlds\" needs at least one entry");
  for (size_t i = 0; t.Ok() && i < n; ++i) {
    auto e = t.Entry("worlds", i);
    WorldMazeConfig w;
    w.worldNum = e.Int("worldNum", 1, kMaxWorlds);
    if (t.Ok() && w.worldNum != static_cast<int>(i) + 1)
      e.Fail("worldNum", std::to_string(w.worldNum) +
                             " is out of order: entries go in world order, "
                             "so this one must be " +
                             std::to_string(i + 1));
    w.name = e.String("name", "");
    auto material = [&](const char* field) -> MaterialPtr {
      const std::string name = e.String(field);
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
    e.Finish();
    table->worldMazesConfig.push_back(std::move(w));
  }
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
    tried = true;
    const std::string path = FindDefaultPath();
    if (path.empty())
      problem = DataFiles::NotFoundMessage(kFileName);
    else
      table = LoadFile(path, problem);
  }
  if (error) *error = problem;
  return table;
}

}  // namespace ts
