// Bites on the hero: accepted and refused hits, the invulnerability window and death.
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "services/SoundManager.h"
#include "tests/combat/CombatFixture.h"

namespace ts::test {
namespace {

class HeroDamage : public CombatFixture {
 protected:
  CameraShake* shake() {
    return Camera::Main()->GetComponent<CameraShake>();
  }
  float SplashAlpha() { return canvas()->m_damageSplash->GetComponent<UiImage>()->color.a; }
  GameObject* outfit() {
    return hero()->gameObject()->GetChild(0)->FindChild("JungleCommando_mesh");
  }
};

TEST_F(HeroDamage, ABiteOpensAFiveSecondWindow) {
  LoadArena(ELevelType::Tutorial);
  Frames(1);
  ASSERT_EQ(canvas()->m_hearts, 2);

  EXPECT_TRUE(hero()->GetDamage(1));
  EXPECT_EQ(hero()->m_health, 1);
  EXPECT_EQ(canvas()->m_hearts, 1);
  EXPECT_NEAR(SplashAlpha(), 0.7f, 0.05f);
  EXPECT_TRUE(shake()->Enabled());
  EXPECT_FLOAT_EQ(shake()->shakeDuration, Hero::DAMAGE_CAMSHAKE_DURATION);
  EXPECT_FALSE(outfit()->ActiveSelf());
  EXPECT_TRUE(hero()->m_invulnerable);

  // A second bite 0.3 s later is refused: no flash, no heart, the shake is not renewed.
  RunFor(0.3);
  const float shakeLeft = shake()->shakeDuration;
  EXPECT_FALSE(hero()->GetDamage(1));
  EXPECT_EQ(hero()->m_health, 1);
  EXPECT_EQ(canvas()->m_hearts, 1);
  EXPECT_LT(SplashAlpha(), 0.2f) << "the first flash fades and no new one comes";
  EXPECT_FLOAT_EQ(shake()->shakeDuration, shakeLeft);

  RunFor(4.6);
  EXPECT_TRUE(hero()->m_invulnerable);
  RunFor(0.2);
  EXPECT_FALSE(hero()->m_invulnerable);

  // A medkit brings the second point back; the next bite opens a new window and the lost
  // part of the outfit stays lost.
  hero()->m_health = 2;
  EXPECT_TRUE(hero()->GetDamage(1));
  EXPECT_EQ(hero()->m_health, 1);
  EXPECT_TRUE(hero()->m_invulnerable);
  EXPECT_FALSE(outfit()->ActiveSelf());
  EXPECT_FALSE(hero()->m_dead);
}

TEST_F(HeroDamage, TheBiteAtOnePointKills) {
  LoadArena(ELevelType::Tutorial, [](Scene& s) {
    s.FindByName("Hero")->AddComponent<NavMeshAgent>();
    GameObject* g = s.CreateObject("SoundManager");
    SoundManager* sm = g->AddComponent<SoundManager>();
    sm->m_musicSource = g->AddComponent<AudioSource>();
  });
  Frames(1);
  anim()->SetBool("Shoot_b", true);
  anim()->SetBool("Reload_b", true);
  gm()->m_gold = 137;  // earned in this level
  hero()->GetDamage(1);
  RunFor(5.1);

  EXPECT_TRUE(hero()->GetDamage(1));  // a fatal hit is taken too
  EXPECT_TRUE(hero()->m_dead);
  EXPECT_EQ(canvas()->m_hearts, 0);  // both hearts grey
  EXPECT_NEAR(SplashAlpha(), 0.7f, 0.05f);
  EXPECT_TRUE(canvas()->m_gameOverMenu->ActiveSelf());
  EXPECT_TRUE(anim()->GetBool("Death_b"));
  EXPECT_FALSE(anim()->GetBool("Shoot_b"));
  EXPECT_FALSE(anim()->GetBool("Reload_b"));
  EXPECT_TRUE(hero()->navMeshAgent->IsStopped());
  EXPECT_FLOAT_EQ(SoundManager::get()->MusicVolume(), 0.5f);
  EXPECT_EQ(Prefs::GetInt("Monis"), 137);  // the gold is kept although the level is lost

  EXPECT_FALSE(hero()->GetDamage(1));  // the dead take no hits
  EXPECT_EQ(canvas()->m_hearts, 0);

  RunFor(2.9);
  EXPECT_FALSE(gm()->m_levelFinished);
  RunFor(0.2);
  EXPECT_TRUE(gm()->m_levelFinished);
}

TEST_F(HeroDamage, NoBiteCountsOnceTheLevelIsOver) {
  // A zombie a tomb released just before the win still walks up to the hero on the level-won
  // panel: its bites must not kill him (quitting while dead would reset the saved progress).
  LoadArena(ELevelType::Tutorial);
  Frames(1);
  gm()->m_levelFinished = true;
  EXPECT_FALSE(hero()->GetDamage(1));
  EXPECT_EQ(hero()->m_health, 2);
  EXPECT_EQ(canvas()->m_hearts, 2);
  Frames(1);
  EXPECT_EQ(SplashAlpha(), 0);
}

}  // namespace
}  // namespace ts::test
