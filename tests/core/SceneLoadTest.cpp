/*
 * Checks what a scene change destroys, what it carries over and when it takes effect, and that
 * random draws repeat for a given seed. The fixture registers two small scenes by index; the first
 * holds an ordinary object and one that asks to survive. The load tests hold references to objects
 * of the old scene and look at them again after the change, once for a direct load and once for a
 * background load. The random test needs no scene.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "tests/support/SceneFixture.h"

namespace ts {
namespace {

class Marker : public Component {
  TS_COMPONENT(Marker)
 public:
  int frames = 0;
  // Has to be set while the scene is being built, because Awake reads it once the scene goes live.
  bool keep = false;
  void Awake() override {
    if (keep) GameObject::DontDestroyOnLoad(gameObject());
  }
  void Update() override { ++frames; }
  void Tick() { ++ticks; }
  int ticks = 0;
  // Makes Tick reachable by name, which InvokeRepeating needs.
  void Reflect(Fields& f) override { f.method("Tick", &Marker::Tick); }
};

class SceneLoadTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    SceneManager::Register(1, "One", [](Scene& s) {
      s.CreateObject("one")->AddComponent<Marker>();
      GameObject* survivor = s.CreateObject("survivor");
      survivor->AddComponent<Marker>()->keep = true;
      // Created after the one that moves the object: must still wake in its new scene.
      survivor->AddComponent<Marker>();
    });
    SceneManager::Register(2, "Two", [](Scene& s) { s.CreateObject("two")->AddComponent<Marker>(); });
  }
};

TEST_F(SceneLoadTest, LoadReplacesObjectsAndKeepsSurvivors) {
  SceneManager::LoadScene(1);
  ASSERT_NE(SceneManager::FindByName("one"), nullptr);
  Ref<GameObject> one(SceneManager::FindByName("one"));
  Marker* survivor = SceneManager::FindByName("survivor")->GetComponent<Marker>();
  Ref<Marker> rs(survivor);
  // Due at 0.5 and 1.0 seconds. The two frames before the load and the 1.05 seconds after it pass
  // both times but not the third at 1.5, so two ticks are expected.
  survivor->InvokeRepeating("Tick", 0.5f, 0.5f);
  Frames(2);
  SceneManager::LoadScene(2);
  EXPECT_FALSE(one);
  ASSERT_TRUE(rs);
  EXPECT_NE(SceneManager::FindByName("two"), nullptr);
  EXPECT_EQ(SceneManager::ActiveIndex(), 2);
  RunFor(1.05);
  EXPECT_EQ(rs->ticks, 2) << "a survivor's timers go on in the new scene";
  EXPECT_GT(rs->frames, 60);
  // Index 1 is the second marker on the survivor, the one without keep; its frames show that it
  // was woken after the move and is updated in the new scene.
  EXPECT_GT(rs->gameObject()->GetComponents<Marker>()[1]->frames, 60);
}

TEST_F(SceneLoadTest, BackgroundLoadKeepsOldSceneRunningUntilSwap) {
  SceneManager::LoadScene(1);
  Marker* m = SceneManager::FindByName("one")->GetComponent<Marker>();
  Ref<Marker> old(m);
  Frames(1);
  SceneManager::LoadSceneAsync(2);
  EXPECT_TRUE(SceneManager::IsLoading());
  Frames(1);  // builds the new scene
  ASSERT_TRUE(old);
  // Copied now, because the swap in the next frame destroys the object and empties the reference.
  int framesBefore = old->frames;
  EXPECT_EQ(SceneManager::ActiveIndex(), 1);
  EXPECT_GT(framesBefore, 1) << "the old scene kept running";
  Frames(1);  // swaps it in
  EXPECT_FALSE(old);
  EXPECT_EQ(SceneManager::ActiveIndex(), 2);
  EXPECT_FALSE(SceneManager::IsLoading());
  // The level clock restarts at the swap, not when the load was requested.
  EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0, 1e-6);
}

TEST(RandomTest, ReproduciblePerSeedAndWithinRange) {
  // Alternates integer and float draws, so the comparison covers both overloads working on one
  // shared state.
  auto draw = [](uint64_t seed) {
    Random::InitState(seed);
    std::vector<float> v;
    for (int i = 0; i < 100; ++i) {
      v.push_back(static_cast<float>(Random::Range(0, 10)));
      v.push_back(Random::Range(-2.0f, 3.0f));
    }
    return v;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
  Random::InitState(7);
  for (int i = 0; i < 100000; ++i) {
    int n = Random::Range(3, 7);
    ASSERT_GE(n, 3);
    // The integer range excludes its upper bound, whereas the float range below may return it.
    ASSERT_LT(n, 7);
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    ASSERT_LE(Random::InsideUnitCircle().Length(), 1.0f);
    ASSERT_LE(Random::InsideUnitSphere().Length(), 1.0f);
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed range gives the lower argument back instead of failing.
  EXPECT_EQ(Random::Range(5, 2), 5);
  // Fixed reference draws: integer arithmetic only, so every platform gives these.
  Random::InitState(12345);
  std::vector<int> ref;
  for (int i = 0; i < 5; ++i) ref.push_back(Random::Range(0, 1000));
  // Any change to the generator or to how a draw is mapped onto the range alters these values, and
  // with them every sequence tied to a seed.
  EXPECT_EQ(ref, (std::vector<int>{66,740,815,216,165}));
}

}  // namespace
}  // namespace ts
