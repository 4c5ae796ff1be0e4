/*
 * Checks when components, objects and scene systems get their hooks, how destruction empties
 * references, and how poses follow the parent chain. Most tests build a small scene through Load,
 * step it with Frames or RunFor, and then read what the probes recorded. One-off hooks go into a
 * shared text log where their order matters, while per-frame hooks only raise counters. Tests that
 * change the global time scale set it back to 1 before they end. The transform test needs no
 * frames and works on a scene of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"
#include "tests/support/SceneFixture.h"

namespace ts {
namespace {

// Outlives each test, so the fixture empties it during set-up; otherwise back() could return an
// entry left by an earlier test.
std::vector<std::string> g_log;

// The frame hooks count instead of logging, so the last log entry stays the latest one-off hook
// however many frames have run.
class Probe : public Component {
  TS_COMPONENT(Probe)

 public:
  std::string id = "p";
  void Awake() override { Note(".Awake"); }
  void OnEnable() override { Note(".OnEnable"); }
  void Start() override { Note(".Start"); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnDisable() override { Note(".OnDisable"); }
  void OnDestroy() override { Note(".OnDestroy"); }
  int updates = 0, fixedUpdates = 0, lateUpdates = 0;

 private:
  // Entries have the form id plus hook name, such as "a.Awake", which tells several probes in one
  // scene apart.
  void Note(const char* what) {
    g_log.push_back(id);
    g_log.back().append(what);
  }
};

class LifecycleTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Cleared after the base set-up, so that nothing logged during that step is left for the test.
    g_log.clear();
  }
};

TEST_F(LifecycleTest, HooksRunInOrderAndInactiveObjectsGetNone) {
  Probe* a = nullptr;
  Probe* hidden = nullptr;
  Load([&](Scene& s) {
    a = s.CreateObject("a")->AddComponent<Probe>();
    a->id = "a";
    GameObject* h = s.CreateObject("hidden");
    hidden = h->AddComponent<Probe>();
    hidden->id = "h";
    // Switched off after its component is added but before the build ends, so the probe exists and
    // yet is not woken when the scene goes live.
    h->SetActive(false);
    EXPECT_TRUE(g_log.empty()) << "no hooks while the scene is being built";
  });
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  // The first frame both starts the component and updates it: three frames give three updates,
  // with none lost to Start.
  Frames(3);
  EXPECT_EQ(g_log.back(), "a.Start");
  EXPECT_EQ(a->updates, 3);
  EXPECT_EQ(a->lateUpdates, 3);
  EXPECT_EQ(hidden->updates, 0);
  EXPECT_FALSE(hidden->HasAwoken());

  // Activating wakes and starts it; deactivating disables it.
  hidden->gameObject()->SetActive(true);
  // Waking and enabling happen inside SetActive itself, while Start waits for the next frame, so
  // OnEnable is still the last entry here.
  EXPECT_EQ(g_log.back(), "h.OnEnable");
  Frames(1);
  EXPECT_EQ(hidden->updates, 1);
  hidden->gameObject()->SetActive(false);
  EXPECT_EQ(g_log.back(), "h.OnDisable");
  Frames(2);
  EXPECT_EQ(hidden->updates, 1);

  // A disabled component gets no frames, its object's others do.
  a->SetEnabled(false);
  EXPECT_EQ(g_log.back(), "a.OnDisable");
  int before = a->updates;
  Frames(1);
  EXPECT_EQ(a->updates, before);
}

TEST_F(LifecycleTest, FixedUpdateRunsAtFiftyHertzOfGameTime) {
  Probe* p = nullptr;
  Load([&](Scene& s) { p = s.CreateObject("p")->AddComponent<Probe>(); });
  RunFor(1.0);
  // One second at fifty steps a second gives 50; the tolerance of one covers a step that falls
  // just before or after the end.
  EXPECT_NEAR(p->fixedUpdates, 50, 1);
  Time::SetTimeScale(0);
  int before = p->fixedUpdates;
  RunFor(1.0);
  EXPECT_EQ(p->fixedUpdates, before) << "a paused game takes no physics steps";
  Time::SetTimeScale(1);
}

TEST_F(LifecycleTest, RefEmptiesWhenObjectOrComponentIsDestroyed) {
  GameObject* g = nullptr;
  Load([&](Scene& s) {
    g = s.CreateObject("g");
    g->AddComponent<Probe>();
  });
  Ref<GameObject> rg(g);
  Ref<Probe> rp(g->GetComponent<Probe>());
  // Only marks the object: it must survive until the frame ends, so code still running in that
  // frame can go on using it.
  GameObject::Destroy(g);
  EXPECT_TRUE(rg) << "Destroy waits for the end of the frame";
  Frames(1);
  EXPECT_FALSE(rg);
  // The component's own reference empties together with the object's, although only the object was
  // destroyed.
  EXPECT_FALSE(rp);
  EXPECT_EQ(g_log.back(), "p.OnDestroy");
  // Disabling comes before destroying, so the second to last entry is the OnDisable.
  EXPECT_EQ(g_log[g_log.size() - 2], "p.OnDisable");
}

TEST_F(LifecycleTest, DelayedDestroyFollowsGameTime) {
  GameObject* g = nullptr;
  Load([&](Scene& s) { g = s.CreateObject("g"); });
  Ref<GameObject> r(g);
  GameObject::Destroy(g, 1.0f);
  RunFor(0.9);
  EXPECT_TRUE(r);
  Time::SetTimeScale(0);
  RunFor(5);
  EXPECT_TRUE(r) << "paused: the delay does not run";
  Time::SetTimeScale(1);
  // Game time adds up to 0.9 + 0 + 0.2 = 1.1 seconds, past the delay of 1, though over six seconds
  // were run.
  RunFor(0.2);
  EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndChildLookupsWork) {
  GameObject *root = nullptr, *child = nullptr;
  Load([&](Scene& s) {
    root = s.CreateObject("root");
    child = s.CreateObject("arm", &root->transform());
    s.CreateObject("hand", &child->transform())->AddComponent<Probe>();
  });
  EXPECT_EQ(root->GetChild(0), child);
  EXPECT_EQ(root->FindChild("arm/hand")->Name(), "hand");
  EXPECT_NE(root->GetComponentInChildren<Probe>(), nullptr);
  Ref<GameObject> hand(root->FindChild("arm/hand"));
  // Takes effect without a frame, and reaches the grandchild two levels down, whose reference is
  // already empty on the next line.
  GameObject::DestroyImmediate(root);
  EXPECT_FALSE(hand);
}

// Frame hooks reach a component through any depth of classes: a hook overridden by a base class
// still runs for the derived one, and a hook overridden only by the derived class runs too.
class UpdatingBase : public Component {
  TS_COMPONENT(UpdatingBase)

 public:
  void Update() override { ++updates; }
  int updates = 0;
};
class LateOnly : public UpdatingBase {
  TS_COMPONENT(LateOnly)

 public:
  void LateUpdate() override { ++lateUpdates; }
  int lateUpdates = 0;
};

TEST_F(LifecycleTest, InheritedAndOwnFrameHooksBothRun) {
  LateOnly* c = nullptr;
  Load([&](Scene& s) { c = s.CreateObject("c")->AddComponent<LateOnly>(); });
  // The mask joins the hook inherited from the base with the one the class adds, and has no bit
  // for hooks that neither overrides.
  EXPECT_EQ(c->FrameHooks(), Component::kUpdateHook | Component::kLateUpdateHook);
  Frames(2);
  EXPECT_EQ(c->updates, 2);
  EXPECT_EQ(c->lateUpdates, 2);
}

// A system made inside another system's hook (say, by a handler of a notice a physics step
// sends) joins the order after that walk: every system runs once per hook and frame, the new
// one from the next walk on.
int g_madeUpdates = 0;
class MadeLater : public SceneSystem {
 public:
  explicit MadeLater(Scene& s) : SceneSystem(s) {}
  int Order() const override { return -100; }  // sorts before the one that makes it
  void Update(float) override { ++g_madeUpdates; }
};
class Maker : public SceneSystem {
 public:
  explicit Maker(Scene& s) : SceneSystem(s) {}
  void Update(float) override {
    ++updates;
    // Asked for on each update but created only on the first; later calls must find the existing
    // system.
    GetScene().System<MadeLater>();
  }
  int updates = 0;
};

TEST_F(LifecycleTest, ASystemMadeDuringAWalkJoinsAfterIt) {
  g_madeUpdates = 0;
  Scene& scene = Load([](Scene&) {});
  Maker& maker = scene.System<Maker>();
  Frames(3);
  EXPECT_EQ(maker.updates, 3) << "once a frame, though the new system sorts before it";
  // Frame 1 creates it without running it, then frames 2 and 3 run it once each, which makes 2.
  EXPECT_EQ(g_madeUpdates, 2) << "from the frame after it was made";
}

TEST(TransformTest, WorldPoseFollowsParents) {
  Scene s("t");
  GameObject* p = s.CreateObject("p");
  GameObject* c = s.CreateObject("c", &p->transform());
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetRotation(Quat::AngleAxis(90, Vec3::Up()));
  c->transform().SetLocalPosition({0, 0, 1});
  // The parent's quarter turn about the up axis points its local z along world x, so the child's
  // offset of 1 lands at 10 + 1 = 11.
  Vec3 w = c->transform().Position();
  EXPECT_NEAR(w.x, 11, 1e-4);
  EXPECT_NEAR(w.z, 0, 1e-4);
  EXPECT_NEAR(c->transform().Forward().x, 1, 1e-4);
  c->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(c->transform().LocalPosition().x, 0, 1e-4);
  // Setting a world position solves for the local one: the origin lies 10 behind the parent along
  // world x, which is the parent's local z, hence -10.
  EXPECT_NEAR(c->transform().LocalPosition().z, -10, 1e-4);
  c->transform().LookAt({0, 0, -5});
  EXPECT_NEAR(c->transform().Forward().z, -1, 1e-4);
  // Re-parenting keeps the world pose.
  c->transform().SetParent(nullptr);
  EXPECT_NEAR(c->transform().Position().x, 0, 1e-4);
  EXPECT_NEAR(c->transform().Forward().z, -1, 1e-4);
}

}  // namespace
}  // namespace ts
