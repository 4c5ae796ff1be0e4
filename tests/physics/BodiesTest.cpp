/*
 * Checks how rigid bodies move, collide, sleep, get copied and leave the world. A test builds its
 * scene in the callback given to Load, then advances it with Steps, where each step is one frame
 * of 0.02 seconds, so expected speeds and positions can be worked out by hand. Recorder components
 * write contact notices into the fixture's shared log, which Count searches for exact lines. Calls
 * made inside the Load callback reach a body before it is simulated, and several tests depend on
 * that difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MeshData.h"
#include "platform/physics/detail/PhysicsAccess.h"
#include "tests/physics/PhysicsFixture.h"

namespace ts {
namespace {

using test::PhysicsFixture;
using test::Recorder;
using Lines = std::vector<std::string>;

class BodiesTest : public PhysicsFixture {};

// Runs steps until `done` holds, at most `limit`; returns the steps taken.
template <class F>
int StepUntil(PhysicsFixture& f, F done, int limit) {
  // The condition is tested before each step, so one that already holds gives 0. A result equal to
  // the limit counts as failure, even if the last step made the condition true.
  for (int i = 0; i < limit; ++i) {
    if (done()) return i;
    f.Steps(1);
  }
  return limit;
}

TEST_F(BodiesTest, BallLandingOnTheFloorReportsTheImpact) {
  Rigidbody* ball = nullptr;
  Recorder* ballRec = nullptr;
  Recorder* floorRec = nullptr;
  Load([&](Scene& s) {
    floorRec = Record(Floor(s)->gameObject(), "floor");
    // With a radius of 0.25 the ball's lowest point starts at y = 2, which is the drop used for
    // the impact speed below.
    ball = Ball(s, "Ball", {0, 2.25f, 0});
    ballRec = Record(ball->gameObject(), "ball");
  });
  // Stops at the first notice, so both recorders can be checked for exactly one collision.
  for (int i = 0; i < 100 && ballRec->collisions.empty(); ++i) Steps(1);
  ASSERT_EQ(ballRec->collisions.size(), 1u);
  ASSERT_EQ(floorRec->collisions.size(), 1u);
  // About 6.26 units/s. One step of gravity adds about 0.2, so the tolerance of 0.5 covers landing
  // a step early or late.
  const float impact = std::sqrt(2 * 9.81f * 2.0f);  // dropped 2 units onto the floor
  const Collision& c = ballRec->collisions[0];
  EXPECT_EQ(c.gameObject->Name(), "Floor");
  // The floor is a collider without a Rigidbody, so there is no body to report.
  EXPECT_EQ(c.rigidbody, nullptr);
  // The value is the other object's velocity minus the ball's own: 0 - (-6.26) = 6.26. The floor's
  // notice therefore carries the opposite sign.
  EXPECT_NEAR(c.relativeVelocity.y, impact, 0.5f) << "seen from the ball the floor comes up";
  EXPECT_NEAR(c.relativeVelocity.x, 0, 1e-3f);
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3f);
  EXPECT_NEAR(c.contacts[0].point.y, 0, 0.1f);
  EXPECT_EQ(c.contacts[0].thisCollider, ball->GetComponent<SphereCollider>());
  const Collision& f = floorRec->collisions[0];
  EXPECT_EQ(f.rigidbody, ball);
  EXPECT_NEAR(f.relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
  EXPECT_NEAR(f.contacts[0].normal.y, -1, 1e-3f);

  Steps(100);  // resting: no more notices
  EXPECT_EQ(log_, (Lines{"ball hit Floor", "floor hit Ball"}));
  EXPECT_NEAR(ball->transform().Position().y, 0.25f, 0.02f);

  // Three steps at this speed lift the ball by about 0.28, enough to end the contact, and each
  // side must hear of that once.
  ball->SetVelocity({0, 5, 0});
  Steps(3);
  EXPECT_EQ(Count("ball part Floor"), 1u);
  EXPECT_EQ(Count("floor part Ball"), 1u);
}

TEST_F(BodiesTest, GrenadeBouncesAndComesToRest) {
  Rigidbody* grenade = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    grenade = Ball(s, "Grenade", {0, 3, 0}, 0.2f);
    grenade->GetComponent<SphereCollider>()->material.bounciness = 0.6f;
    grenade->angularDrag = 2;
    grenade->AddForce({2, -1, 0}, ForceMode::VelocityChange);
    Record(grenade->gameObject(), "grenade");
  });
  int landed = StepUntil(
      *this, [&] { return Count("grenade hit Floor") > 0; }, 200);
  ASSERT_LT(landed, 200);
  float peak = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    // This follows the ball's centre, which is at 0.2 when it lies on the floor. A rise of 0.25
    // brings it to about 0.45, so a peak over 0.4 can only come from a real bounce.
    peak = std::max(peak, grenade->transform().Position().y);
  }
  // Bounciness 0.6 against the floor's 0 averages to 0.3: it lands at about 7.5 units/s and
  // leaves at about 2.2, rising about 0.25.
  EXPECT_GT(peak, 0.4f) << "a bouncy grenade leaves the floor again";
  EXPECT_GE(Count("grenade part Floor"), 1u);
  EXPECT_GE(Count("grenade hit Floor"), 2u);
  // Eight more seconds, in which the remaining bounces and the roll along x must die out.
  Steps(400);
  EXPECT_LT(grenade->Velocity().Length(), 0.05f);
  EXPECT_NEAR(grenade->transform().Position().y, 0.2f, 0.02f);
  EXPECT_GT(grenade->transform().Position().x, 1.0f);
}

TEST_F(BodiesTest, ForceModesGiveTheSameSpeedOnceAndOnlyOnce) {
  // One step turns each value into the same speed: Force gives 100 / 2 * 0.02 = 1, Acceleration 50
  // * 0.02 = 1, Impulse 2 / 2 = 1, and VelocityChange is 1 as it stands. Only Force and Impulse
  // depend on the mass.
  struct Case {
    ForceMode mode;
    Vec3 value;  // on a body of mass 2: each gives 1 unit/s along x after one step
  } cases[] = {{ForceMode::Force, {100, 0, 0}},
               {ForceMode::Acceleration, {50, 0, 0}},
               {ForceMode::Impulse, {2, 0, 0}},
               {ForceMode::VelocityChange, {1, 0, 0}}};
  // A push given while the scene is being built has to be kept until the body exists and then act
  // just as a later one does.
  for (bool beforeTheBodyExists : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "mode " << int(c.mode) << (beforeTheBodyExists ? " early" : ""));
      Rigidbody* rb = nullptr;
      auto push = [&] {
        rb->AddForce(c.value, c.mode);
        rb->AddTorque(Vec3{0, 3, 0}, ForceMode::VelocityChange);
      };
      Load([&](Scene& s) {
        rb = Ball(s, "B", {0, 5, 0});
        rb->mass = 2;
        rb->useGravity = false;
        // Any angular drag would pull the spin below the 3 that is expected after the step.
        rb->angularDrag = 0;
        if (beforeTheBodyExists) push();
      });
      if (!beforeTheBodyExists) push();
      Steps(1);
      EXPECT_NEAR(rb->Velocity().x, 1, 1e-4f);
      EXPECT_NEAR(rb->AngularVelocity().y, 3, 1e-4f);
      Steps(2);
      EXPECT_NEAR(rb->Velocity().x, 1, 1e-4f) << "a force lasts one step";
      // Three steps at 1 unit/s make 3 * 0.02 = 0.06. The first step counts in full because the
      // push changes the speed before the body is moved.
      EXPECT_NEAR(rb->transform().Position().x, 0.06f, 1e-3f);
    }
  }
}

TEST_F(BodiesTest, DragSlowsABodyPerSecond) {
  // Drag 1 leaves about 3.7 of the starting 10 after 50 steps, and drag 5 about 0.09. Dividing in
  // each step, instead of subtracting, keeps the speed from turning negative however large the
  // drag is.
  struct Case {
    float drag;
    float speedAfterOneSecond;  // v / (1 + drag * 0.02) each of 50 steps
  } cases[] = {{0, 10}, {1, 10 * std::pow(1 / 1.02f, 50.0f)}, {5, 10 * std::pow(1 / 1.1f, 50.0f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    Rigidbody* rb = nullptr;
    Load([&](Scene& s) {
      rb = Ball(s, "B", {0, 5, 0});
      rb->useGravity = false;
      rb->drag = c.drag;
      rb->SetVelocity({10, 0, 0});
    });
    Steps(50);
    EXPECT_NEAR(rb->Velocity().x, c.speedAfterOneSecond, 0.02f);
  }
}

TEST_F(BodiesTest, SimulationWritesThePoseAndASetTransformTeleports) {
  Rigidbody* rb = nullptr;
  Load([&](Scene& s) { rb = Ball(s, "B", {0, 50, 0}); });
  Steps(10);
  const float fallen = rb->transform().Position().y;
  // Ten steps are 0.2 seconds, in which a free fall covers about 0.196 units. The factor 0.8 asks
  // only for most of that.
  EXPECT_LT(fallen, 50 - 0.5f * 9.81f * 0.2f * 0.2f * 0.8f);
  const float vy = rb->Velocity().y;
  EXPECT_LT(vy, -1.5f);
  // The jump must not count as motion. The next step adds gravity to the old velocity and then
  // moves the body from the new place, so with vy near -1.96 the ball ends about 0.043 below 30.
  rb->MovePosition({5, 30, 0});
  Steps(1);
  EXPECT_NEAR(rb->transform().Position().x, 5, 1e-4f);
  EXPECT_NEAR(rb->transform().Position().y, 30 + (vy - 9.81f * 0.02f) * 0.02f, 1e-3f);
  EXPECT_NEAR(rb->Velocity().y, vy - 9.81f * 0.02f, 1e-3f) << "the velocity is kept";
}

TEST_F(BodiesTest, KinematicBodyPushesADynamicOneAndBothHearOfIt) {
  GameObject* pusher = nullptr;
  Rigidbody* crate = nullptr;
  Recorder* crateRec = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    GameObject* c = Box(s, "Crate", {0, 0.5f, 0}, {1, 1, 1})->gameObject();
    crate = c->AddComponent<Rigidbody>();
    crateRec = Record(c, "crate");
    pusher = Box(s, "Pusher", {-3, 0.5f, 0}, {1, 1, 1})->gameObject();
    pusher->AddComponent<Rigidbody>()->isKinematic = true;
    Record(pusher, "pusher");
  });
  // The crate's contact with the floor is made here, before the pusher arrives.
  Steps(20);  // the crate settles
  for (int i = 0; i < 60; ++i) {
    // Only the transform is moved, so the body's velocity has to be worked out from the distance
    // per step: 0.05 / 0.02 = 2.5.
    pusher->transform().Translate({0.05f, 0, 0});  // 2.5 units/s
    Steps(1);
  }
  // Sixty moves bring the pusher from x = -3 to 0, with its front face at 0.5. A crate of half
  // width 0.5 must then have its centre near 1.
  EXPECT_GT(crate->transform().Position().x, 0.9f);
  EXPECT_EQ(Count("crate hit Pusher"), 1u);
  EXPECT_EQ(Count("pusher hit Crate"), 1u);
  // The crate has also recorded its contact with the floor, so the pusher's entry is searched for
  // by name.
  auto it = std::find_if(crateRec->collisions.begin(), crateRec->collisions.end(),
                         [](const Collision& c) { return c.gameObject->Name() == "Pusher"; });
  ASSERT_NE(it, crateRec->collisions.end());
  EXPECT_NEAR(it->relativeVelocity.x, 2.5f, 0.3f) << "the pusher's velocity comes from its moves";
  EXPECT_NEAR(pusher->GetComponent<Rigidbody>()->Velocity().x, 2.5f, 0.01f);
}

TEST_F(BodiesTest, ASleepingBodyWaitsUntilWokenAndRestingBodiesFallAsleep) {
  Rigidbody* hanging = nullptr;
  Rigidbody* resting = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    hanging = Ball(s, "Hanging", {0, 5, 0});
    hanging->Sleep();  // before it is even simulated
    resting = Ball(s, "Resting", {3, 0.25f, 0});
  });
  Steps(10);
  EXPECT_TRUE(hanging->IsSleeping());
  // Compared exactly, since a sleeping body must not be moved at all, not even by one step of
  // gravity.
  EXPECT_EQ(hanging->transform().Position().y, 5);
  hanging->WakeUp();
  Steps(10);
  EXPECT_FALSE(hanging->IsSleeping());
  EXPECT_LT(hanging->transform().Position().y, 4.9f);
  hanging->Sleep();
  const float y = hanging->transform().Position().y;
  Steps(5);
  EXPECT_EQ(hanging->transform().Position().y, y);
  // Going to sleep drops the speed gained in the fall, so waking later does not bring it back.
  EXPECT_EQ(hanging->Velocity(), Vec3{});
  // The resting ball has now had 175 steps, or 3.5 seconds, without being disturbed.
  Steps(150);
  EXPECT_TRUE(resting->IsSleeping()) << "still for more than two seconds";
  resting->AddForce({0, 3, 0}, ForceMode::VelocityChange);
  // The push wakes the body at once, with no step in between.
  EXPECT_FALSE(resting->IsSleeping());
}

TEST_F(BodiesTest, TemplateCopiesAreIndependentBodies) {
  // Objects in a template store keep their components but are not simulated. Instantiate copies
  // the whole object tree and returns the copy's matching component.
  Scene store("templates", Scene::Kind::TemplateStore);
  GameObject* tmpl = store.CreateObject("Grenade");
  tmpl->AddComponent<SphereCollider>()->radius = 0.2f;
  Rigidbody* tmplBody = tmpl->AddComponent<Rigidbody>();
  // The trigger is on a child object, so each copy brings two colliders and two simulated objects:
  // the ball's body and the blast.
  GameObject* blast = store.CreateObject("Blast", &tmpl->transform());
  auto* blastSphere = blast->AddComponent<SphereCollider>();
  blastSphere->radius = 2;
  blastSphere->isTrigger = true;

  Load([](Scene& s) { Floor(s); });
  Rigidbody* a = GameObject::Instantiate(tmplBody, Vec3{-5, 0.2f, 0}, Quat::Identity());
  Rigidbody* b = GameObject::Instantiate(tmplBody, Vec3{5, 0.2f, 0}, Quat::Identity());
  ASSERT_NE(a, b);
  a->SetVelocity({2, 0, 0});
  Steps(25);
  // One collider for the floor and two for each of the two copies.
  EXPECT_EQ(World().ColliderCount(), 5u);
  EXPECT_EQ(World().SimulatedObjectCount(), 5u) << "floor + two bodies + two blast triggers";
  // Half a second at 2 units/s covers about 1 unit, to x = -4. The looser bound leaves room for
  // friction with the floor.
  EXPECT_GT(a->transform().Position().x, -4.3f);
  EXPECT_NEAR(b->transform().Position().x, 5, 1e-3f);
  EXPECT_EQ(detail::PhysicsAccess::Slot(*tmplBody).world, nullptr) << "the template is not simulated";

  // A copy of a live, moving object is a new body at rest.
  Rigidbody* c = GameObject::Instantiate(a, Vec3{0, 0.2f, 3}, Quat::Identity());
  EXPECT_EQ(c->Velocity(), Vec3{});
  Steps(1);
  EXPECT_NEAR(c->transform().Position().x, 0, 1e-3f);
  // The third copy adds its body and its blast trigger to the five already there.
  EXPECT_EQ(World().SimulatedObjectCount(), 7u);

  // The child trigger goes with its parent, so the count falls by two, and the other copy must
  // still move afterwards.
  GameObject::DestroyImmediate(a->gameObject());
  EXPECT_EQ(World().SimulatedObjectCount(), 5u);
  b->SetVelocity({0, 0, 1});
  Steps(5);
  EXPECT_GT(b->transform().Position().z, 0.05f);
}

TEST_F(BodiesTest, SwitchingABodyOffLeavesItsCollidersStatic) {
  Rigidbody* rb = nullptr;
  Load([&](Scene& s) { rb = Ball(s, "B", {0, 10, 0}); });
  Steps(10);
  rb->SetEnabled(false);
  const float y = rb->transform().Position().y;
  Steps(10);
  EXPECT_EQ(rb->transform().Position().y, y);
  RaycastHit hit;
  // The ray goes straight up from the origin and meets the ball at its lowest point, 0.25 below
  // the centre. The collider is still found, but no longer as part of a body.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, y - 0.25f, 1e-3f);
  rb->SetEnabled(true);
  EXPECT_EQ(rb->Velocity(), Vec3{}) << "back on, it starts at rest";
  Steps(5);
  // Five steps from rest fall about 0.06 units, well past the margin of 0.01.
  EXPECT_LT(rb->transform().Position().y, y - 0.01f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(BodiesTest, UnloadingASceneWithLiveContactsIsQuietAndClean) {
  auto build = [&](Scene& s) {
    Floor(s);
    GameObject* zone = Box(s, "Zone", {0, 1, 0}, {6, 2, 6})->gameObject();
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    Record(zone, "zone");
    // Four rows of five balls, 0.6 apart. With a radius of 0.25 they start clear of each other,
    // and all of them reach into the zone, which already makes 20 pairs before those with the
    // floor.
    for (int i = 0; i < 20; ++i) {
      Rigidbody* b =
          Ball(s, "Ball" + std::to_string(i), {(i % 5) * 0.6f - 1.2f, 0.3f + (i / 5) * 0.6f, 0});
      Record(b->gameObject(), "ball");
    }
    GameObject* k = Object(s, "Walker", {0, 1, 2});
    k->AddComponent<CapsuleCollider>();
    k->AddComponent<Rigidbody>()->isKinematic = true;
  };
  Load(build);
  Steps(30);
  ASSERT_GT(World().ContactPairCount(), 20u);
  // The unload destroys objects that are still touching, and none of them may report an exit or a
  // parting.
  const size_t before = log_.size();
  SceneManager::Register(7, "Empty", [](Scene&) {});
  SceneManager::LoadScene(7);
  EXPECT_EQ(log_.size(), before) << "no exit notices while a scene unloads";
  Load(build);  // and the same scene again, from scratch
  Steps(5);
  EXPECT_GT(World().ContactPairCount(), 20u);
}

// Objects kept across scene loads take their colliders and bodies to the persistent scene,
// whether they were moved there before a step or just before the load.
TEST_F(BodiesTest, ObjectsKeptAcrossLoadsTakeTheirPhysicsAlong) {
  GameObject* keeper = nullptr;
  Rigidbody* runner = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    keeper = Object(s, "Keeper", {0, 5, 0});
    keeper->AddComponent<SphereCollider>();
    runner = Ball(s, "Runner", {3, 5, 0});
  });
  Steps(2);
  // The keeper moves over with a step before the load, the runner below with none, so both ways of
  // handing over the physics are covered.
  GameObject::DontDestroyOnLoad(keeper);
  Steps(1);
  GameObject::DontDestroyOnLoad(runner->gameObject());
  SceneManager::Register(7, "Empty", [](Scene&) {});
  const Vec3 v = runner->Velocity();
  ASSERT_LT(v.y, -0.2f);
  SceneManager::LoadScene(7);
  EXPECT_EQ(runner->Velocity(), v) << "it keeps its motion";
  const float y = runner->transform().Position().y;
  Steps(5);
  // Each step adds gravity before it moves the body, so after five steps the gravity part is 1 + 2
  // + 3 + 4 + 5 = 15 times 0.02 * 0.02 * 9.81.
  EXPECT_NEAR(runner->transform().Position().y, y + 5 * 0.02f * v.y - 15 * 0.02f * 0.02f * 9.81f,
              1e-3f)
      << "still simulated";
  RaycastHit hit;
  // This form asks the persistent scene's own world, while the one without a scene looks only in
  // the active scene. The keeper has no body and stays at y = 5, and the runner at x = 3 is off
  // the ray.
  ASSERT_TRUE(Physics::Raycast(SceneManager::Persistent(), {0, 0, 0}, {0, 1, 0}, hit));
  EXPECT_EQ(hit.gameObject, keeper);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0})) << "the new scene has none of them";
}

TEST_F(BodiesTest, BadSettingsAreReportedAndNeverCrash) {
  auto badMesh = std::make_shared<MeshData>();
  badMesh->name = "broken";
  badMesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  // Index 7 lies beyond the three positions, so the mesh's only triangle is dropped and nothing is
  // left to collide with.
  badMesh->indices = {0, 1, 7};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The capture has to be in place before Load, so that problems reported while the scene is built
  // are caught too.
  Log::Capture capture;
  Rigidbody* light = nullptr;
  Load([&](Scene& s) {
    Object(s, "Broken", {0, 0, 0})->AddComponent<MeshCollider>()->mesh = badMesh;
    Object(s, "Empty", {0, 0, 0})->AddComponent<MeshCollider>();
    Box(s, "NaN box", {0, 0, 0}, {nan, 1, 1});
    light = Ball(s, "Massless", {0, 5, 0});
    light->mass = 0;
  });
  Steps(5);
  EXPECT_TRUE(capture.Contains("mesh 'broken' has no valid triangle"));
  EXPECT_TRUE(capture.Contains("MeshCollider on 'Empty' has no mesh"));
  EXPECT_TRUE(capture.Contains("BoxCollider on 'NaN box' has a size, centre or scale that is not"));
  EXPECT_TRUE(capture.Contains("the mass must be a positive number"));
  // Only the massless ball counts. The two mesh colliders and the NaN box are left out of the
  // world.
  EXPECT_EQ(World().SimulatedObjectCount(), 1u);
  EXPECT_LT(light->transform().Position().y, 5) << "still simulated, with a tiny mass";
  const size_t lines = capture.Lines().size();
  Steps(5);
  EXPECT_EQ(capture.Lines().size(), lines) << "each problem is reported once";

  light->SetVelocity({nan, 0, 0});
  light->AddForce({0, nan, 0});
  EXPECT_TRUE(std::isfinite(light->Velocity().x));
  // The version has to rise with the new indices, because it marks the mesh as changed. After the
  // next step the repaired mesh and the ball make two simulated objects.
  badMesh->indices = {0, 1, 2};
  ++badMesh->version;  // mended: the collider comes back
  Steps(1);
  EXPECT_EQ(World().SimulatedObjectCount(), 2u);
}

}  // namespace
}  // namespace ts
