// The camera shake started by the hero's hits, and the level-won fireworks under the main camera.
#include <algorithm>
#include <map>

#include "platform/render/ParticleSystem.h"
#include "services/CameraShake.h"
#include "tests/hero/HeroFixture.h"

namespace ts::test {
namespace {

class CameraEffects : public HeroFixture {
 protected:
  // The arena with a camera that stays where the shake leaves it (no follow).
  void LoadStill() {
    LoadArena();
    shake = camera()->GetComponent<CameraShake>();
    hero()->ViewCamera = nullptr;
  }
  // A bite as the hero takes it, made to land again and again.
  void Hit() {
    hero()->m_health = Hero::MAX_HEALTH;
    hero()->SetVulnerable();
    ASSERT_TRUE(hero()->GetDamage(1));
  }
  Transform& cam() { return Camera::Main()->transform(); }
  CameraShake* shake = nullptr;
};

TEST_F(CameraEffects, ASecondHitKeepsTheFirstRestPose) {
  for (auto type : {CameraShake::ShakeType::Random, CameraShake::ShakeType::Rotate}) {
    SCOPED_TRACE(static_cast<int>(type));
    LoadStill();
    ASSERT_NE(shake, nullptr);
    shake->shakeType = type;
    const Vec3 restPos = cam().Position();
    const Quat restRot = cam().Rotation();
    Hit();
    EXPECT_TRUE(shake->Enabled());
    EXPECT_FLOAT_EQ(shake->shakeDuration, Hero::DAMAGE_CAMSHAKE_DURATION);
    RunFor(0.25);
    ASSERT_GT(Distance(cam().Position(), restPos), 1e-4f) << "the camera jitters";
    Hit();  // from a jittered pose
    EXPECT_FLOAT_EQ(shake->shakeDuration, Hero::DAMAGE_CAMSHAKE_DURATION) << "time reset";
    RunFor(0.45);
    EXPECT_TRUE(shake->Enabled()) << "the second hit's half second is not over";
    RunFor(0.1);
    EXPECT_FALSE(shake->Enabled());
    EXPECT_LT(Distance(cam().Position(), restPos), 1e-5f);
    EXPECT_LT(Quat::Angle(cam().Rotation(), restRot), 0.01f);
  }
}

// The follow camera of a walking hero, with frames at 60 Hz and physics steps at 50 Hz: in every
// frame it stands exactly at the follow offset (no judder against the hero), and a hit's shake
// jitters it around that moving pose instead of pinning it where the hit found the hero.
TEST_F(CameraEffects, TheCameraFollowsAWalkingHeroInEveryFrameAndThroughAShake) {
  for (auto type : {CameraShake::ShakeType::Random, CameraShake::ShakeType::Rotate}) {
    SCOPED_TRACE(static_cast<int>(type));
    LoadArena();
    shake = camera()->GetComponent<CameraShake>();
    shake->shakeType = type;
    const auto offBy = [&] {
      return Distance(cam().Position(), hero()->transform().Position() + Hero::CAMERA_OFFSET);
    };
    Press({0, 0, kFloorHalf - 1});
    RunFor(0.5);
    ASSERT_GT(agent()->Velocity().Length(), 2.0f) << "walking";
    float worst = 0;
    for (int f = 0; f < 30; ++f) {
      Frames(1);
      worst = std::max(worst, offBy());
    }
    EXPECT_LT(worst, 1e-3f);

    const Vec3 hitAt = hero()->transform().Position();
    const float reach = shake->shakeAmount;
    Hit();
    float farthest = 0;
    for (int f = 0; f < 60 && shake->Enabled(); ++f) {
      Frames(1);
      farthest = std::max(farthest, offBy());
    }
    EXPECT_FALSE(shake->Enabled());
    EXPECT_GT(Distance(hero()->transform().Position(), hitAt), 1.5f) << "walked on meanwhile";
    EXPECT_LE(farthest, reach + 1e-3f) << "the shake stays around the followed pose";
    EXPECT_LT(offBy(), 1e-3f) << "and ends on it";
  }
}

// Random shakes keep their amount; each Rotate shake runs it down by its duration.
TEST_F(CameraEffects, RotateShakesRunTheirAmountDown) {
  LoadStill();
  Hit();
  RunFor(0.6);
  EXPECT_FLOAT_EQ(shake->shakeAmount, 0.7f);

  shake->shakeType = CameraShake::ShakeType::Rotate;
  Hit();
  RunFor(0.6);
  EXPECT_NEAR(shake->shakeAmount, 0.2f, 0.02f);
  Hit();
  RunFor(0.6);
  EXPECT_NEAR(shake->shakeAmount, -0.3f, 0.02f) << "not restored between shakes";
}

class Fireworks : public HeroFixture {
 protected:
  // Frames for `seconds`; for each firework, the game times at which it burst.
  std::map<GameObject*, std::vector<float>> Watch(double seconds) {
    std::map<GameObject*, std::vector<float>> bursts;
    std::map<GameObject*, size_t> last;
    GameObject* holder = Camera::Main()->gameObject()->GetChild(0);
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      Frames(1);
      for (int i = 0; i < holder->transform().ChildCount(); ++i) {
        GameObject* g = holder->GetChild(i);
        auto* ps = g->GetComponent<ParticleSystem>();
        const size_t n = g->ActiveInHierarchy() ? ps->ParticleCount() : 0;
        if (n >= last[g] + static_cast<size_t>(ps->burstCount) / 2)
          bursts[g].push_back(Time::Now());
        last[g] = n;
      }
    }
    return bursts;
  }
};

// Every effect under the holder fires once, 0.3 s after the one before; on level 50 the whole
// round plays twice.
TEST_F(Fireworks, FireOnceAndTwiceOnTheLastLevel) {
  for (int level : {7, 50}) {
    SCOPED_TRACE(level);
    LoadArena();
    SceneManager::FindObjectOfType<LevelManager>()->m_currentLevel = level;
    GameObject* holder = Camera::Main()->gameObject()->GetChild(0);
    ASSERT_EQ(holder->transform().ChildCount(), HeroEffects::FIREWORK_COUNT);
    for (int i = 0; i < holder->transform().ChildCount(); ++i)
      EXPECT_FALSE(holder->GetChild(i)->ActiveSelf()) << "waiting to be fired";
    gm()->StartRoutine("TriggerCameraFireworks", gm()->TriggerCameraFireworks());
    const float start = Time::Now();
    auto bursts = Watch(4);
    const size_t rounds = level == 50 ? 2 : 1;
    // A wait ends in the first frame after its time: each may run one frame long.
    const float frame = 1.0f / 60 + 1e-3f;
    float previous = start - 0.3f;
    for (int i = 0; i < holder->transform().ChildCount(); ++i) {
      const std::vector<float>& times = bursts[holder->GetChild(i)];
      ASSERT_EQ(times.size(), rounds) << "firework " << i;
      EXPECT_GE(times[0] - previous, 0.3f - 1e-3f) << "firework " << i;
      EXPECT_LE(times[0] - previous, 0.3f + frame) << "firework " << i;
      previous = times[0];
      if (rounds == 2) {
        EXPECT_GE(times[1] - times[0], 0.3f * HeroEffects::FIREWORK_COUNT - 1e-3f);
        EXPECT_LE(times[1] - times[0], (0.3f + frame) * HeroEffects::FIREWORK_COUNT);
      }
      EXPECT_TRUE(holder->GetChild(i)->ActiveSelf()) << "nothing is put away afterwards";
    }
  }
}

TEST_F(Fireworks, ACameraWithoutAHolderFiresNothing) {
  LoadArena();
  GameObject::DestroyImmediate(Camera::Main()->gameObject()->GetChild(0));
  gm()->StartRoutine("TriggerCameraFireworks", gm()->TriggerCameraFireworks());
  EXPECT_FALSE(gm()->IsRoutineRunning("TriggerCameraFireworks"));
}

}  // namespace
}  // namespace ts::test
