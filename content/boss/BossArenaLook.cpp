#include "content/boss/BossArenaLook.h"

#include <algorithm>

#include "game/LevelManager.h"
#include "maze/WorldMazesConfig.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSettings.h"

namespace ts {

namespace {

// The night's ambient light per world: cold in the crypt, green in the moss garden, ashen in
// the ossuary, warm in the sun tomb, red over the obsidian deep.
constexpr Color kNights[] = {
    {0.30f, 0.33f, 0.45f, 1}, {0.26f, 0.38f, 0.32f, 1}, {0.36f, 0.34f, 0.36f, 1},
    {0.45f, 0.36f, 0.28f, 1}, {0.44f, 0.26f, 0.24f, 1},
};

}  // namespace

int BossArenaLook::WorldIndexForLevel(int level, int worlds) {
  if (worlds <= 0) return -1;
  return std::clamp((level - 1) / 10, 0, worlds - 1);
}

void BossArenaLook::Awake() {
  LevelManager* lm = LevelManager::get();
  Apply(lm ? lm->m_currentLevel : 10);
}

void BossArenaLook::Apply(int level) {
  const WorldMazesConfig* table = worldMazesConfig.get();
  const int count = table ? static_cast<int>(table->worldMazesConfig.size()) : 0;
  const int index = WorldIndexForLevel(level, count);
  if (index >= 0) {
    const WorldMazeConfig& world = table->worldMazesConfig[static_cast<size_t>(index)];
    for (const Ref<MeshRenderer>& r : walls)
      if (MeshRenderer* w = r.get(); w && world.wallMaterial) w->SetMaterial(world.wallMaterial);
    for (const Ref<MeshRenderer>& r : floors)
      if (MeshRenderer* f = r.get(); f && world.floorMaterial) f->SetMaterial(world.floorMaterial);
  }
  if (Scene* scene = GetScene()) {
    const int n = static_cast<int>(std::size(kNights));
    RenderSettings::Of(*scene).ambientColor = kNights[std::clamp((level - 1) / 10, 0, n - 1)];
  }
}

}  // namespace ts
