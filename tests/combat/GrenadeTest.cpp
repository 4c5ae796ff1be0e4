// Grenades: the throwing sequence, the fuses, and who the blast reaches.
#include "combat/Grenade.h"
#include "content/combat/CombatTemplates.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "tests/combat/CombatFixture.h"

namespace ts::test {
namespace {

class Grenades : public CombatFixture {
 protected:
  static void AddFloor(Scene& s) {
    GameObject* g = s.CreateObject("Floor");
    g->SetTag("Floor");
    g->transform().SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->size = {80, 1, 80};
  }
  // A live root object of that name (the HUD's buttons have names of their own below it).
  static GameObject* Live(const char* name) {
    for (const auto& g : SceneManager::Active()->Objects())
      if (g && !g->IsDestroyed() && g->Name() == name && !g->transform().Parent())
        return g.get();
    return nullptr;
  }
};

// Thrown into empty space, a grenade explodes 5.6 s after the throw, damaging nothing.
TEST_F(Grenades, TheThrowAndTheLongFuse) {
  Enemy* far = nullptr;
  LoadArena(ELevelType::Tutorial, [&](Scene& s) {
    AddFloor(s);
    s.FindByName("Hero")->AddComponent<NavMeshAgent>();
    far = AddEnemy(s, {-10, 0, -10}, 100);
  });
  Frames(1);
  NavMeshAgent* agent = hero()->navMeshAgent.get();
  ASSERT_NE(agent, nullptr);
  // The caller (here the level controller) runs the sequence.
  gm()->StartRoutine("StartGrenadeLaunchment", hero()->StartGrenadeLaunchment());
  EXPECT_TRUE(agent->IsStopped());
  EXPECT_EQ(anim()->GetInt("WeaponType_int"), Hero::GRENADE_WEAPON_TYPE);

  hero()->ThrowGrenade();  // the release moment of the throwing animation
  GameObject* grenade = Live(CombatTemplates::GRENADE);
  ASSERT_NE(grenade, nullptr);
  const Vec3 launch = hero()->m_grenadeLaunchPoint->transform().Position();
  EXPECT_EQ(grenade->transform().Position(), launch);
  Frames(3);
  // Thrown along the hero's forward direction (+z) by the impulse of 15.
  const Vec3 v = grenade->GetComponent<Rigidbody>()->Velocity();
  EXPECT_NEAR(v.z, Hero::GRENADE_THROW_FORCE / CombatTemplates::GRENADE_MASS, 0.5f);
  EXPECT_NEAR(v.x, 0, 1e-3f);

  RunFor(1.5 - 0.1);
  EXPECT_EQ(anim()->GetInt("WeaponType_int"), Hero::GRENADE_WEAPON_TYPE);
  RunFor(0.1);
  EXPECT_EQ(anim()->GetInt("WeaponType_int"), 1);  // the pistol's set again
  EXPECT_TRUE(agent->IsStopped());  // the hero waits for the next press on the ground

  RunFor(5.5 - 1.55);
  EXPECT_NE(Live(CombatTemplates::GRENADE), nullptr);
  EXPECT_EQ(Count(Templates::GRENADE_EXPLOSION_PARTICLES), 0);
  RunFor(0.2);
  EXPECT_EQ(Live(CombatTemplates::GRENADE), nullptr);
  EXPECT_EQ(Count(Templates::GRENADE_EXPLOSION_PARTICLES), 1);
  EXPECT_EQ(far->m_health, 100);
}

// An enemy entering the blast volume primes the grenade; 0.6 s later everything then inside and
// not behind a wall takes 30.
TEST_F(Grenades, TheShortFuseAndWhoTheBlastReaches) {
  const Vec3 at{10, 0.15f, 10};
  Enemy *open = nullptr, *sheltered = nullptr, *outside = nullptr, *leaving = nullptr,
        *shotDead = nullptr, *doomed = nullptr;
  Spawner* tomb = nullptr;
  LoadArena(ELevelType::Tutorial, [&](Scene& s) {
    AddFloor(s);
    doomed = AddEnemy(s, at + Vec3{2, 0, -2}, 30);  // killed by the blast, mid-way through it
    open = AddEnemy(s, at + Vec3{2, 0, 0}, 100);
    sheltered = AddEnemy(s, at + Vec3{-2, 0, 0}, 100);
    AddWall(s, {at.x - 1, 1, at.z}, {0.3f, 2, 3});
    tomb = AddTomb(s, at + Vec3{0, 0, 3}, 50);
    outside = AddEnemy(s, at + Vec3{0, 0, -6}, 100);
    leaving = AddEnemy(s, at + Vec3{0, 0, -2}, 100);
    shotDead = AddEnemy(s, at + Vec3{2, 0, 2}, 100);
  });
  Frames(1);
  GameObject::Instantiate(CombatTemplates::Grenade(), at, Quat::Identity());
  Frames(2);
  Grenade* grenade = Live(CombatTemplates::GRENADE)->GetComponent<Grenade>();
  EXPECT_TRUE(grenade->m_exploding);
  EXPECT_EQ(grenade->m_victims.size(), 6u);  // the wall and the floor are no victims

  RunFor(0.3);
  leaving->transform().SetPosition(at + Vec3{0, 0, -8});
  shotDead->GetDamage(100);  // killed by a bullet meanwhile: paid once, now
  const int gold = gm()->m_gold;
  RunFor(0.2);
  EXPECT_EQ(open->m_health, 100);
  RunFor(0.2);
  EXPECT_EQ(Live(CombatTemplates::GRENADE), nullptr);
  EXPECT_EQ(Count(Templates::GRENADE_EXPLOSION_PARTICLES), 1);
  EXPECT_EQ(open->m_health, 70);
  EXPECT_EQ(tomb->m_health, 20);
  EXPECT_EQ(sheltered->m_health, 100);
  EXPECT_EQ(outside->m_health, 100);
  EXPECT_EQ(leaving->m_health, 100);
  EXPECT_TRUE(doomed->m_dead);
  EXPECT_EQ(gm()->m_gold,
            gold + doomed->m_loot);  // the blast's kill is paid, the earlier one not again
}

// A victim listed through two colliders is damaged once.
TEST_F(Grenades, AnEnemyWithTwoCollidersIsDamagedOnce) {
  const Vec3 at{10, 0.15f, 10};
  Enemy* enemy = nullptr;
  LoadArena(ELevelType::Tutorial, [&](Scene& s) {
    AddFloor(s);
    enemy = AddEnemy(s, at + Vec3{2, 0, 0}, 100);
    GameObject* part = s.CreateObject("Arm", &enemy->transform());
    part->SetTag("Enemy");
    part->AddComponent<BoxCollider>()->center = {0, 1, 0};
  });
  Frames(1);
  GameObject::Instantiate(CombatTemplates::Grenade(), at, Quat::Identity());
  RunFor(0.8);
  EXPECT_EQ(enemy->m_health, 70);
}

}  // namespace
}  // namespace ts::test
