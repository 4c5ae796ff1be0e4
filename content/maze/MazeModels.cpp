/*
 * Assembles each scenery mesh from primitives placed by a transform, mostly with sizes from
 * MazeLayout so that the pieces fit the maze grid. Each public function builds its mesh on its
 * first call and then returns the same shared one, so callers must treat it as read-only. The tree
 * has one builder for both its levels of detail, which keeps the two shapes in step.
 */
#include "content/maze/MazeModels.h"

#include "content/maze/MazeLayout.h"
#include "content/models/MeshBuilder.h"

namespace ts {

namespace {

using L = MazeLayout;

Mat4 At(Vec3 p, Vec3 e = {}, Vec3 s = Vec3::One()) {
  return MeshBuilder::Place(p, e, s);
}

constexpr Color kWhite = Color::White();
constexpr Color kCapShade{0.85f, 0.85f, 0.85f};
constexpr Color kBark{0.46f, 0.37f, 0.3f};
constexpr Color kBone{0.95f, 0.93f, 0.86f};
constexpr Color kSocket{0.15f, 0.13f, 0.12f};

}  // namespace

MeshPtr MazeModels::FloorTile() {
  static const MeshPtr mesh = [] {
    MeshBuilder b("Maze/FloorTile");
    // As wide as the pitch, not the cell, so that neighbouring tiles meet across the gap. Its
    // centre lies half a thickness down, at -0.1, which puts the top at 0.
    b.Box({L::kPitch, L::kFloorThickness, L::kPitch}, kWhite, At({0, -L::kFloorThickness / 2, 0}));
    return b.Build();
  }();
  return mesh;
}

MeshPtr MazeModels::WallSegment() {
  static const MeshPtr mesh = [] {
    MeshBuilder b("Maze/WallSegment");
    b.Box({L::kWallLength, L::kWallHeight, L::kWallThickness}, kWhite,
          At({0, L::kWallHeight / 2, 0}));
    // A coping course a little proud of the wall, darker.
    b.Box({L::kWallLength, 0.15f, L::kWallThickness + 0.08f}, kCapShade,
          At({0, L::kWallHeight - 0.075f, 0}));
    return b.Build();
  }();
  return mesh;
}

MeshPtr MazeModels::Pillar() {
  static const MeshPtr mesh = [] {
    MeshBuilder b("Maze/Pillar");
    b.Box({L::kPillarSize, L::kPillarHeight, L::kPillarSize}, kWhite,
          At({0, L::kPillarHeight / 2, 0}));
    b.Box({L::kPillarSize + 0.2f, 0.2f, L::kPillarSize + 0.2f}, kCapShade,
          At({0, L::kPillarHeight + 0.1f, 0}));
    // The cap spans y = 3.4 to 3.6; the pyramid's centre at 3.775 is half its 0.35 height above
    // that, so it rests on the cap.
    b.Cone(L::kPillarSize * 0.6f, 0.35f, 4, kCapShade,
           At({0, L::kPillarHeight + 0.375f, 0}, {0, 45, 0}));
    b.Box({L::kPillarSize + 0.16f, 0.25f, L::kPillarSize + 0.16f}, kCapShade, At({0, 0.125f, 0}));
    return b.Build();
  }();
  return mesh;
}

MeshPtr MazeModels::WallDecal() {
  static const MeshPtr mesh = [] {
    MeshBuilder b("Maze/WallDecal");
    // Clear of the wall face on both sides, also after the 0.05 nudge along the decal's forward.
    const float out = L::kWallThickness / 2 + 0.08f;
    // `out` is 0.2 + 0.08 = 0.28. After the nudge one square lies 0.23 from the wall's middle and
    // the other 0.33, both beyond the face at 0.2.
    b.Quad(1.4f, 1.4f, kWhite, At({0, 0, out}));
    b.Quad(1.4f, 1.4f, kWhite, At({0, 0, -out}, {0, 180, 0}));
    return b.Build();
  }();
  return mesh;
}

MeshPtr MazeModels::FloorDecal() {
  static const MeshPtr mesh = [] {
    MeshBuilder b("Maze/FloorDecal");
    // A quad faces +z by itself; the half turn about y makes it face -z.
    b.Quad(0.35f, 0.35f, kWhite, At({0, 0, 0}, {0, 180, 0}));
    return b.Build();
  }();
  return mesh;
}

namespace {

// Level 0 is the full tree, any other value the coarse one. Both share trunk, main branches, roots
// and skull, so the outline hardly changes when one stands in for the other.
MeshPtr DeadTree(int level) {
  const bool fine = level == 0;
  MeshBuilder b(fine ? "Maze/BorderProp" : "Maze/BorderProp#1");
  b.SetFlatShading(true);
  b.SetLevel(fine ? 0 : 2);
  b.Cylinder(0.32f, 0.16f, 3.2f, 7, kBark, At({0, 1.6f, 0}, {0, 0, 4}));
  b.Cylinder(0.1f, 0.03f, 1.6f, 5, kBark, At({0.45f, 2.6f, 0}, {0, 0, -48}));
  b.Cylinder(0.09f, 0.03f, 1.3f, 5, kBark, At({-0.4f, 2.9f, 0.1f}, {15, 0, 40}));
  b.Cylinder(0.08f, 0.02f, 1.1f, 5, kBark, At({0.05f, 3.0f, -0.4f}, {-40, 0, 0}));
  if (fine) b.Cylinder(0.06f, 0.02f, 0.8f, 4, kBark, At({0.85f, 3.3f, 0}, {0, 0, -15}));
  // Roots.
  for (float yaw : {0.0f, 120.0f, 240.0f})
    b.Cone(0.14f, 0.6f, 4, kBark, At({0, 0.1f, 0}, {70, yaw, 0}));
  // A skull and two bones at the foot.
  b.Sphere(0.2f, 7, 5, kBone, At({0.6f, 0.18f, 0.5f}, {}, {1, 0.9f, 1.1f}));
  // The details below are too small to matter in a shadow or from afar.
  if (!fine) return b.Build();
  // The skull's front reaches z = 0.5 + 0.2 * 1.1 = 0.72, so the sockets lie on its surface. Move
  // them together with the skull.
  b.Box({0.07f, 0.07f, 0.02f}, kSocket, At({0.53f, 0.22f, 0.71f}));
  b.Box({0.07f, 0.07f, 0.02f}, kSocket, At({0.67f, 0.22f, 0.71f}));
  // Rolled 90 degrees to lie flat; the centre height equals the radius, so the bone rests on the
  // ground.
  b.Cylinder(0.04f, 0.04f, 0.6f, 5, kBone, At({0.1f, 0.04f, 0.8f}, {0, 30, 90}));
  b.Cylinder(0.04f, 0.04f, 0.5f, 5, kBone, At({0.3f, 0.04f, 0.95f}, {0, -50, 90}));
  return b.Build();
}

}  // namespace

MeshPtr MazeModels::BorderProp() {
  static const MeshPtr mesh = DeadTree(0);
  return mesh;
}

MeshPtr MazeModels::BorderPropCoarse() {
  static const MeshPtr mesh = DeadTree(1);
  return mesh;
}

}  // namespace ts
