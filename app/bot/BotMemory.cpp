/*
 * Keeps what the bot has seen of a level between decisions. Reset lays out the places, from maze
 * cells or a grid around the hero, and must run before See or InDeadEnd has places to work on. See
 * takes a captured view and refreshes place times, zombie positions and tombs. Enemies are held
 * through Ref and resolved again at each use, since the view's plain pointers last one frame.
 */
#include "app/bot/BotMemory.h"

#include <algorithm>
#include <cmath>

#include "app/bot/BotView.h"
#include "enemies/Enemy.h"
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
// Zombies not seen for this long are forgotten (real seconds).
constexpr double kForgetZombie = 10;

}  // namespace

void BotMemory::Reset(const BotView& view) {
  places_.clear();
  tombs_.clear();
  GameObject* mazeObject = view.gm ? view.gm->m_maze.get() : nullptr;
  const MazeSpawner* maze = mazeObject ? mazeObject->GetComponent<MazeSpawner>() : nullptr;
  if (maze && maze->MazeGenerator()) {
    for (int r = 0; r < maze->Rows; ++r)
      for (int c = 0; c < maze->Columns; ++c) places_.push_back({maze->CellCenter(r, c)});
    pitch_ = Distance(maze->CellCenter(0, 0), maze->CellCenter(0, 1));
    // A cell with a single walkable way to a neighbouring cell is a dead end.
    for (Place& p : places_) {
      int ways = 0;
      for (Vec3 d : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
        NavMeshHit from, edge;
        // With no walkable ground near the cell's centre, all four directions are skipped, so ways
        // stays 0 and the cell is not a dead end.
        if (!Navigation::SamplePosition(p.position, from, 1.5f)) continue;
        // Raycast returns true when it meets a mesh edge, so only an unbroken line to the
        // neighbour's centre counts. A corridor cell scores 2, its closed end 1.
        if (!Navigation::Raycast(from.position, from.position + d * pitch_, edge)) ++ways;
      }
      p.deadEnd = ways == 1;
    }
    return;
  }
  pitch_ = kGridPitch;
  for (int i = -kGridRadius; i <= kGridRadius; ++i) {
    for (int j = -kGridRadius; j <= kGridRadius; ++j) {
      const Vec3 p = view.heroPosition + Vec3{i * kGridPitch, 0, j * kGridPitch};
      NavMeshHit hit;
      // At most 13 x 13 points are tried; each is moved onto walkable ground within 3 units, or
      // dropped.
      if (Navigation::SamplePosition(p, hit, kGridPitch * 0.5f)) places_.push_back({hit.position});
    }
  }
}

void BotMemory::See(const BotView& view, double now) {
  for (Place& p : places_)
    if (view.OnScreen(p.position, kSeenMargin)) p.lastSeen = now;
  for (const BotView::Thing& z : view.zombies) {
    auto it = std::find_if(zombies_.begin(), zombies_.end(),
                           [&](const Sighting& s) { return s.zombie.get() == z.object; });
    if (it == zombies_.end()) {
      zombies_.push_back({z.object, z.position, now});
    } else {
      it->position = z.position;
      it->time = now;
    }
  }
  // Runs after the update above, so a zombie in this view has age 0 and goes only if dead.
  std::erase_if(zombies_, [now](const Sighting& s) {
    const GameObject* g = s.zombie.get();
    const Enemy* e = g ? g->GetComponent<Enemy>() : nullptr;
    return !e || e->m_dead || now - s.time > kForgetZombie;
  });
  for (const BotView::Thing& t : view.tombs) {
    bool known = std::any_of(tombs_.begin(), tombs_.end(),
                             [&](const Ref<GameObject>& r) { return r.get() == t.object; });
    if (!known) tombs_.push_back(t.object);
  }
}

bool BotMemory::InDeadEnd(Vec3 p) const {
  for (const Place& place : places_) {
    const float dx = p.x - place.position.x, dz = p.z - place.position.z;
    if (std::abs(dx) <= pitch_ * 0.5f && std::abs(dz) <= pitch_ * 0.5f) return place.deadEnd;
  }
  return false;
}

std::vector<BotMemory::Sighting> BotMemory::RecentlyGone(double now, double seconds) const {
  std::vector<Sighting> out;
  // A zombie in the latest view has time equal to now, so the strict test leaves it out, provided
  // See got the same now. With now 20 and seconds 3, a sighting at 18 is returned; those at 20 and
  // 16 are not.
  for (const Sighting& s : zombies_)
    if (s.time < now && now - s.time <= seconds) out.push_back(s);
  return out;
}

std::vector<GameObject*> BotMemory::KnownTombs() {
  std::vector<GameObject*> out;
  // Pruning first means the pointers returned below are not null.
  std::erase_if(tombs_, [](const Ref<GameObject>& r) {
    GameObject* g = r.get();
    const Spawner* s = g ? g->GetComponent<Spawner>() : nullptr;
    return !s || s->m_health <= 0;
  });
  for (const Ref<GameObject>& r : tombs_) out.push_back(r.get());
  return out;
}

}  // namespace ts
