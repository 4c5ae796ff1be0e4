/*
 * Tests mesh building by measuring the result instead of comparing stored vertex lists. Each solid
 * is built, checked for valid arrays and winding, and measured by its signed volume, which turns
 * negative when the faces point inward. Vertex and triangle counts then show which corners are
 * shared in flat and welded meshes. Triangulated outlines are measured by area, and malformed ones
 * only have to give indices in range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/models/MeshBuilder.h"
#include "tests/animation/MeshChecks.h"

namespace ts {
namespace {

// Volume enclosed by a closed mesh (positive when its faces point outward).
float Volume(const MeshData& m) {
  float v = 0;
  // Adds the signed volume of the tetrahedron from the origin to each triangle, a · (b × c) / 6.
  // For a closed mesh the parts outside the solid cancel out, so the result does not depend on
  // where the mesh stands.
  for (size_t t = 0; t < m.indices.size(); t += 3)
    v += Dot(m.positions[m.indices[t]],
             Cross(m.positions[m.indices[t + 1]], m.positions[m.indices[t + 2]])) /
         6.0f;
  return v;
}

// Builds each solid once and compares its volume with the exact formula, from above and below.
TEST(MeshBuilderTest, ClosedPrimitivesFaceOutwardAndEncloseTheirVolume) {
  const Color c{0.3f, 0.5f, 0.2f};
  // The scale of -1 on x mirrors the shape, which would turn its faces inward unless the builder
  // reverses the winding. The volume itself stays the same.
  const Mat4 mirror = MeshBuilder::Place({1, 2, 3}, {10, 20, 30}, {-1, 1, 1});
  struct Case {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    float volume;  // of the ideal solid; low-poly facets make it smaller
    // Lowest accepted share of the ideal volume: close to 1 for flat-sided solids, lower the
    // coarser the round ones are.
    float minRatio;
  };
  const float pi = kPi;
  // The frustum holds pi * h / 3 * (1 + 0.5 + 0.25) = pi * 7 / 12. The capsule's height of 3
  // includes both caps, which leaves a cylinder of length 2 plus one sphere of radius 0.5.
  const std::vector<Case> cases = {
      {"box",
       [&](MeshBuilder& b) {
         b.Box({1, 2, 3}, c);
       },
       6, 0.999f},
      {"mirrored box",
       [&](MeshBuilder& b) {
         b.Box({1, 2, 3}, c, mirror);
       },
       6, 0.999f},
      {"cylinder", [&](MeshBuilder& b) { b.Cylinder(0.5f, 0.5f, 2, 12, c); }, pi * 0.5f, 0.9f},
      {"frustum", [&](MeshBuilder& b) { b.Cylinder(1, 0.5f, 1, 16, c); }, pi * 7 / 12, 0.9f},
      {"cone", [&](MeshBuilder& b) { b.Cone(1, 3, 16, c); }, pi, 0.9f},
      {"capsule", [&](MeshBuilder& b) { b.Capsule(0.5f, 3, 10, 6, c); },
       pi * 0.25f * 2 + pi * 4 / 3 * 0.125f, 0.85f},
      {"sphere", [&](MeshBuilder& b) { b.Sphere(1, 12, 8, c); }, pi * 4 / 3, 0.85f},
      {"flat sphere", [&](MeshBuilder& b) { b.SetFlatShading(true).Sphere(1, 8, 6, c); },
       pi * 4 / 3, 0.7f},
      {"mirrored sphere", [&](MeshBuilder& b) { b.Sphere(1, 12, 8, c, mirror); }, pi * 4 / 3,
       0.85f},
      {"extruded L (clockwise)",
       [&](MeshBuilder& b) {
         // A 2 by 2 square without one 1 by 1 corner has area 3, and a depth of 0.5 makes the
         // volume 1.5.
         b.Extrude({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 0.5f, c);
       },
       1.5f, 0.999f},
      {"extruded L (counter-clockwise)",
       [&](MeshBuilder& b) {
         // The same outline walked the other way must give the same positive volume, so callers
         // need not care about its direction.
         b.Extrude({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0.5f, c);
       },
       1.5f, 0.999f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MeshBuilder b(k.name);
    k.build(b);
    MeshPtr m = b.Build();
    test::ExpectWellFormed(*m);
    float v = Volume(*m);
    // Facets with their corners on the round surface stay inside it, so only rounding may push the
    // volume above the ideal one.
    EXPECT_LE(v, k.volume * 1.001f);
    EXPECT_GE(v, k.volume * k.minRatio);
    EXPECT_EQ(m->colors.front(), c);
  }
}

// Uses one six-sided frustum three ways: flat shaded, welded beside a box, and merged upside down
// next to a plane.
TEST(MeshBuilderTest, FlatShadingGivesFaceNormalsAndMergePlacesAnotherMesh) {
  MeshBuilder flat;
  flat.SetFlatShading(true).Cylinder(0.5f, 0.3f, 1, 6, Color::White());
  MeshPtr f = flat.Build();
  test::ExpectWellFormed(*f);
  for (size_t t = 0; t < f->indices.size(); t += 3) {
    Vec3 a = f->positions[f->indices[t]], b = f->positions[f->indices[t + 1]],
         c = f->positions[f->indices[t + 2]];
    // The winding order alone gives this normal, so the loop below compares it with the stored
    // normal at each corner.
    Vec3 face = Cross(b - a, c - a).Normalized();
    for (int k = 0; k < 3; ++k)
      EXPECT_GT(Dot(face, f->normals[f->indices[t + k]]), 0.999f) << "triangle " << t / 3;
  }
  // The two triangles of each flat side share their corners; the caps are fans of their rims.
  EXPECT_EQ(f->TriangleCount(), 6 * 2 + 2 * 4u);
  // Six sides with four corners of their own and two caps with six rim points make 24 + 12 = 36. A
  // cap fan over six points needs four triangles, hence 12 + 8 = 20 in all.
  EXPECT_EQ(f->positions.size(), 6 * 4 + 2 * 6u);

  // Welded, for depth only: one vertex per corner, still closed and facing outward.
  MeshBuilder welded;
  // Welding wins over flat shading here: the box keeps 8 vertices, not one set for each face.
  welded.SetWelded(true).SetFlatShading(true).Box({1, 2, 3}, Color::White());
  welded.Cylinder(0.5f, 0.3f, 1, 6, Color::White(), MeshBuilder::Place({0, 3, 0}));
  MeshPtr w = welded.Build();
  test::ExpectWellFormed(*w);
  // The cylinder adds two rings of six points. It spans 2.5 to 3.5 in height and the box ends at
  // 1, so they have no corner in common.
  EXPECT_EQ(w->positions.size(), 8 + 12u);
  EXPECT_EQ(w->TriangleCount(), 12 + 20u);
  EXPECT_NEAR(Volume(*w), 6 + Volume(*f), 1e-4);

  MeshBuilder merged;
  merged.Plane(1, 1, Color::White()).Merge(*f, MeshBuilder::Place({0, 5, 0}, {180, 0, 0}));
  MeshPtr m = merged.Build();
  test::ExpectWellFormed(*m);
  EXPECT_EQ(m->TriangleCount(), 2 + f->TriangleCount());
  Vec3 lo, hi;
  m->Bounds(lo, hi);
  // The frustum is 1 high and centred on its origin, so turned over at height 5 it still ends at
  // 5.5. The plane passes through the origin and adds nothing to the volume.
  EXPECT_NEAR(hi.y, 5.5f, 1e-4);
  EXPECT_NEAR(Volume(*m), Volume(*f), 1e-4) << "the flipped copy still faces outward";
}

// Compares the triangles' total area with that of a concave outline, then feeds in outlines that
// have no proper triangulation.
TEST(MeshBuilderTest, TriangulationCoversConcaveOutlinesAndSurvivesBadOnes) {
  auto area = [](const std::vector<Vec2>& o, const std::vector<uint32_t>& t) {
    float a = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      Vec2 p = o[t[i]], q = o[t[i + 1]], r = o[t[i + 2]];
      // Areas are summed without sign, so overlapping triangles make the total too large and gaps
      // make it too small.
      a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    }
    return a;
  };
  // A pistol-like outline: barrel, trigger guard notch, grip.
  std::vector<Vec2> gun = {{-0.04f, -0.15f}, {0.02f, -0.15f}, {0.04f, 0},    {0.06f, 0},
                           {0.07f, -0.04f},  {0.11f, -0.04f}, {0.11f, 0},    {0.25f, 0},
                           {0.25f, 0.1f},    {-0.03f, 0.1f},  {-0.03f, 0.0f}};
  std::vector<uint32_t> tris = MeshBuilder::Triangulate(gun);
  // A simple outline of n points splits into n - 2 triangles: 11 points give 9 triangles and 27
  // indices.
  EXPECT_EQ(tris.size(), (gun.size() - 2) * 3);
  float expected = 0;
  for (size_t i = 0; i < gun.size(); ++i) {
    Vec2 p = gun[i], q = gun[(i + 1) % gun.size()];
    // The shoelace formula, with the modulo closing the outline. Its sign depends on the direction
    // of the points, so the comparison takes the absolute value.
    expected += (p.x * q.y - q.x * p.y) * 0.5f;
  }
  EXPECT_NEAR(area(gun, tris), std::fabs(expected), 1e-5);

  // In order: no points, too few points, three points on one line, and a quad whose edges cross.
  const std::vector<std::vector<Vec2>> bad = {
      {}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 1}, {1, 0}, {0, 1}}};
  for (const auto& o : bad) {
    // An empty result passes as well; the only demand is that each index refers to a point of the
    // outline.
    for (uint32_t i : MeshBuilder::Triangulate(o)) EXPECT_LT(i, o.size());
    MeshBuilder b;
    b.Extrude(o, 1, Color::White());  // never crashes, never indexes out of range
    for (uint32_t i : b.Data().indices) EXPECT_LT(i, b.VertexCount());
  }
}

}  // namespace
}  // namespace ts
