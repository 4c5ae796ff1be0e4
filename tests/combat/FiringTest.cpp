// Firing: what one firing step of each weapon makes, reloading, switching weapons, and the hero's
// animation moments reaching its operations.
#include <algorithm>
#include <cmath>

#include "combat/Bullet.h"
#include "content/combat/CombatTemplates.h"
#include "content/models/HeroAnimations.h"
#include "platform/physics/Rigidbody.h"
#include "tests/combat/CombatFixture.h"

namespace ts::test {
namespace {

class Firing : public CombatFixture {};

TEST_F(Firing, OneStepOfEachWeapon) {
  struct Case {
    int weapon;  // catalogue index
    int bullets;
    float spread;  // largest sideways deviation
    bool perforating;
    const char* sound;
  } cases[] = {
      {0, 1, 0, false, SoundNames::GUN_SHOT},        {1, 1, 0, false, SoundNames::SMG_SHOT},
      {2, 4, 0.2f, false, SoundNames::SHOTGUN_SHOT}, {3, 1, 0, true, SoundNames::SNIPER_SHOT},
      {4, 1, 0, false, SoundNames::RIFLE_SHOT},      {5, 1, 0.35f, false, SoundNames::MINIGUN_SHOT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    LoadArena(ELevelType::Tutorial);
    Frames(1);
    Equip(c.weapon);
    const Weapon& w = gm()->m_weapons[c.weapon];
    const int shotsBefore = hero()->mAudioSource->Voice().OneShotCount();
    hero()->Shoot();

    std::vector<GameObject*> bullets = FlyingBullets();
    ASSERT_EQ(static_cast<int>(bullets.size()), c.bullets);
    for (GameObject* b : bullets) {
      Bullet* bullet = b->GetComponent<Bullet>();
      EXPECT_EQ(bullet->m_damage, w.m_damage);
      EXPECT_EQ(bullet->m_perforating, c.perforating);
      // The hero faces +z: the deviation is sideways only, within the weapon's spread.
      Vec3 d = bullet->m_direction;
      EXPECT_NEAR(d.Length(), 1.0f, 1e-5f);
      EXPECT_NEAR(d.y, 0.0f, 1e-5f);
      EXPECT_LE(std::fabs(d.x / d.z), c.spread + 1e-5f);
      EXPECT_EQ(b->transform().Position(), hero()->m_shootPoint->transform().Position());
    }
    EXPECT_EQ(Count("MuzzleFlash"), 1);  // one flash per step, also for four pellets
    const AudioVoice& voice = hero()->mAudioSource->Voice();
    ASSERT_EQ(voice.OneShotCount(), shotsBefore + 1);
    EXPECT_EQ(voice.OneShots().back().clip->Name(), c.sound);

    EXPECT_EQ(gm()->m_ammo, w.m_maxAmmo - 1);  // one unit per step, whatever the bullets
    EXPECT_EQ(canvas()->m_ammoTxt->Text(), std::to_string(w.m_maxAmmo - 1));
    // The shotgun and the rifle hold one shot: every step starts the reload.
    EXPECT_EQ(anim()->GetBool("Reload_b"), w.m_maxAmmo == 1);
    EXPECT_FLOAT_EQ(anim()->GetFloat("Body_Horizontal_f"), w.m_animType > 1 ? 0.5f : 0.0f);
    EXPECT_FLOAT_EQ(hero()->m_lastShotTime, Time::Now());
  }
}

TEST_F(Firing, ShotgunPelletsSpreadApart) {
  LoadArena(ELevelType::Tutorial);
  Frames(1);
  Equip(2);
  hero()->Shoot();
  std::vector<float> sideways;
  for (GameObject* b : FlyingBullets())
    sideways.push_back(b->GetComponent<Bullet>()->m_direction.x);
  ASSERT_EQ(sideways.size(), 4u);
  // Each pellet draws its own deviation.
  std::sort(sideways.begin(), sideways.end());
  EXPECT_LT(sideways.front(), sideways.back());
  // And flies along it, at the muzzle speed.
  Frames(3);
  for (GameObject* b : FlyingBullets()) {
    Vec3 v = b->GetComponent<Rigidbody>()->Velocity();
    EXPECT_NEAR(v.Length(), CombatTemplates::BULLET_SPEED, 0.5f);
    Vec3 d = b->GetComponent<Bullet>()->m_direction;
    EXPECT_NEAR(v.Normalized().x, d.x, 1e-3f);
    EXPECT_NEAR(v.Normalized().z, d.z, 1e-3f);
  }
}

TEST_F(Firing, AnUnknownWeaponTypeFiresNothing) {
  LoadArena(ELevelType::Tutorial);
  Frames(1);
  hero()->SetActiveWeapon(Weapon(7, "Crossbow", 3, 5, 1, 0, ""));
  RunFor(0.5);
  hero()->Shoot();
  EXPECT_TRUE(FlyingBullets().empty());
  EXPECT_EQ(Count("MuzzleFlash"), 0);
  EXPECT_EQ(hero()->mAudioSource->Voice().OneShotCount(), 0);
  EXPECT_EQ(gm()->m_ammo, 5);
  // The aiming pose and the shot time are still set.
  EXPECT_FLOAT_EQ(anim()->GetFloat("Body_Horizontal_f"), 0.5f);
  EXPECT_FLOAT_EQ(hero()->m_lastShotTime, Time::Now());
}

TEST_F(Firing, ReloadRefillsTheMagazine) {
  LoadArena(ELevelType::Tutorial);
  Frames(1);
  Equip(2);
  hero()->Shoot();
  ASSERT_EQ(gm()->m_ammo, 0);
  ASSERT_TRUE(anim()->GetBool("Reload_b"));
  hero()->ReloadGun();
  EXPECT_EQ(gm()->m_ammo, 1);
  EXPECT_FALSE(anim()->GetBool("Reload_b"));
  EXPECT_EQ(hero()->mAudioSource->Voice().OneShots().back().clip->Name(), SoundNames::GUN_RELOAD);
}

TEST_F(Firing, SwitchingWeaponsShowsTheModelAndRefills) {
  LoadArena(ELevelType::Tutorial);
  Frames(1);
  // Before the first frame the level controller equipped the selected pistol.
  EXPECT_EQ(hero()->m_currentWeapon.m_name, "Pistol");
  for (int i = 0; i < 3; ++i) hero()->Shoot();
  EXPECT_EQ(gm()->m_ammo, 9);

  Equip(1);
  EXPECT_EQ(gm()->m_maxAmmo, 24);
  EXPECT_EQ(gm()->m_ammo, 24);
  GameObject* container = hero()->m_weaponsContainer.get();
  for (int i = 0; i < container->transform().ChildCount(); ++i) {
    GameObject* model = container->GetChild(i);
    EXPECT_EQ(model->ActiveSelf(), model->Name() == "Weapon_SubMachineGun") << model->Name();
  }
  EXPECT_EQ(hero()->m_shootPoint->transform().Parent()->gameObject()->Name(),
            "Weapon_SubMachineGun");
  EXPECT_EQ(anim()->GetInt("WeaponType_int"), 7);
  EXPECT_EQ(canvas()->m_gunImage->sprite, canvas()->m_gunIconSprites[1]);
}

// The hero's own animation controller calls Shoot at each shot moment while the hero aims at a
// target in sight, ReloadGun at the end of the reload and ThrowGrenade at the release.
TEST_F(Firing, AnimationMomentsReachTheHero) {
  Enemy* target = nullptr;
  LoadArena(ELevelType::Tutorial, [&](Scene& s) { target = AddEnemy(s, {0, 0, 8}, 1000); });
  anim()->controller = HeroAnimations::Controller();
  Frames(1);
  Equip(1);  // the submachine gun: two shots per cycle
  hero()->targetedEnemy = target->gameObject();
  RunFor(3.0);
  const int fired = 24 - gm()->m_ammo;
  EXPECT_GE(fired, 8);  // about two shots per half-second cycle
  EXPECT_LT(target->m_health, 1000);
  hero()->targetedEnemy = nullptr;  // no target: the hero stops firing
  RunFor(0.5);
  EXPECT_FALSE(anim()->GetBool("Shoot_b"));
  const int ammo = gm()->m_ammo;
  RunFor(1.0);
  EXPECT_EQ(gm()->m_ammo, ammo);

  Equip(2);  // the shotgun: its only shot empties the magazine and starts the reload
  hero()->targetedEnemy = target->gameObject();
  RunFor(0.5);
  hero()->targetedEnemy = nullptr;
  EXPECT_EQ(gm()->m_ammo, 0);
  EXPECT_TRUE(anim()->GetBool("Reload_b"));
  RunFor(HeroAnimations::kReloadLength + 0.3);
  EXPECT_FALSE(anim()->GetBool("Reload_b"));
  EXPECT_EQ(gm()->m_ammo, 1);
  EXPECT_EQ(hero()->mAudioSource->Voice().OneShots().back().clip->Name(), SoundNames::GUN_RELOAD);

  ASSERT_EQ(Count("Grenade"), 0);
  hero()->StartRoutine("StartGrenadeLaunchment", hero()->StartGrenadeLaunchment());
  RunFor(1.0);
  EXPECT_EQ(Count("Grenade"), 1);
}

}  // namespace
}  // namespace ts::test
