/*
 * Runs the hero and zombie animation controllers on their real models and checks what comes out:
 * when the clips' moments fire, where the muzzle points, which state is reached and where the
 * bones end up. A hero test calls Spawn, which loads a scene and points the fixture at its
 * objects, then sets animator parameters and advances time. The fake hero records each moment and
 * answers shots and reloads by switching animator flags, so it closes the same loop the controller
 * sees in play. The zombie test builds a fresh scene for each case and compares the resting poses
 * across them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/models/HeroAnimations.h"
#include "content/models/SoldierModel.h"
#include "content/models/ZombieAnimations.h"
#include "content/models/ZombieModel.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "tests/support/SceneFixture.h"

namespace ts {
namespace {

// Stands in for the hero: receives the animation moments and, like the hero, reloads when the
// magazine is empty and keeps asking to shoot while it has a target.
class FakeHero : public Component {
  TS_COMPONENT(FakeHero)

 public:
  struct Shot {
    float time;
    Vec3 muzzle;   // in the hero's own space
    Vec3 forward;  // muzzle direction in the hero's space
  };
  Ref<Animator> anim;
  Ref<GameObject> weapon;
  Ref<GameObject> launchPoint;
  bool hasTarget = false;
  int magazine = 0;  // 0: never runs dry
  // Rounds left. It counts down only while magazine is above 0, and Spawn starts it full.
  int ammo = 0;
  std::vector<Shot> shots;
  std::vector<float> reloads, throws;
  std::vector<Vec3> releasePoints;
  std::string log;  // "S" per shot, "R" per reload, "T" per throw

  // Raises the flag again on each frame with a target, so the clearing done in Shoot lasts only
  // until the next Update. The controller therefore has to reload even though shooting is asked
  // for again.
  void Update() override {
    if (hasTarget) anim->SetBool("Shoot_b", true);
  }
  void Shoot() {
    Transform& muzzle = weapon->FindChild("ShootPoint")->transform();
    // Stored in the hero's own space, which takes out the position and the turn given in Spawn, so
    // tests can compare with plain forward and height values.
    shots.push_back({Time::Now(), transform().InverseTransformPoint(muzzle.Position()),
                     transform().InverseTransformDirection(muzzle.Forward())});
    log += 'S';
    // With magazine 0 the test stops before the decrement, so ammo is left alone and no reload is
    // requested. With magazine 3, ammo goes 2, 1, 0 and the third shot asks for the reload.
    if (magazine > 0 && --ammo <= 0) {
      anim->SetBool("Shoot_b", false);
      anim->SetBool("Reload_b", true);
    }
  }
  void ReloadGun() {
    reloads.push_back(Time::Now());
    log += 'R';
    ammo = magazine;
    // Withdraws the request that Shoot raised. Ammo is full again by then, so the next shot counts
    // down from a whole magazine.
    anim->SetBool("Reload_b", false);
  }
  void ThrowGrenade() {
    throws.push_back(Time::Now());
    log += 'T';
    releasePoints.push_back(transform().InverseTransformPoint(launchPoint->transform().Position()));
  }
  // Registers the handlers under the names the animation moments use; a method renamed here has to
  // be renamed in the clips as well.
  void Reflect(Fields& f) override {
    f.method("Shoot", &FakeHero::Shoot);
    f.method("ReloadGun", &FakeHero::ReloadGun);
    f.method("ThrowGrenade", &FakeHero::ThrowGrenade);
  }
};

// The raw pointers and parts refer to the objects of the latest Spawn, so a test that spawns in a
// loop has to read them anew after each call.
class HeroAnimationTest : public test::SceneFixture {
 protected:
  FakeHero* hero = nullptr;
  Animator* anim = nullptr;
  SoldierModel::Parts parts;

  // A hero turned sideways, holding the weapon of that catalogue name.
  void Spawn(const std::string& weapon, int weaponType, int magazine = 0) {
    Load([&](Scene& s) {
      GameObject* root = s.CreateObject("Hero");
      // Away from the origin and turned by 90 degrees, so world space and hero space differ and
      // mixing them up makes the checks fail.
      root->transform().SetPositionAndRotation({3, 0, -2}, Quat::Euler(0, 90, 0));
      hero = root->AddComponent<FakeHero>();
      anim = root->AddComponent<Animator>();
      anim->controller = HeroAnimations::Controller();
      parts = SoldierModel::Build(s, &root->transform());
      for (Transform* w : parts.weapons->transform().Children())
        w->gameObject()->SetActive(w->gameObject()->Name() == "Weapon_" + weapon);
      hero->anim = anim;
      hero->weapon = parts.weapons->FindChild("Weapon_" + weapon);
      hero->launchPoint = parts.grenadeLaunchPoint;
      // Both start equal, so the first reload comes after exactly one full magazine.
      hero->magazine = hero->ammo = magazine;
    });
    anim->SetInt("WeaponType_int", weaponType);
  }
};

// Fires each weapon for several cycles, counts the shots in each cycle and checks the direction
// and height of the muzzle at every shot after the fade-in.
TEST_F(HeroAnimationTest, EachWeaponFiresItsVolleyPerCycleWithTheMuzzleForward) {
  struct Case {
    const char* weapon;
    int type;
    int perCycle;
  };
  const std::vector<Case> cases = {{"Pistol", 1, 1}, {"AssaultRifle01", 2, 3}, {"Shotgun", 4, 1},
                                   {"Rifle", 5, 1},  {"SubMachineGun", 7, 2},  {"Minigun", 9, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    // Stays 0 when no shoot cycle is listed for the weapon type; the assertion below then stops
    // the test before anything is divided by it.
    float cycle = 0;
    for (const auto& k : HeroAnimations::ShootCycles())
      if (k.weaponType == c.type) cycle = k.length;
    ASSERT_GT(cycle, 0);
    Spawn(c.weapon, c.type);
    anim->SetFloat("Body_Horizontal_f", c.type > 1 ? 0.5f : 0.0f);
    hero->hasTarget = true;
    // Steps of 1/600 s keep the recorded times within about 2 ms of the clip's moments, fine
    // enough to tell the shots of a volley apart.
    const double frame = 1.0 / 600;
    // Allows 0.3 s to get going plus five cycles, though only four are checked, so a cut-off fifth
    // does no harm. A cycle of 0.5 s would give 2.8 s, or 1680 frames.
    Frames(static_cast<int>((0.3 + 5 * cycle) / frame), frame);

    const auto& shots = hero->shots;
    ASSERT_GE(shots.size(), static_cast<size_t>(4 * c.perCycle));
    // Group the shots by cycle from the first one: every full cycle holds one volley.
    std::map<int, int> perCycle;
    // The added 0.01 s keeps a shot that lands just before a cycle boundary in the right group.
    // With a 0.5 s cycle, a shot at 0.499 s would otherwise be cut down to group 0 instead of 1.
    for (const auto& s : shots)
      ++perCycle[static_cast<int>((s.time - shots[0].time + 0.01f) / cycle)];
    for (int k = 0; k < 4; ++k) EXPECT_EQ(perCycle[k], c.perCycle) << "cycle " << k;

    for (size_t i = 0; i < shots.size(); ++i) {
      if (shots[i].time - shots[0].time < 0.2f) continue;  // still fading in from the idle arms
      // The dot product of two unit vectors is the cosine of their angle, so this allows the
      // muzzle to stray up to 20 degrees from straight ahead.
      EXPECT_GT(Dot(shots[i].forward, Vec3::Forward()), std::cos(20 * kDeg2Rad)) << "shot " << i;
      EXPECT_GT(shots[i].muzzle.z, 0.2f) << "in front of the body";
      EXPECT_GT(shots[i].muzzle.y, 0.8f);
      EXPECT_LT(shots[i].muzzle.y, 1.7f);
    }
  }
}

// Checks the order of shots and reloads through the log, then the time between them through the
// recorded moments.
TEST_F(HeroAnimationTest, EmptyMagazineAlternatesShotsAndReloads) {
  struct Case {
    const char* weapon;
    int type;
    int magazine;
    std::string pattern;
  };
  // A magazine of 1 reloads after every shot; a magazine of 3 gives three shots for each reload.
  const std::vector<Case> cases = {{"Shotgun", 4, 1, "SRSRSR"}, {"Pistol", 1, 3, "SSSRSSSR"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    Spawn(c.weapon, c.type, c.magazine);
    hero->hasTarget = true;
    RunFor(8.0);
    // Eight seconds may log more than the pattern, so only the start is compared.
    ASSERT_GE(hero->log.size(), c.pattern.size());
    EXPECT_EQ(hero->log.substr(0, c.pattern.size()), c.pattern);
    // Each reload comes at the end of the 1 s reload clip after the shot that emptied the gun.
    for (size_t i = 0; i < hero->reloads.size(); ++i) {
      // Shots are stored in time order, so the last one that passes the test below is the shot
      // that emptied the gun.
      float lastShot = 0;
      for (const auto& s : hero->shots)
        if (s.time < hero->reloads[i]) lastShot = s.time;
      float wait = hero->reloads[i] - lastShot;
      EXPECT_GE(wait, HeroAnimations::kReloadLength);
      // The extra 0.1 s leaves room for the change of state and for whole frames.
      EXPECT_LT(wait, HeroAnimations::kReloadLength + 0.1f);
    }
  }
}

// Interrupts steady fire with a throw and checks that there is exactly one release, that it
// happens in time and in front of the hero, and that firing comes back.
TEST_F(HeroAnimationTest, ThrowReleasesOneGrenadeInFrontBeforeTheThrowEnds) {
  Spawn("AssaultRifle01", 2);
  hero->hasTarget = true;
  RunFor(1.0);
  size_t before = hero->shots.size();
  ASSERT_GT(before, 0u);
  // The hero's throwing sequence: weapon type 10 for 1.5 s, then back.
  anim->SetInt("WeaponType_int", HeroAnimations::kThrowWeaponType);
  float start = Time::Now();
  RunFor(1.5);
  anim->SetInt("WeaponType_int", 2);
  ASSERT_EQ(hero->throws.size(), 1u);
  EXPECT_LT(hero->throws[0] - start, 1.5f);
  // The assault rifle fires three shots per cycle, so up to three more may follow the switch to
  // the throw.
  EXPECT_LE(hero->shots.size(), before + 3) << "at most the volley under way finishes";
  Vec3 release = hero->releasePoints[0];
  EXPECT_GT(release.z, 0.2f);
  EXPECT_GT(release.y, 1.2f);
  RunFor(1.5);
  // Counted again after the weapon type is back, to show that leaving the throw does not release a
  // second grenade.
  EXPECT_EQ(hero->throws.size(), 1u);
  EXPECT_GT(hero->shots.size(), before + 3) << "firing resumes";
}

// Kills the hero while he fires, then raises the shoot and reload flags by hand to show that the
// dead state ignores both.
TEST_F(HeroAnimationTest, DeathLaysTheHeroDownAndStopsEveryShot) {
  Spawn("Pistol", 1);
  hero->hasTarget = true;
  RunFor(0.5);
  anim->SetBool("Death_b", true);
  anim->SetBool("Shoot_b", false);
  // Without this, Update would raise Shoot_b again on the next frame.
  hero->hasTarget = false;
  RunFor(1.5);
  EXPECT_EQ(anim->CurrentStateName(0), "Death");
  EXPECT_EQ(anim->CurrentStateName(HeroAnimations::kUpperBodyLayer), "Dead");
  // The hero's root stands at height 0, so this world height is also the height above the ground.
  EXPECT_LT(parts.limbs[Rig::Hips]->transform().Position().y, 0.35f);
  size_t shots = hero->shots.size();
  // No target is set and no handler runs, so nothing clears these flags and they stay raised for
  // the full two seconds.
  anim->SetBool("Shoot_b", true);
  anim->SetBool("Reload_b", true);
  RunFor(2.0);
  EXPECT_EQ(hero->shots.size(), shots);
  EXPECT_TRUE(hero->reloads.empty());
}

// Samples the leg and the gun over 60 frames of running, then hides the gear and checks that only
// the gear stops following the body.
TEST_F(HeroAnimationTest, LegsRunWhileTheUpperBodyHoldsItsAimAndTheGearCanGo) {
  Spawn("AssaultRifle01", 2);
  anim->SetFloat("Speed_f", 1);
  anim->SetFloat("Body_Horizontal_f", 0.5f);
  RunFor(0.5);
  Transform& thigh = parts.limbs[Rig::ThighL]->transform();
  Transform& muzzle = hero->weapon->FindChild("ShootPoint")->transform();
  float thighSwing = 0, worstAim = 1;
  Quat firstThigh = thigh.LocalRotation();
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    // Keeps the largest turn away from the first sampled pose, while worstAim keeps the smallest
    // cosine, so one bad frame is enough to fail the aim check.
    thighSwing = std::max(thighSwing, Quat::Angle(firstThigh, thigh.LocalRotation()));
    Vec3 f = hero->transform().InverseTransformDirection(muzzle.Forward());
    worstAim = std::min(worstAim, Dot(f, Vec3::Forward()));
  }
  EXPECT_GT(thighSwing, 40.0f);
  EXPECT_GT(worstAim, std::cos(15 * kDeg2Rad));

  // A hit hides the gear; the body and the gun keep moving with the clips.
  GameObject* gearChest = parts.commandoMesh->FindChild(Rig::Path(Rig::Chest));
  ASSERT_NE(gearChest, nullptr);
  EXPECT_LT(Quat::Angle(gearChest->transform().LocalRotation(),
                        parts.limbs[Rig::Chest]->transform().LocalRotation()),
            1e-3f)
      << "the gear follows the body";
  parts.commandoMesh->SetActive(false);
  Quat frozen = gearChest->transform().LocalRotation();
  // Changing the body turn moves the chest away from the pose the hidden gear was left in; without
  // it the two might still agree.
  anim->SetFloat("Body_Horizontal_f", 0);
  RunFor(0.5);
  EXPECT_EQ(gearChest->transform().LocalRotation(), frozen);
  EXPECT_GT(Quat::Angle(frozen, parts.limbs[Rig::Chest]->transform().LocalRotation()), 1.0f);
}

class ZombieAnimationTest : public test::SceneFixture {};

// Sets the parameters of each case, lets the controller settle and checks the state name; for
// deaths it also compares the resting pose with those of the earlier deaths.
TEST_F(ZombieAnimationTest, ParametersPickTheStateAndEachDeathLiesDifferently) {
  struct Case {
    const char* name;
    bool idle, eat, dead;
    int deathType;
    const char* state;
  };
  // Death 1 keeps idle set and death 2 keeps eat set, which shows that dead takes precedence over
  // both.
  const std::vector<Case> cases = {
      {"chasing", false, false, false, 0, "Walk"},  {"frightened", true, false, false, 0, "Idle"},
      {"feeding", false, true, false, 0, "Eat"},    {"death 0", false, false, true, 0, "Death0"},
      {"death 1", true, false, true, 1, "Death1"},  {"death 2", false, true, true, 2, "Death2"},
      {"death 3", false, false, true, 3, "Death3"},
  };
  std::vector<Vec3> lying;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animator* anim = nullptr;
    GameObject* hips = nullptr;
    Load([&](Scene& s) {
      GameObject* z = s.CreateObject("Zombie");
      anim = z->AddComponent<Animator>();
      anim->controller = ZombieAnimations::Controller();
      GameObject* model = s.CreateObject("Model", &z->transform());
      ZombieModel::BuildVariants(s, &model->transform());
      // As a zombie picks its kind: every variant off but the chosen one.
      for (int i = 1; i < model->transform().ChildCount(); ++i)
        model->GetChild(i)->SetActive(i == 4);
      // Child 0 holds the shared objects, so child 4 is variant 3. The hips are taken from the one
      // variant left active.
      hips = model->GetChild(4)->FindChild("Hips");
    });
    // Lets the controller run in its starting state first, so the cases are reached by
    // transitions. The four parameters are then set between two frames and seen together.
    Frames(5);
    anim->SetBool("idle", c.idle);
    anim->SetBool("eat", c.eat);
    anim->SetInt("deathType", c.deathType);
    anim->SetBool("dead", c.dead);
    RunFor(2.0);
    EXPECT_EQ(anim->CurrentStateName(), c.state);
    if (c.dead) {
      Vec3 p = hips->transform().Position();
      EXPECT_LT(p.y, 0.5f) << "lies on the ground";
      Vec3 up = hips->transform().Up();
      // The point one unit along the spine from the hips tells poses apart even when the hips rest
      // in the same place. Falling to opposite sides would put these points 2 apart.
      for (const Vec3& other : lying) EXPECT_GT((other - (p + up)).Length(), 0.3f);
      lying.push_back(p + up);  // where the body and its spine end up
    }
  }
}

}  // namespace
}  // namespace ts
