/*
 * Checks rays, line segments and overlap spheres against scenes whose distances can be worked out
 * by hand. A test loads a few named objects and asks the static Physics functions, mostly without
 * running a step first, so the queries have to find colliders that were only just created. Names
 * turns results into object names for comparing, and TwoBoxes supplies the scene that several
 * tests share. The cases also cover masks, lengths, triggers, moved objects, compound bodies and
 * input that cannot be used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MeshData.h"
#include "tests/physics/PhysicsFixture.h"

namespace ts {
namespace {

using test::PhysicsFixture;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The cube reaches from -h to h on each axis, so its side is 2h. The bits of i choose the signs of
// the corners.
MeshPtr CubeMesh(float h) {
  auto m = std::make_shared<MeshData>();
  m->name = "cube";
  for (int i = 0; i < 8; ++i)
    m->positions.push_back({(i & 1) ? h : -h, (i & 2) ? h : -h, (i & 4) ? h : -h});
  m->indices = {0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4,
                2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
  return m;
}

// Keeps the order of the hits, so a comparison checks the sorting by distance as well as the
// content.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> out;
  for (const RaycastHit& h : hits) out.push_back(h.gameObject->Name());
  return out;
}

std::vector<std::string> Names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (Collider* c : cs) out.push_back(c->gameObject()->Name());
  return out;
}

class QueriesTest : public PhysicsFixture {};

// Two boxes along +x: "A" on layer 1 (faces at 4.5 and 5.5), "B" on layer 2 (9.5 and 10.5).
void TwoBoxes(Scene& s) {
  PhysicsFixture::Box(s, "A", {5, 0, 0}, {1, 1, 1}, 1);
  PhysicsFixture::Box(s, "B", {10, 0, 0}, {1, 1, 1}, 2);
}

TEST_F(QueriesTest, RaycastHonoursLayerMaskAndLength) {
  Load(TwoBoxes);
  // The lengths lie on both sides of A's face at 4.5: a ray of 4.4 misses it and one of 4.6 hits
  // it. Taking layer 1 out of the mask lets the ray pass through A to B at 9.5, unless its length
  // ends at 9.
  struct Case {
    uint32_t mask;
    float maxDistance;
    Vec3 direction;
    const char* expected;  // nullptr: no hit
    float distance;
  } cases[] = {
      {Layers::kAll, kInf, {1, 0, 0}, "A", 4.5f},   {~(1u << 1), kInf, {1, 0, 0}, "B", 9.5f},
      {1u << 3, kInf, {1, 0, 0}, nullptr, 0},       {Layers::kAll, 4.4f, {1, 0, 0}, nullptr, 0},
      {Layers::kAll, 4.6f, {1, 0, 0}, "A", 4.5f},   {~(1u << 1), 9.0f, {1, 0, 0}, nullptr, 0},
      {Layers::kAll, kInf, {3, 0, 0}, "A", 4.5f},  // the direction's length does not matter
      {Layers::kAll, kInf, {-1, 0, 0}, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " max " << c.maxDistance);
    RaycastHit hit;
    bool got = Physics::Raycast({0, 0, 0}, c.direction, hit, c.maxDistance, c.mask);
    // The form that returns no hit details must agree with the one that does.
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, c.direction, c.maxDistance, c.mask), got);
    if (!c.expected) {
      EXPECT_FALSE(got);
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.gameObject->Name(), c.expected);
    EXPECT_EQ(hit.collider->gameObject(), hit.gameObject);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
  }
}

TEST_F(QueriesTest, RaycastAllListsEachColliderOnceNearestFirst) {
  Load([](Scene& s) {
    // C is created before the nearer boxes, so the expected order cannot come from the order of
    // creation.
    Box(s, "C", {15, 0, 0}, {1, 1, 1});
    TwoBoxes(s);
    // A closed mesh: the ray crosses two of its faces but it is one collider.
    Object(s, "M", {20, 0, 0})->AddComponent<MeshCollider>()->mesh = CubeMesh(0.5f);
  });
  auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"A", "B", "C", "M"}));
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_NEAR(hits[3].distance, 19.5f, 1e-3f);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);

  // The length of 12 would reach B at 9.5, but the mask leaves out layer 2, and C at 14.5 is too
  // far away.
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 12.0f, ~(1u << 2))),
            (std::vector<std::string>{"A"}));
}

TEST_F(QueriesTest, LinecastCoversOnlyTheSegment) {
  Load(TwoBoxes);
  // Distances count from the start of the segment: from x = 6 to B's face at 9.5 is 3.5. Going
  // back from 12, the ray meets B's far face at 10.5 after 1.5, with the normal along +x.
  struct Case {
    Vec3 start, end;
    const char* expected;
    float distance;
    float normalX;
  } cases[] = {
      {{0, 0, 0}, {4, 0, 0}, nullptr, 0, 0},
      {{0, 0, 0}, {6, 0, 0}, "A", 4.5f, -1},
      {{6, 0, 0}, {12, 0, 0}, "B", 3.5f, -1},
      {{12, 0, 0}, {0, 0, 0}, "B", 1.5f, 1},  // from the far side
      {{3, 0, 0}, {3, 0, 0}, nullptr, 0, 0},  // an empty segment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start.x << " -> " << c.end.x);
    RaycastHit hit;
    bool got = Physics::Linecast(c.start, c.end, hit);
    ASSERT_EQ(got, c.expected != nullptr);
    if (!got) continue;
    EXPECT_EQ(hit.gameObject->Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, c.normalX, 1e-3f);
  }
}

TEST_F(QueriesTest, QueriesHitTriggersIsOneGlobalSetting) {
  Load([](Scene& s) {
    Box(s, "T", {3, 0, 0}, {1, 1, 1})->isTrigger = true;
    Box(s, "W", {6, 0, 0}, {1, 1, 1});
  });
  EXPECT_TRUE(Physics::QueriesHitTriggers());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.gameObject->Name(), "T");
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0})), (std::vector<std::string>{"T", "W"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({3, 0, 0}, 0.2f)), (std::vector<std::string>{"T"}));

  // The setting belongs to no scene and would outlast this test, but the fixture resets the
  // physics settings before and after each one.
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.gameObject->Name(), "W");
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0})), (std::vector<std::string>{"W"}));
  EXPECT_TRUE(Physics::OverlapSphere({3, 0, 0}, 0.2f).empty());
}

TEST_F(QueriesTest, ShapesTakeTheirObjectsScaleRotationAndCentre) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> make;
    Vec3 origin, direction;
    float distance;
    Vec3 normal;  // zero: not checked
  } cases[] = {
      {"scaled box",
       [](GameObject* g) {
         g->AddComponent<BoxCollider>();
         // The unit box becomes 4 deep, so its near face lies 2 in front of the object's centre at
         // z = 5.
         g->transform().SetLocalScale({2, 2, 4});
       },
       {0, 0, 0},
       {0, 0, 1},
       3,
       {0, 0, -1}},
      {"box with a centre on a scaled object",
       [](GameObject* g) {
         // The centre is scaled as well: it moves 2 units to z = 7, and the box of half depth 1
         // then starts at 6.
         g->AddComponent<BoxCollider>()->center = {0, 0, 1};
         g->transform().SetLocalScale({2, 2, 2});
       },
       {0, 0, 0},
       {0, 0, 1},
       6,
       {0, 0, -1}},
      {"box turned 45 degrees",
       [](GameObject* g) {
         g->AddComponent<BoxCollider>();
         // The ray meets the upright edge, half a diagonal or about 0.707 before the centre. Two
         // faces meet there, so no normal is expected.
         g->transform().SetRotation(Quat::Euler(0, 45, 0));
       },
       {0, 0, 0},
       {0, 0, 1},
       5 - std::sqrt(0.5f),
       {}},
      {"sphere, largest scale axis",
       [](GameObject* g) {
         g->AddComponent<SphereCollider>();
         // The radius follows the largest axis even though the ray runs along z, where the scale
         // is 1: 5 - 0.5 * 3 = 3.5.
         g->transform().SetLocalScale({1, 3, 1});
       },
       {0, 0, 0},
       {0, 0, 1},
       3.5f,
       {0, 0, -1}},
      {"capsule along x",
       [](GameObject* g) {
         // Seen from its end, the capsule reaches 2 units from its centre at x = 0, so a ray from
         // x = -10 travels 8.
         auto* c = g->AddComponent<CapsuleCollider>();
         c->height = 4;
         c->direction = 0;
       },
       {-10, 0, 5},
       {1, 0, 0},
       8,
       {-1, 0, 0}},
      {"capsule along z",
       [](GameObject* g) {
         auto* c = g->AddComponent<CapsuleCollider>();
         c->height = 4;
         c->direction = 2;
       },
       {0, 0, 0},
       {0, 0, 1},
       3,
       {0, 0, -1}},
      {"capsule radius from the side scale",
       [](GameObject* g) {
         g->AddComponent<CapsuleCollider>();
         // Scaling x and z by 2 doubles the radius to 1, so the ray meets the side at 5 - 1 = 4.
         g->transform().SetLocalScale({2, 1, 2});
       },
       {0, 0, 0},
       {0, 0, 1},
       4,
       {0, 0, -1}},
      {"scaled mesh",
       [](GameObject* g) {
         // Half a side of 0.5 doubled is 1, which puts the near face at z = 4.
         g->AddComponent<MeshCollider>()->mesh = CubeMesh(0.5f);
         g->transform().SetLocalScale({2, 2, 2});
       },
       {0, 0, 0},
       {0, 0, 1},
       4,
       {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh scene, with its object 5 units ahead of the origin.
    Load([&](Scene& s) { c.make(Object(s, "X", {0, 0, 5})); });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    if (!(c.normal == Vec3{})) {
      EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
      EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
      EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-3f);
    }
  }
}

TEST_F(QueriesTest, QueriesSeeCollidersMovedThisFrame) {
  GameObject* parent = nullptr;
  GameObject* walker = nullptr;
  Load([&](Scene& s) {
    parent = Object(s, "Parent", {0, 0, 0});
    GameObject* wall = Object(s, "Wall", {5, 0, 0}, 0, &parent->transform());
    wall->AddComponent<BoxCollider>();
    walker = Object(s, "Walker", {0, 0, 8});
    walker->AddComponent<CapsuleCollider>();
    walker->AddComponent<Rigidbody>()->isKinematic = true;
  });
  // The colliders enter the world at their old places first, so the moves below have to reach
  // shapes that already exist.
  Steps(2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  // No step runs between these moves and the queries, so the queries have to pick up the new
  // places themselves. The wall keeps its offset of 5 from the parent, which puts its centre at 15
  // and its near face at 14.5.
  parent->transform().SetPosition({10, 0, 0});  // the wall moves with its parent
  walker->transform().SetPosition({3, 0, 0});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.gameObject, walker);
  // The walker's capsule has a radius of 0.5 around x = 3.
  EXPECT_NEAR(hit.distance, 2.5f, 5e-3f);
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0})),
            (std::vector<std::string>{"Walker", "Wall"}));
  EXPECT_NEAR(Physics::RaycastAll({0, 0, 0}, {1, 0, 0})[1].distance, 14.5f, 1e-3f);
  // The walker must be gone from its old place as well as found at the new one.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 8}, 0.3f).empty());
}

TEST_F(QueriesTest, RayStartingInsideAColliderDoesNotHitIt) {
  Load([](Scene& s) {
    TwoBoxes(s);
    Object(s, "S", {20, 0, 0})->AddComponent<SphereCollider>()->radius = 2;
    Object(s, "C", {30, 0, 0})->AddComponent<CapsuleCollider>();
  });
  RaycastHit hit;
  // The ray starts at the centre of A and leaves through its far face, which does not count as a
  // hit either.
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.gameObject->Name(), "B");
  EXPECT_EQ(Names(Physics::RaycastAll({5, 0, 0}, {1, 0, 0})),
            (std::vector<std::string>{"B", "S", "C"}));
  // Starting inside S, only C lies ahead, as A and B are behind the start.
  EXPECT_EQ(Names(Physics::RaycastAll({20, 0, 0}, {1, 0, 0})), (std::vector<std::string>{"C"}));
  // This start is inside the capsule but off its centre, and nothing stands further along +x.
  EXPECT_FALSE(Physics::Raycast({30, 0.5f, 0}, {1, 0, 0}));
}

TEST_F(QueriesTest, OverlapSphereFindsTouchingCollidersOnTheMask) {
  Load([](Scene& s) {
    TwoBoxes(s);
    Object(s, "Ball", {7.5f, 0, 0}, 2)->AddComponent<SphereCollider>()->radius = 1;
    Object(s, "Floor", {0, -3, 0})->AddComponent<MeshCollider>()->mesh = CubeMesh(1);
  });
  // The sphere reaches from 5.45 to 9.55, just 0.05 past the facing sides of A and B. The names
  // are sorted because the order of an overlap result is not what is tested.
  auto names = Names(Physics::OverlapSphere({7.5f, 0, 0}, 2.05f));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "Ball"}));
  names = Names(Physics::OverlapSphere({7.5f, 0, 0}, 2.05f, 1u << 2));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"B", "Ball"}));
  // The cube's top is at y = -2 and the sphere reaches down to -2.1, so it touches the mesh's
  // surface from outside.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, -1.5f, 0}, 0.6f)),
            (std::vector<std::string>{"Floor"}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 5, 0}, 1).empty());
}

TEST_F(QueriesTest, PartsOfABodyAreReportedAsThemselves) {
  Rigidbody* body = nullptr;
  Load([&](Scene& s) {
    GameObject* root = Object(s, "Root", {0, 0, 5});
    // The body is on the root, which has no collider itself. The two children supply the shapes,
    // each on a layer of its own.
    body = root->AddComponent<Rigidbody>();
    body->useGravity = false;
    Object(s, "PartA", {0, 0, 5}, 1, &root->transform())->AddComponent<SphereCollider>();
    Object(s, "PartB", {3, 0, 5}, 2, &root->transform())->AddComponent<BoxCollider>();
  });
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // A hit names the child that was struck as its object, while its rigidbody is the one on the
  // root.
  EXPECT_EQ(hit.gameObject->Name(), "PartA");
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->Name(), "PartB");
  // The mask is compared with the layer of the part. Without layer 1 the ray passes through PartA,
  // although the root is on layer 0, and PartB is 3 units to the side.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, ~(1u << 1)));
  EXPECT_EQ(Names(Physics::OverlapSphere({3, 0, 5}, 0.1f)), (std::vector<std::string>{"PartB"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 5}, 0.1f)), (std::vector<std::string>{"PartA"}));
}

TEST_F(QueriesTest, BadQueryInputFindsNothing) {
  Load(TwoBoxes);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({kNaN, 0, 0}, {1, 0, 0}, hit));
  // An infinite direction cannot be brought to unit length, so it finds nothing, although an
  // infinite maximum distance is valid.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {kInf, 0, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, -1));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, kNaN));
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty());
  // The point lies inside A, yet a sphere without any size touches nothing.
  EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 0).empty());
  EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, kNaN).empty());
  EXPECT_TRUE(Physics::OverlapSphere({kNaN, 0, 0}, 1).empty());
  {
    // The capture has a block of its own, so it ends before the engine is reset.
    Log::Capture capture;
    Physics::IgnoreLayerCollision(40, 0);
    EXPECT_TRUE(capture.Contains("layers must be 0 to 31"));
  }
  // This has to come last, since the reset takes away the scene that the checks above rely on.
  Engine::Reset();  // no scene at all
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 1).empty());
}

}  // namespace
}  // namespace ts
