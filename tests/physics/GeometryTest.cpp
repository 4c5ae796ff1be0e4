/*
 * Checks the world bounds and the triangles that each collider shape gives for its place, rotation
 * and scale. A table of cases builds one collider each, and a single loop then tests every
 * triangle against the bounds, its facing and its neighbours. The colliders are asked directly in
 * a plain Scene, without Load or a physics step. A last test covers a mesh collider that has no
 * mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/core/MeshData.h"
#include "tests/physics/PhysicsFixture.h"

namespace ts {
namespace {

using test::PhysicsFixture;

class GeometryTest : public PhysicsFixture {};

// The bits of i choose the signs of x, y and z, so vertex 5 is (0.5, -0.5, 0.5). The 12 triangles,
// two to a face, are wound to face outwards: 0, 4, 6 gives a normal along -x.
MeshPtr CubeMesh() {
  auto m = std::make_shared<MeshData>();
  for (int i = 0; i < 8; ++i)
    m->positions.push_back(
        {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  m->indices = {0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4,
                2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
  return m;
}

// The triangles the navigation builder gets: inside the bounds, facing out, and closed (every
// edge shared by exactly two triangles).
TEST_F(GeometryTest, ShapesGiveClosedOutwardTrianglesInsideTheirBounds) {
  struct Case {
    const char* name;
    std::function<Collider*(GameObject*)> make;
    Vec3 min, max;
  } cases[] = {
      {"box, offset, turned and scaled",
       [](GameObject* g) {
         auto* b = g->AddComponent<BoxCollider>();
         // Scaled, the box measures 2 x 2 x 4 and spans x from 0 to 2 and z from -2 to 2. The
         // quarter turn takes +x to -z, which gives x from -2 to 2 and z from -2 to 0 in the
         // world.
         b->size = {2, 1, 4};
         b->center = {1, 0, 0};
         g->transform().SetPosition({0, 5, 0});
         g->transform().SetRotation(Quat::Euler(0, 90, 0));
         g->transform().SetLocalScale({1, 2, 1});
         return b;
       },
       {-2, 4, -2},
       {2, 6, 0}},
      {"mirrored box",
       [](GameObject* g) {
         // A negative scale turns the winding of triangles round, so the shape has to turn it back
         // for them to face out.
         g->transform().SetLocalScale({-1, 1, 1});
         return g->AddComponent<BoxCollider>();
       },
       {-0.5f, -0.5f, -0.5f},
       {0.5f, 0.5f, 0.5f}},
      {"scaled sphere",
       [](GameObject* g) {
         g->transform().SetPosition({3, 0, 0});
         g->transform().SetLocalScale({2, 2, 2});
         return g->AddComponent<SphereCollider>();
       },
       {2, -1, -1},
       {4, 1, 1}},
      {"capsule along x",
       [](GameObject* g) {
         auto* c = g->AddComponent<CapsuleCollider>();
         // The height includes the round ends, so the capsule reaches 1.5 to either side along x.
         c->height = 3;
         c->direction = 0;
         return c;
       },
       {-1.5f, -0.5f, -0.5f},
       {1.5f, 0.5f, 0.5f}},
      {"capsule shorter than its width is a sphere",
       [](GameObject* g) {
         auto* c = g->AddComponent<CapsuleCollider>();
         // Less than the width of 1, so no straight part is left and the bounds are those of a
         // sphere of radius 0.5.
         c->height = 0.5f;
         c->direction = 2;
         return c;
       },
       {-0.5f, -0.5f, -0.5f},
       {0.5f, 0.5f, 0.5f}},
      {"scaled mesh, a broken triangle left out",
       [](GameObject* g) {
         auto m = CubeMesh();
         m->indices.insert(m->indices.end(), {0, 1, 99});
         g->transform().SetPosition({0, 0, 10});
         g->transform().SetLocalScale({2, 2, 2});
         auto* c = g->AddComponent<MeshCollider>();
         c->mesh = m;
         return c;
       },
       {-1, -1, 9},
       {1, 1, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s("shapes");
    Collider* col = c.make(s.CreateObject("X"));
    Vec3 min, max;
    col->WorldBounds(min, max);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(min[k], c.min[k], 1e-4f);
      EXPECT_NEAR(max[k], c.max[k], 1e-4f);
    }
    std::vector<Vec3> v{{7, 7, 7}};  // something already in the lists: indices must be offset
    std::vector<int> idx{0, 0, 0};
    col->AppendWorldTriangles(v, idx);
    ASSERT_EQ(idx.size() % 3, 0u);
    ASSERT_GT(idx.size(), 3u);
    // The shapes are convex and symmetric about this point, so a triangle faces out when its
    // normal points away from it.
    const Vec3 mid = (min + max) * 0.5f;
    std::map<std::tuple<long, long, long, long, long, long>, int> edges;
    // Corners are matched by position, rounded to a thousandth, because neighbouring triangles may
    // use separate vertices at the same place.
    auto key = [](Vec3 p) {
      return std::tuple{std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000)};
    };
    // Starts behind the triangle that was put in beforehand. No new index may be 0, as that vertex
    // was there already.
    for (size_t t = 3; t < idx.size(); t += 3) {
      Vec3 p[3];
      for (int k = 0; k < 3; ++k) {
        ASSERT_GE(idx[t + k], 1);
        ASSERT_LT(idx[t + k], static_cast<int>(v.size()));
        p[k] = v[idx[t + k]];
        for (int a = 0; a < 3; ++a) {
          EXPECT_GE(p[k][a], min[a] - 1e-4f);
          EXPECT_LE(p[k][a], max[a] + 1e-4f);
        }
      }
      Vec3 n = Cross(p[1] - p[0], p[2] - p[0]);
      EXPECT_GT(Dot(n, (p[0] + p[1] + p[2]) / 3 - mid), 0) << "triangle " << t / 3 << " faces in";
      for (int k = 0; k < 3; ++k) {
        auto a = key(p[k]), b = key(p[(k + 1) % 3]);
        // Neighbouring triangles run along a shared edge in opposite directions, so its ends are
        // sorted to give one key.
        if (b < a) std::swap(a, b);
        ++edges[std::tuple_cat(a, b)];
      }
    }
    // A count of 1 would mean a hole, and more than 2 surfaces that overlap.
    for (const auto& [e, n] : edges) EXPECT_EQ(n, 2);
  }
}

TEST_F(GeometryTest, AMeshColliderWithoutAMeshGivesNothing) {
  Scene s("shapes");
  GameObject* g = s.CreateObject("X");
  g->transform().SetPosition({1, 2, 3});
  auto* c = g->AddComponent<MeshCollider>();
  std::vector<Vec3> v;
  std::vector<int> idx;
  c->AppendWorldTriangles(v, idx);
  EXPECT_TRUE(v.empty());
  EXPECT_TRUE(idx.empty());
  Vec3 min, max;
  c->WorldBounds(min, max);
  // Without a mesh the bounds shrink to the object's position.
  EXPECT_EQ(min, (Vec3{1, 2, 3}));
  EXPECT_EQ(max, (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace ts
