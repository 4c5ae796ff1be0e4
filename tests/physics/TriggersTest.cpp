#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/physics/PhysicsFixture.h"

namespace ts {
namespace {

using test::PhysicsFixture;
using test::Recorder;
using Lines = std::vector<std::string>;

class TriggersTest : public PhysicsFixture {
 protected:
  // Position of `line` in the log, -1 when absent.
  int Index(const std::string& line) const {
    auto it = std::find(log_.begin(), log_.end(), line);
    return it == log_.end() ? -1 : static_cast<int>(it - log_.begin());
  }
  static Lines Sorted(Lines l) {
    std::sort(l.begin(), l.end());
    return l;
  }
};

// A walker with a kinematic body on its root and its capsule on a child, moved by setting its
// transform, crosses a trigger box; so does a plain box moved the same way.
TEST_F(TriggersTest, MovedCollidersEnterStayAndLeaveATrigger) {
  GameObject* walker = nullptr;
  GameObject* crate = nullptr;
  float enteredAt = 0, leftAt = 0;
  Load([&](Scene& s) {
    Recorder* gate = Record(Box(s, "Gate", {0, 0, 0}, {2, 2, 2})->gameObject(), "gate");
    gate->gameObject()->GetComponent<BoxCollider>()->isTrigger = true;
    gate->hook = [&](Recorder&, const std::string& what, Collider& o) {
      if (o.gameObject()->Name() != "Body") return;
      if (what == "enter") enteredAt = walker->transform().Position().x;
      if (what == "exit") leftAt = walker->transform().Position().x;
    };
    walker = Object(s, "Walker", {-5, 0, 0});
    walker->AddComponent<Rigidbody>()->isKinematic = true;
    Record(walker, "walker");
    GameObject* body = Object(s, "Body", {-5, 0, 0}, 0, &walker->transform());
    body->AddComponent<CapsuleCollider>();
    Record(body, "body");
    crate = Box(s, "Crate", {0, 0, 10}, {1, 1, 1})->gameObject();
  });
  for (int i = 0; i < 25; ++i) {
    walker->transform().Translate({0.4f, 0, 0});
    Steps(1);
  }
  // Overlap while |x| < 1.5 (box half-size 1 + capsule radius 0.5).
  EXPECT_GT(enteredAt, -1.5f);
  EXPECT_LT(enteredAt, -1.0f);
  EXPECT_GT(leftAt, 1.5f);
  EXPECT_LT(leftAt, 2.0f);
  // Each side hears once of each change: the capsule's own object and the object holding its
  // body both, the gate once per collider.
  for (const char* l : {"gate enter Body", "body enter Gate", "walker enter Gate", "gate exit Body",
                        "body exit Gate", "walker exit Gate"})
    EXPECT_EQ(Count(l), 1u) << l;
  EXPECT_LT(Index("gate enter Body"), Index("gate exit Body"));
  const size_t stays = Count("gate stay Body");
  EXPECT_GE(stays, 6u);
  EXPECT_EQ(Count("body stay Gate"), stays);
  EXPECT_EQ(Count("walker stay Gate"), stays);
  EXPECT_EQ(Changes().size(), 6u);

  // A collider without a body, moved into the trigger by its transform, is noticed too.
  log_.clear();
  crate->transform().SetPosition({0, 0, 0.5f});
  Steps(2);
  EXPECT_EQ(Changes(), (Lines{"gate enter Crate"}));
}

TEST_F(TriggersTest, SwitchingASideOffEndsTheOverlapAtOnce) {
  struct Case {
    const char* name;
    std::function<void(GameObject* zone, GameObject* visitor)> act;
    Lines expected;  // changes after the act (stays dropped)
    bool overlapGoesOn;
  } cases[] = {
      {"visitor's collider switched off",
       [](GameObject*, GameObject* v) { v->GetComponent<SphereCollider>()->SetEnabled(false); },
       {"visitor exit Zone", "zone exit Visitor"},
       false},
      {"zone's collider switched off",
       [](GameObject* z, GameObject*) { z->GetComponent<BoxCollider>()->SetEnabled(false); },
       {"visitor exit Zone", "zone exit Visitor"},
       false},
      {"visitor deactivated",
       [](GameObject*, GameObject* v) { v->SetActive(false); },
       {"zone exit Visitor"},
       false},
      {"visitor destroyed now",
       [](GameObject*, GameObject* v) { GameObject::DestroyImmediate(v); },
       {"zone exit Visitor"},
       false},
      {"visitor's collider destroyed",
       [](GameObject*, GameObject* v) {
         GameObject::DestroyImmediate(v->GetComponent<SphereCollider>());
       },
       {"zone exit Visitor"},
       false},
      {"visitor's body switched off: the collider stays, now static",
       [](GameObject*, GameObject* v) { v->GetComponent<Rigidbody>()->SetEnabled(false); },
       {},
       true},
      {"collider off and on again",
       [](GameObject*, GameObject* v) {
         v->GetComponent<SphereCollider>()->SetEnabled(false);
         v->GetComponent<SphereCollider>()->SetEnabled(true);
       },
       {"visitor exit Zone", "zone exit Visitor", "visitor enter Zone", "zone enter Visitor"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* zone = nullptr;
    GameObject* visitor = nullptr;
    Load([&](Scene& s) {
      zone = Box(s, "Zone", {0, 0, 0}, {4, 4, 4})->gameObject();
      zone->GetComponent<BoxCollider>()->isTrigger = true;
      Record(zone, "zone");
      visitor = Object(s, "Visitor", {0.5f, 0, 0});
      visitor->AddComponent<SphereCollider>();
      visitor->AddComponent<Rigidbody>()->isKinematic = true;
      Record(visitor, "visitor");
    });
    Steps(2);
    ASSERT_EQ(Sorted(Changes()), (Lines{"visitor enter Zone", "zone enter Visitor"}));
    log_.clear();
    c.act(zone, visitor);
    Steps(1);
    EXPECT_EQ(Sorted(Changes()), Sorted(c.expected));
    log_.clear();
    Steps(2);
    EXPECT_TRUE(Changes().empty());
    EXPECT_EQ(Count("zone stay Visitor"), c.overlapGoesOn ? 2u : 0u);
    log_.clear();
  }
}

// The zone's handler destroys whoever enters, and switches the zone off on the second visitor:
// notices still waiting for destroyed or switched-off colliders must be dropped, not sent.
TEST_F(TriggersTest, HandlersThatDestroyOrSwitchOffDoNotBreakTheDispatch) {
  GameObject* zone = nullptr;
  std::vector<GameObject*> visitors;
  Load([&](Scene& s) {
    zone = Box(s, "Zone", {0, 0, 0}, {6, 2, 2})->gameObject();
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    Recorder* r = Record(zone, "zone");
    r->hook = [&, enters = 0](Recorder&, const std::string& what, Collider& o) mutable {
      if (what != "enter") return;
      GameObject::DestroyImmediate(o.gameObject());
      if (++enters == 2) zone->SetActive(false);
    };
    for (int i = 0; i < 3; ++i) {
      GameObject* v = Object(s, "V" + std::to_string(i), {-2.0f + 2.0f * i, 0, 0});
      v->AddComponent<CapsuleCollider>();
      v->AddComponent<Rigidbody>()->isKinematic = true;
      visitors.push_back(v);
    }
  });
  Ref<GameObject> v0(visitors[0]), v1(visitors[1]), v2(visitors[2]);
  Steps(3);
  ASSERT_EQ(log_.size(), 4u);
  std::string first = log_[0].substr(11), second = log_[2].substr(11);
  EXPECT_EQ(log_[0], "zone enter " + first);
  EXPECT_EQ(log_[1], "zone exit " + first);
  EXPECT_EQ(log_[2], "zone enter " + second);
  EXPECT_EQ(log_[3], "zone exit " + second);
  EXPECT_NE(first, second);
  EXPECT_EQ(int(bool(v0)) + int(bool(v1)) + int(bool(v2)), 1) << "one visitor was never reached";
  EXPECT_FALSE(zone->ActiveSelf());
}

TEST_F(TriggersTest, IgnoredLayerPairsNeverMeet) {
  GameObject* a = nullptr;
  Rigidbody* ball = nullptr;
  Load([&](Scene& s) {
    GameObject* zone = Box(s, "Zone", {0, 10, 0}, {4, 4, 4}, 3)->gameObject();
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    Record(zone, "zone");
    for (auto [name, layer, x] : {std::tuple{"A", 4, 0.0f}, {"B", 4, 20.0f}, {"C", 5, 20.0f}}) {
      GameObject* g = Object(s, name, {x, 10, 0}, layer);
      g->AddComponent<SphereCollider>();
      g->AddComponent<Rigidbody>()->isKinematic = true;
      if (std::string(name) == "A") a = g;
    }
    Floor(s);
    ball = Ball(s, "Ball", {10, 1, 0});
    ball->gameObject()->SetLayer(6);
  });
  Physics::IgnoreLayerCollision(6, 0);
  Steps(2);
  EXPECT_EQ(Changes(), (Lines{"zone enter A"}));
  log_.clear();
  Physics::IgnoreLayerCollision(3, 4);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
  Steps(1);
  EXPECT_EQ(Changes(), (Lines{"zone exit A"}));
  log_.clear();
  for (const char* n : {"B", "C"}) SceneManager::FindByName(n)->transform().SetPosition({1, 10, 0});
  Steps(50);
  EXPECT_EQ(Changes(), (Lines{"zone enter C"}));
  EXPECT_LT(ball->transform().Position().y, -2.0f) << "the ball falls through the ignored floor";
  (void)a;
}

// A bullet: a dynamic body with only a trigger sphere, pushed once by a force; it flies through
// a zombie's kinematic capsule, both hear of it, and nothing slows it down.
TEST_F(TriggersTest, TriggerBulletFliesThroughAKinematicCapsule) {
  Rigidbody* bullet = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    GameObject* b = Object(s, "Bullet", {0, 1, 0});
    auto* sphere = b->AddComponent<SphereCollider>();
    sphere->radius = 0.1f;
    sphere->isTrigger = true;
    bullet = b->AddComponent<Rigidbody>();
    bullet->useGravity = false;
    bullet->mass = 0.1f;
    bullet->SetVelocity({});
    bullet->AddForce({50, 0, 0});  // given before the body exists: applied over its first step
    Record(b, "bullet");
    GameObject* z = Object(s, "Zombie", {5, 1, 0});
    z->AddComponent<CapsuleCollider>();
    z->AddComponent<Rigidbody>()->isKinematic = true;
    Record(z, "zombie");
  });
  Steps(50);
  EXPECT_NEAR(bullet->Velocity().x, 10, 1e-3f);
  EXPECT_NEAR(bullet->transform().Position().x, 10, 0.05f);
  EXPECT_NEAR(bullet->transform().Position().y, 1, 1e-4f);
  EXPECT_EQ(Sorted(Changes()), Sorted({"bullet enter Zombie", "zombie enter Bullet",
                                       "bullet exit Zombie", "zombie exit Bullet"}));
  EXPECT_GE(Count("zombie stay Bullet"), 3u);
}

// A body with only a trigger is itself the trigger; given a solid collider its trigger becomes
// an object of its own, and back again. The overlap goes on through both changes.
TEST_F(TriggersTest, ABodyGainingAndLosingASolidColliderKeepsItsOverlaps) {
  Rigidbody* body = nullptr;
  Load([&](Scene& s) {
    Record(Box(s, "Post", {0, 0, 0}, {1, 1, 1})->gameObject(), "post");
    GameObject* g = Object(s, "Body", {1, 0, 0});
    auto* sense = g->AddComponent<SphereCollider>();
    sense->radius = 1;
    sense->isTrigger = true;
    body = g->AddComponent<Rigidbody>();
    body->useGravity = false;
  });
  Steps(2);
  EXPECT_EQ(World().SimulatedObjectCount(), 2u);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, body->GetComponent<SphereCollider>()) << "the body is its trigger";
  EXPECT_EQ(hit.rigidbody, body);
  Physics::SetQueriesHitTriggers(false);
  EXPECT_FALSE(Physics::Raycast({1, 5, 0}, {0, -1, 0})) << "and nothing solid";
  auto* solid = body->gameObject()->AddComponent<SphereCollider>();
  solid->radius = 0.2f;
  Steps(2);
  EXPECT_EQ(World().SimulatedObjectCount(), 3u) << "post, body and its trigger";
  ASSERT_TRUE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, solid);
  GameObject::DestroyImmediate(solid);
  Steps(2);
  EXPECT_EQ(World().SimulatedObjectCount(), 2u);
  EXPECT_FALSE(Physics::Raycast({1, 5, 0}, {0, -1, 0}));
  EXPECT_EQ(Changes(), (Lines{"post enter Body"}));
  EXPECT_EQ(Count("post stay Body"), 5u);
}

}  // namespace
}  // namespace ts
