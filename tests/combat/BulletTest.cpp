// Bullets in flight: what stops them, perforation, their 5-second life and their reuse.
#include <functional>

#include "combat/Bullet.h"
#include "content/combat/CombatTemplates.h"
#include "content/templates/Templates.h"
#include "enemies/Zombie.h"
#include "tests/combat/CombatFixture.h"

namespace ts::test {
namespace {

class Bullets : public CombatFixture {
 protected:
  // Frames until `done` holds, for at most `seconds`; whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
    return done();
  }
};

TEST_F(Bullets, WhatAPistolBulletStopsAt) {
  struct Case {
    const char* tag;
    bool stops;
  } cases[] = {{"Enemy", true},    {"Spawner", true}, {"Wall", true},
               {"Untagged", true}, {"Hero", false},   {"Bullet", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Enemy* enemy = nullptr;
    Spawner* tomb = nullptr;
    LoadArena(ELevelType::Tutorial, [&](Scene& s) {
      const Vec3 at{0, 0, 4};
      if (std::string(c.tag) == "Enemy") {
        enemy = AddEnemy(s, at, 5);
      } else if (std::string(c.tag) == "Spawner") {
        tomb = AddTomb(s, at, 6);
      } else {
        GameObject* g = AddWall(s, {0, 1, 4}, {2, 2, 0.4f});
        g->SetTag(c.tag);
      }
    });
    Frames(1);
    hero()->Shoot();
    GameObject* bullet = FlyingBullets().at(0);
    const bool stopped = RunUntil([&] { return !bullet->ActiveSelf(); }, 0.4);
    EXPECT_EQ(stopped, c.stops);
    if (c.stops) {
      EXPECT_EQ(IdleBullets(), 1u);
      EXPECT_EQ(Count(Templates::HIT_PARTICLES), 1);
      // Stopped at the obstacle: contacts are found once per physics step (0.6 units).
      EXPECT_LT(bullet->transform().Position().z, 4.0f + 0.9f);
    } else {
      EXPECT_GT(bullet->transform().Position().z, 6.0f);  // well past the obstacle
    }
    if (enemy) {
      EXPECT_EQ(enemy->m_health, 4);
    }
    if (tomb) {
      EXPECT_EQ(tomb->m_health, 5);
    }
  }
}

TEST_F(Bullets, OnlyTheFirstEnemyInARowIsHit) {
  Enemy *first = nullptr, *second = nullptr;
  LoadArena(ELevelType::Tutorial, [&](Scene& s) {
    first = AddEnemy(s, {0, 0, 4}, 5);
    second = AddEnemy(s, {0, 0, 6}, 5);
  });
  Frames(1);
  Equip(4);  // assault rifle, damage 2
  hero()->Shoot();
  RunFor(0.5);
  EXPECT_EQ(first->m_health, 3);
  EXPECT_EQ(second->m_health, 5);
  EXPECT_TRUE(FlyingBullets().empty());
}

// The real zombie: a body collider and a larger tap target on its first child. A rifle bullet
// damages each zombie of a row once and ends at the wall behind them.
TEST_F(Bullets, ARifleBulletPassesThroughThreeZombies) {
  Zombie* prefab = Templates::ZombieTemplate();
  ASSERT_NE(prefab, nullptr);
  const auto& kinds = prefab->zombiesConfig->zombiesConfig;
  int toughest = 0;
  for (size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i].health > kinds[toughest].health) toughest = static_cast<int>(i);
  const float health = static_cast<float>(kinds[toughest].health);
  ASSERT_GT(health, 4) << "a rifle bullet (4) must leave the toughest kind alive";
  const int savedIndex = prefab->zombieConfigIndex;
  prefab->zombieConfigIndex = toughest;

  std::vector<Zombie*> zombies;
  LoadArena(ELevelType::Tutorial, [&](Scene& s) { AddWall(s, {0, 1.5f, 11}, {4, 3, 0.5f}); });
  for (float z : {4.0f, 6.0f, 8.0f})
    zombies.push_back(GameObject::Instantiate(prefab, {0, 0, z}, Quat::Identity()));
  prefab->zombieConfigIndex = savedIndex;
  Frames(2);
  Equip(3);
  hero()->Shoot();
  GameObject* bullet = FlyingBullets().at(0);
  ASSERT_TRUE(RunUntil([&] { return !bullet->ActiveSelf(); }, 1.0));
  for (Zombie* z : zombies) EXPECT_FLOAT_EQ(z->m_health, health - 4);
  // It ended at the wall, within a physics step (0.6 units) of its face.
  EXPECT_GT(bullet->transform().Position().z, 10.75f - CombatTemplates::BULLET_RADIUS - 0.6f);
  EXPECT_LT(bullet->transform().Position().z, 11.25f + CombatTemplates::BULLET_RADIUS);
}

// A bullet that meets nothing is parked after 5 s of game time; parked bullets are reused
// oldest first, and a new one is made only when none is idle.
TEST_F(Bullets, UnusedBulletsReturnAfterFiveSecondsAndAreReusedOldestFirst) {
  LoadArena(ELevelType::Tutorial);
  Frames(1);
  std::vector<GameObject*> fired;
  for (int i = 0; i < 3; ++i) {
    hero()->Shoot();
    fired.push_back(FlyingBullets().back());
    RunFor(0.5);
  }
  ASSERT_EQ(FlyingBullets().size(), 3u);
  RunFor(5.0 - 1.5 - 0.1);
  EXPECT_EQ(IdleBullets(), 0u);
  RunFor(0.2);
  EXPECT_EQ(IdleBullets(), 1u);
  RunFor(1.0);
  ASSERT_EQ(IdleBullets(), 3u);

  GameObject* container = pools()->m_pools.front().container.get();
  EXPECT_EQ(container->transform().ChildCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(hero()->SpawnBullet({0, 0, 1}, false), fired[i]) << i;
  GameObject* fresh = hero()->SpawnBullet({0, 0, 1}, false);
  EXPECT_EQ(container->transform().ChildCount(), 4);
  for (GameObject* g : fired) EXPECT_NE(fresh, g);
}

TEST_F(Bullets, SlowMotionLengthensABulletsLifeInRealTime) {
  LoadArena(ELevelType::Tutorial);
  Frames(1);
  Time::SetTimeScale(0.5f);
  hero()->Shoot();
  RunFor(9.8);  // 4.9 s of game time
  EXPECT_EQ(IdleBullets(), 0u);
  RunFor(0.4);
  EXPECT_EQ(IdleBullets(), 1u);
}

}  // namespace
}  // namespace ts::test
