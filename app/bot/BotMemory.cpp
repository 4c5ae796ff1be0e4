#include "app/bot/BotMemory.h"

#include <algorithm>

#include "app/bot/BotView.h"
#include "enemies/Spawner.h"
#include "game/GameManager.h"
#include "maze/MazeSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/Navigation.h"

namespace ts {

namespace {

// Outside a maze: a grid of this pitch over the walkable ground within kGridRadius of the hero.
constexpr float kGridPitch = 6.0f;
constexpr int kGridRadius = 6;  // in pitches
// A place counts as seen when it shows this far inside the screen's edges.
constexpr float kSeenMargin = 80;

}  // namespace

void BotMemory::Reset(const BotView& view) {
  places_.clear();
  tombs_.clear();
  GameObject* mazeObject = view.gm ? view.gm->m_maze.get() : nullptr;
  const MazeSpawner* maze = mazeObject ? mazeObject->GetComponent<MazeSpawner>() : nullptr;
  if (maze && maze->MazeGenerator()) {
    for (int r = 0; r < maze->Rows; ++r)
      for (int c = 0; c < maze->Columns; ++c) places_.push_back({maze->CellCenter(r, c)});
    return;
  }
  for (int i = -kGridRadius; i <= kGridRadius; ++i) {
    for (int j = -kGridRadius; j <= kGridRadius; ++j) {
      const Vec3 p = view.heroPosition + Vec3{i * kGridPitch, 0, j * kGridPitch};
      NavMeshHit hit;
      if (Navigation::SamplePosition(p, hit, kGridPitch * 0.5f)) places_.push_back({hit.position});
    }
  }
}

void BotMemory::See(const BotView& view, double now) {
  for (Place& p : places_)
    if (view.OnScreen(p.position, kSeenMargin)) p.lastSeen = now;
  for (const BotView::Thing& t : view.tombs) {
    bool known = std::any_of(tombs_.begin(), tombs_.end(),
                             [&](const Ref<GameObject>& r) { return r.get() == t.object; });
    if (!known) tombs_.push_back(t.object);
  }
}

std::vector<GameObject*> BotMemory::KnownTombs() {
  std::vector<GameObject*> out;
  std::erase_if(tombs_, [](const Ref<GameObject>& r) {
    GameObject* g = r.get();
    const Spawner* s = g ? g->GetComponent<Spawner>() : nullptr;
    return !s || s->m_health <= 0;
  });
  for (const Ref<GameObject>& r : tombs_) out.push_back(r.get());
  return out;
}

}  // namespace ts
