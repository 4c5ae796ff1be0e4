// Presses on the play field, aiming at the target, automatic targeting, the follow camera and the
// animation parameters, in the arena with the game's own hero and camera.
#include <cmath>
#include <string>

#include "combat/Grenade.h"
#include "content/combat/CombatTemplates.h"
#include "enemies/Zombie.h"
#include "tests/hero/HeroFixture.h"

namespace ts::test {
namespace {

using HeroMovement = HeroFixture;

TEST_F(HeroMovement, APressOnTheFloorWalksThereWithTheTapEffectAndSound) {
  LoadArena();
  const Vec3 goal{4, 0, 5};
  Press(goal);
  EXPECT_TRUE(gm()->m_levelStarted);
  EXPECT_FALSE(hero()->enemyClicked);
  EXPECT_NEAR(agent()->Destination().x, goal.x, 0.05f);
  EXPECT_NEAR(agent()->Destination().z, goal.z, 0.05f);
  ASSERT_EQ(Count(Templates::CLICK_PARTICLES), 1);
  EXPECT_EQ(Sfx(), std::vector<std::string>{SoundNames::TAP});

  // On the way the walk shows in "Speed_f"; the camera keeps its offset and looks at the hero.
  RunFor(0.8);
  EXPECT_GT(anim()->GetFloat("Speed_f"), 0.3f);
  EXPECT_LE(anim()->GetFloat("Speed_f"), 1.01f);
  RunFor(3);
  const Vec3 at = hero()->transform().Position();
  EXPECT_LT(Distance(at, goal), 0.3f);
  EXPECT_NEAR(anim()->GetFloat("Speed_f"), 0, 0.05f);
  const Transform& cam = camera()->transform();
  EXPECT_LT(Distance(cam.Position(), at + Hero::CAMERA_OFFSET), 0.01f);
  EXPECT_GT(Dot(cam.Forward(), (at - cam.Position()).Normalized()), 0.9999f);
}

// The hit point of the press decides the destination: a wall top (2 or more units high) sends
// the hero to the point 2.9 lower, anything lower is used as it is.
TEST_F(HeroMovement, APressOnAWallTopLowersTheDestination) {
  struct Case {
    float height;
    float destinationY;
  };
  for (Case c : {Case{3.0f, 0.1f}, Case{2.4f, -0.5f}, Case{1.9f, 1.9f}}) {
    SCOPED_TRACE(c.height);
    LoadArena([&](Scene& s) { AddWall(s, {0, c.height / 2, 6}, {6, c.height, 1}); });
    Press({0, c.height, 6});
    EXPECT_NEAR(agent()->Destination().y, c.destinationY, 1e-3f);
    EXPECT_NEAR(agent()->Destination().z, 6, 0.6f);
    GameObject* tap = nullptr;
    for (const auto& o : SceneManager::Active()->Objects())
      if (o && o->Name() == Templates::CLICK_PARTICLES) tap = o.get();
    ASSERT_NE(tap, nullptr);
    EXPECT_NEAR(tap->transform().Position().y, c.destinationY + Hero::CLICK_PARTICLES_HEIGHT,
                1e-3f);
  }
}

TEST_F(HeroMovement, APressOnEmptySkyDoesNothing) {
  LoadArena();
  // The top corner of the screen looks past the floor's far edge into the night.
  PressScreen({2, 2});
  EXPECT_TRUE(gm()->m_levelStarted) << "the press still starts the level";
  EXPECT_FALSE(agent()->HasDestination());
  EXPECT_EQ(Count(Templates::CLICK_PARTICLES), 0);
  EXPECT_TRUE(Sfx().empty());
}

TEST_F(HeroMovement, APressOnAnEnemyBehindAWallShowsItUnreachableAndKeepsTheTarget) {
  Enemy* visible = nullptr;
  Enemy* hidden = nullptr;
  LoadArena([&](Scene& s) {
    visible = AddEnemy(s, {-5, 0, 4});
    hidden = AddEnemy(s, {4, 0, 8});
    AddWall(s, {4, 1.5f, 5}, {4, 3, 0.5f});
  });
  hero()->targetedEnemy = visible->gameObject();
  const Vec3 start = hero()->transform().Position();
  Press(hidden->transform().Position() + Vec3{0, 2.2f, 0});
  EXPECT_TRUE(hero()->enemyClicked);
  EXPECT_EQ(hero()->targetedEnemy.get(), visible->gameObject());
  GameObject* mark = FindCopy(Templates::ENEMY_UNREACHABLE, hidden->gameObject());
  ASSERT_NE(mark, nullptr) << "the unreachable effect over the pressed enemy";
  EXPECT_NEAR(mark->transform().LocalPosition().y, Hero::TARGET_EFFECT_HEIGHT, 1e-4f);
  EXPECT_EQ(Sfx(), std::vector<std::string>{SoundNames::UNREACHABLE});
  EXPECT_EQ(Count(Templates::CLICK_PARTICLES), 0);
  EXPECT_FALSE(agent()->HasDestination());
  RunFor(1);
  EXPECT_LT(Distance(hero()->transform().Position(), start), 0.01f);
}

TEST_F(HeroMovement, APressOnAnEnemyBehindAnotherTargetsThePressedOne) {
  Enemy* front = nullptr;
  Enemy* back = nullptr;
  LoadArena([&](Scene& s) {
    front = AddEnemy(s, {0, 0, 4});
    back = AddEnemy(s, {0, 0, 8});
  });
  // The press lands on the back enemy's tap target, above the front one's head.
  Press(back->transform().Position() + Vec3{0, 2.2f, 0});
  EXPECT_EQ(hero()->targetedEnemy.get(), back->gameObject());
  EXPECT_NE(FindCopy(Templates::ATTACK_PARTICLES, back->gameObject()), nullptr);
  EXPECT_EQ(Sfx(), std::vector<std::string>{SoundNames::ATTACK});
  EXPECT_FALSE(agent()->HasDestination()) << "a picked target does not move the hero";
  (void)front;
}

TEST_F(HeroMovement, ATargetOutOfSightIsHeldWithoutFiringUntilTheViewClears) {
  Enemy* enemy = nullptr;
  GameObject* wall = nullptr;
  LoadArena([&](Scene& s) {
    enemy = AddEnemy(s, {6, 0, 6});
    wall = AddWall(s, {3, 1.5f, 3}, {3, 3, 0.4f});
  });
  wall->transform().SetRotation(Quat::Euler(0, 45, 0));
  hero()->targetedEnemy = enemy->gameObject();
  Frames(2);
  EXPECT_FALSE(anim()->GetBool("Shoot_b"));
  EXPECT_GT(Dot(hero()->transform().Forward(), Vec3::Forward()), 0.999f) << "no turn";

  wall->SetActive(false);
  Frames(1);
  EXPECT_TRUE(anim()->GetBool("Shoot_b"));
  const Vec3 toEnemy =
      (enemy->transform().Position() - hero()->transform().Position()).Normalized();
  EXPECT_GT(Dot(hero()->transform().Forward(), toEnemy), 0.999f) << "turned at once";
  EXPECT_EQ(hero()->targetedEnemy.get(), enemy->gameObject());

  hero()->targetedEnemy = nullptr;
  Frames(1);
  EXPECT_FALSE(anim()->GetBool("Shoot_b")) << "no target, no firing";
}

// A grenade lying between the hero and a zombie: its blast volume (a trigger of radius 4) is no
// obstacle for the press that picks the zombie nor for the sight line the hero fires along.
// The real grenade and zombie templates, the zombie held still outside the blast.
TEST_F(HeroMovement, AGrenadesBlastVolumeNeitherSwallowsAPressNorBlindsTheHero) {
  constexpr float kZombieZ = 10;
  Zombie* zombie = nullptr;
  LoadArena([&](Scene& s) {
    zombie = GameObject::Instantiate(Templates::ZombieTemplate()->gameObject(),
                                     Vec3{0, 0, kZombieZ}, Quat::Identity())
                 ->GetComponent<Zombie>();
    ASSERT_NE(zombie, nullptr);
    (void)s;
  });
  Frames(1);
  zombie->transform().SetLocalScale(Vec3::One());  // the template's own size, whatever the kind
  zombie->BeIdleForSeconds(30);
  const Vec3 pressAt{0, 1.2f, kZombieZ - 0.6f};  // the front of the zombie's tap target
  const Vec3 lying{0, CombatTemplates::GRENADE_RADIUS, kZombieZ - 4.6f};
  GameObject* grenade =
      GameObject::Instantiate(CombatTemplates::Grenade(), lying, Quat::Identity());
  Frames(3);
  // The press ray and the sight line both cross the blast volume; the zombie stands outside it.
  const Vec3 eye = camera()->transform().Position();
  const Vec3 along = (pressAt - eye).Normalized();
  const Vec3 nearest = eye + along * Dot(lying - eye, along);
  ASSERT_LT(Distance(nearest, lying), CombatTemplates::GRENADE_BLAST_RADIUS - 0.5f);
  ASSERT_FALSE(grenade->GetComponent<Grenade>()->m_exploding);

  Press(pressAt);
  EXPECT_EQ(hero()->targetedEnemy.get(), zombie->gameObject()) << "the press picks the zombie";
  EXPECT_FALSE(agent()->HasDestination()) << "and does not walk the hero";
  EXPECT_EQ(Sfx(), std::vector<std::string>{SoundNames::ATTACK});
  Frames(1);
  EXPECT_TRUE(anim()->GetBool("Shoot_b")) << "the hero fires across the blast volume";
  EXPECT_FALSE(grenade->GetComponent<Grenade>()->m_exploding);
}

// Walking does not turn the hero away from a target in sight: he fires over his shoulder.
// Without a target he faces the way he walks.
TEST_F(HeroMovement, TheHeroKeepsFacingHisTargetWhileHeWalksAway) {
  Enemy* enemy = nullptr;
  LoadArena([&](Scene& s) { enemy = AddEnemy(s, {6, 0, 6}); });
  hero()->targetedEnemy = enemy->gameObject();
  Press({-9, 0, -10});
  RunFor(1.0);
  ASSERT_GT(agent()->Velocity().Length(), 0.5f) << "walking";
  const auto facing = [&](Vec3 point) {
    Vec3 to = point - hero()->transform().Position();
    to.y = 0;
    return Dot(hero()->transform().Forward(), to.Normalized());
  };
  EXPECT_TRUE(anim()->GetBool("Shoot_b"));
  EXPECT_GT(facing(enemy->transform().Position()), 0.999f);

  hero()->targetedEnemy = nullptr;
  RunFor(0.8);
  ASSERT_GT(agent()->Velocity().Length(), 0.5f) << "still walking";
  EXPECT_GT(facing({-9, 0, -10}), 0.95f);
}

TEST_F(HeroMovement, TheUpperBodyRelaxesEightSecondsAfterTheLastShot) {
  LoadArena();
  hero()->SetActiveWeapon(gm()->m_weapons[1]);  // two-handed
  hero()->Shoot();
  EXPECT_FLOAT_EQ(anim()->GetFloat("Body_Horizontal_f"), 0.5f);
  RunFor(7.8);
  EXPECT_FLOAT_EQ(anim()->GetFloat("Body_Horizontal_f"), 0.5f);
  RunFor(0.4);
  EXPECT_FLOAT_EQ(anim()->GetFloat("Body_Horizontal_f"), 0.0f);
}

// Enemies and tombs inside the sensing volume are picked only with m_autoShoot set, and enemies
// only while alive. The sensing ray passes through trigger volumes, the enemy's own (larger) tap
// target among them, to meet its body.
TEST_F(HeroMovement, TheSensingVolumeTargetsOnlyWithAutoShoot) {
  struct Case {
    const char* what;
    bool autoShoot;
    bool dead;
    bool targeted;
  };
  for (Case c : {Case{"enemy", false, false, false}, Case{"tomb", false, false, false},
                 Case{"enemy", true, true, false}, Case{"enemy", true, false, true},
                 Case{"tomb", true, false, true}}) {
    SCOPED_TRACE(testing::Message()
                 << c.what << " autoShoot " << c.autoShoot << " dead " << c.dead);
    GameObject* target = nullptr;
    LoadArena([&](Scene& s) {
      if (std::string(c.what) == "enemy") {
        target = AddEnemy(s, {3, 0, 5})->gameObject();
      } else {
        target = s.CreateObject("Tomb");
        target->SetTag("Spawner");
        target->transform().SetPosition({3, 0, 5});
        auto* box = target->AddComponent<BoxCollider>();
        box->size = {1.2f, 2, 0.6f};
        box->center = {0, 1, 0};
      }
    });
    hero()->m_autoShoot = c.autoShoot;
    if (c.dead) target->GetComponent<Enemy>()->m_dead = true;
    RunFor(0.1);
    EXPECT_EQ(hero()->targetedEnemy.get() == target, c.targeted);
    EXPECT_EQ(anim()->GetBool("Shoot_b"), c.targeted);
  }
}

TEST_F(HeroMovement, RandomPointsAroundLieInTheFirstTwoAxesPlane) {
  LoadArena();
  hero()->transform().SetPosition({2, 0, 3});
  for (int i = 0; i < 50; ++i) {
    const Vec3 p = hero()->FindRandomPointAround(4);
    EXPECT_FLOAT_EQ(p.z, 3);
    EXPECT_LE(std::hypot(p.x - 2, p.y), 4.0001f);
  }
}

}  // namespace
}  // namespace ts::test
