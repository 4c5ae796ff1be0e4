/*
 * Checks how MeshCombiner::Combine joins pairs of mesh and matrix into one mesh. The tests build
 * small cubes and planes, combine them and compare the result with the sources: element counts,
 * shifted indices, normals against winding, and attributes filled in where a part has none. Parts
 * that are null, empty or badly indexed must drop out without spoiling the rest.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/MeshCombiner.h"
#include "tests/render/RenderTestScene.h"

namespace ts {
namespace {

// Takes the normal from the corner order alone, as the cross product of two edges, so reversing a
// triangle's winding flips the sign. That makes it independent of the stored normals it is
// compared with.
Vec3 TriangleNormal(const MeshData& m, size_t tri) {
  Vec3 a = m.positions[m.indices[tri * 3]], b = m.positions[m.indices[tri * 3 + 1]],
       c = m.positions[m.indices[tri * 3 + 2]];
  return Cross(b - a, c - a).Normalized();
}

TEST(MeshCombinerTest, CountsOffsetsAndPlacement) {
  MeshPtr cube = test::Cube(), plane = test::Plane(2);
  struct Case {
    const char* name;
    std::vector<std::pair<MeshPtr, Mat4>> parts;
    size_t vertices, indices;
  };
  Mat4 moved = Mat4::TRS({5, 0, 0}, Quat::Identity(), Vec3::One());
  // Totals are plain sums, as no vertices are merged: two cubes and a plane give 24 + 24 + 4 = 52
  // vertices and 36 + 36 + 6 = 78 indices.
  const Case cases[] = {
      {"nothing", {}, 0, 0},
      {"one cube", {{cube, Mat4::Identity()}}, 24, 36},
      {"cubes and a plane", {{cube, Mat4::Identity()}, {cube, moved}, {plane, moved}}, 52, 78},
      {"null and empty parts are skipped",
       {{nullptr, moved}, {std::make_shared<MeshData>(), moved}, {plane, moved}},
       4,
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshPtr m = MeshCombiner::Combine(c.parts);
    // Even an empty list must give a mesh, not a null pointer.
    ASSERT_TRUE(m);
    EXPECT_EQ(m->positions.size(), c.vertices);
    EXPECT_EQ(m->indices.size(), c.indices);
    EXPECT_TRUE(MeshCombiner::IsValid(*m));
  }
  // The second cube's vertices are moved and its indices point at them.
  MeshPtr m = MeshCombiner::Combine({{cube, Mat4::Identity()}, {cube, moved}});
  EXPECT_EQ(m->positions[24], (cube->positions[0] + Vec3{5, 0, 0}));
  EXPECT_EQ(m->indices[36], cube->indices[0] + 24);
}

TEST(MeshCombinerTest, NormalsAndWindingFollowTheTransform) {
  MeshPtr cube = test::Cube();
  // Squashed along y and turned 90° about z: a face normal must stay perpendicular to its face.
  Mat4 squash = Mat4::TRS({}, Quat::AngleAxis(90, {0, 0, 1}), {1, 0.25f, 3});
  // A negative scale on one axis reverses the winding, so Combine has to swap corners back for the
  // check below to hold.
  Mat4 mirror = Mat4::TRS({}, Quat::Identity(), {-1, 1, 1});
  for (const Mat4& xf : {squash, mirror}) {
    MeshPtr m = MeshCombiner::Combine({{cube, xf}});
    for (size_t t = 0; t < m->TriangleCount(); ++t) {
      Vec3 geometric = TriangleNormal(*m, t);
      Vec3 stored = m->normals[m->indices[t * 3]];
      EXPECT_NEAR(stored.Length(), 1.0f, 1e-5f);
      // Counter-clockwise front faces: the winding agrees with the outward normal.
      EXPECT_GT(Dot(geometric, stored), 0.999f) << "triangle " << t;
    }
  }
}

TEST(MeshCombinerTest, MissingAttributesAreFilledAndBadPartsLeftOut) {
  MeshPtr coloured = test::Plane(1);
  coloured->colors.assign(4, Color{1, 0, 0, 1});
  auto bare = std::make_shared<MeshData>();
  bare->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  bare->indices = {0, 2, 1};
  auto broken = std::make_shared<MeshData>(*bare);
  broken->name = "broken";
  // Index 7 lies past the three vertices. The mesh is a copy, so `bare` stays valid.
  broken->indices = {0, 1, 7};
  Log::Capture log;
  MeshPtr m = MeshCombiner::Combine(
      {{coloured, Mat4::Identity()}, {bare, Mat4::Identity()}, {broken, Mat4::Identity()}});
  // Four vertices from the plane and three from `bare`; index 6 below is therefore the last vertex
  // of `bare`, which brought neither colours nor normals.
  EXPECT_EQ(m->positions.size(), 7u);
  ASSERT_EQ(m->colors.size(), 7u);
  ASSERT_EQ(m->normals.size(), 7u);
  ASSERT_EQ(m->uvs.size(), 7u);
  EXPECT_EQ(m->colors[6], Color::White());
  EXPECT_EQ(m->normals[6], Vec3::Up());
  EXPECT_TRUE(log.Contains("broken", LogLevel::Warning));
}

}  // namespace
}  // namespace ts
