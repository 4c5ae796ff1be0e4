// The coins of the play field: the rising coin of every gold coin earned (its rise, lifetime,
// facing and jingle, with many at once ringing only a few jingles), and the physical coin.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/templates/Templates.h"
#include "content/ui/CoinModels.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "services/SoundManager.h"
#include "tests/support/SceneFixture.h"
#include "ui/Coin.h"
#include "ui/CoinEarnedEffect.h"

namespace ts::test {
namespace {

class CoinsTest : public SceneFixture {
 protected:
  // A scene with the sound manager, a main camera and a "Body" standing in for what paid.
  // A fresh engine each time: the sound manager outlives its scene.
  void LoadField(double jingleSeconds) {
    Engine::Reset();
    jingle = std::make_shared<const AudioClip>(AudioClip::FromFloat(
        "jingle", 1, std::vector<float>(static_cast<size_t>(44100 * jingleSeconds), 0.1f)));
    Load([this](Scene& s) {
      GameObject* sound = s.CreateObject("SoundManager");
      sm = sound->AddComponent<SoundManager>();
      sm->m_SFXSource = sound->AddComponent<AudioSource>();
      sm->m_purchaseClip = jingle;
      GameObject* camera = s.CreateObject("Camera");
      camera->SetTag("MainCamera");
      camera->AddComponent<Camera>();
      camera->transform().SetPosition({0, 12, -6});
      body = s.CreateObject("Body");
      body->transform().SetPosition({3, 0, 4});
    });
  }
  std::vector<CoinEarnedEffect*> Spawn(int n) {
    std::vector<CoinEarnedEffect*> coins;
    GameObject* prefab = Templates::Find(Templates::COIN_EARNED_EFFECT);
    for (int i = 0; i < n; ++i)
      coins.push_back(
          GameObject::Instantiate(prefab, &body->transform())->GetComponent<CoinEarnedEffect>());
    return coins;
  }
  // Frames with the sound output advanced after each, as the program runs them.
  void Step(int n) {
    for (int i = 0; i < n; ++i) {
      Engine::Frame(1.0 / 60.0);
      AudioDevice::Get().Update(1.0 / 60.0);
    }
  }
  int Jingles() const { return sm->m_SFXSource->Voice().OneShotCount(); }
  int Sounding() const { return static_cast<int>(sm->m_SFXSource->Voice().OneShots().size()); }

  std::shared_ptr<const AudioClip> jingle;
  SoundManager* sm = nullptr;
  GameObject* body = nullptr;
};

TEST_F(CoinsTest, ARisingCoinFacesTheCameraRisesOneAndAHalfUnitsAndIsGoneAfterThreeSeconds) {
  LoadField(0.5);
  CoinEarnedEffect* coin = Spawn(1).front();
  Ref<GameObject> object = coin->gameObject();
  ASSERT_NE(coin->gameObject()->GetChild(0), nullptr) << "the coin's model";
  const Vec3 start = object->transform().Position();
  Frames(1);
  const Vec3 toCamera = (Vec3{0, 12, -6} - start).Normalized();
  EXPECT_GT(Dot(object->transform().Forward(), toCamera), 0.999f);

  RunFor(2.95);
  ASSERT_TRUE(object);
  EXPECT_NEAR(object->transform().Position().y - start.y, 1.5f, 0.05f);
  EXPECT_NEAR(object->transform().Position().x, start.x, 1e-4f) << "it rises straight up";
  RunFor(0.1);
  EXPECT_FALSE(object);
}

TEST_F(CoinsTest, ManyCoinsAtOnceRingACascadeOfAFewJingles) {
  struct Case {
    double jingleSeconds;
    int coins, jingles;
  } cases[] = {
      {0.5, 1, 1},   // one coin, one jingle
      {0.5, 10, 3},  // a tomb's ten coins: three jingles, one a frame
      {0.02, 6, 6},  // short jingles end before the next: every coin rings
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    LoadField(c.jingleSeconds);
    const std::vector<CoinEarnedEffect*> coins = Spawn(c.coins);
    Step(1);
    EXPECT_EQ(Jingles(), 1) << "one jingle starts in a frame";
    int most = 0;
    for (int i = 0; i < 30; ++i) {
      most = std::max(most, Sounding());
      Step(1);
    }
    EXPECT_EQ(Jingles(), c.jingles);
    EXPECT_LE(most, CoinEarnedEffect::MAX_SIMULTANEOUS_JINGLES);
    // The coins themselves all appear, fanned out around the spot.
    EXPECT_EQ(static_cast<int>(coins.size()), c.coins);
    if (c.coins > 1) {
      EXPECT_NE(coins[0]->gameObject()->GetChild(0)->transform().Position(),
                coins[1]->gameObject()->GetChild(0)->transform().Position());
    }
  }
}

TEST_F(CoinsTest, APhysicalCoinJumpsUpwardsSpinsAndVanishesInSparks) {
  LoadField(0.5);
  GameObject* prefab = Templates::Find(CoinModels::COIN);
  ASSERT_NE(prefab, nullptr);
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    Random::InitState(seed);
    Coin* coin = GameObject::Instantiate(prefab, Vec3{0, 5, 0}, Quat::Identity())
                     ->GetComponent<Coin>();
    Frames(2);
    EXPECT_GT(coin->GetComponent<Rigidbody>()->Velocity().y, 0.5f * Coin::JUMP_IMPULSE * 0.5f)
        << "seed " << seed;
  }
  // A coin held still spins about its up axis at 90 degrees a second.
  Coin* held = GameObject::Instantiate(prefab, Vec3{10, 0, 0}, Quat::Identity())
                   ->GetComponent<Coin>();
  held->GetComponent<Rigidbody>()->isKinematic = true;
  Ref<GameObject> object = held->gameObject();
  Frames(1);
  const Vec3 before = object->transform().Forward();
  RunFor(0.5);
  EXPECT_NEAR(std::acos(std::clamp(Dot(before, object->transform().Forward()), -1.f, 1.f)) *
                  kRad2Deg,
              45, 1.5);

  Coin* sparkling = GameObject::Instantiate(prefab, Vec3{-10, 0, 0}, Quat::Identity())
                       ->GetComponent<Coin>();
  sparkling->StartRoutine("DestroySparkingly", sparkling->DestroySparkingly());
  Ref<GameObject> sparklingObject = sparkling->gameObject();
  RunFor(3.05);
  EXPECT_FALSE(object);
  EXPECT_FALSE(sparklingObject);
  EXPECT_NE(SceneManager::FindByName(CoinModels::COIN_SPARKS), nullptr);
}

}  // namespace
}  // namespace ts::test
