#include "content/models/TombModel.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/models/MeshBuilder.h"
#include "content/models/ModelMesh.h"
#include "content/models/Palette.h"
#include "platform/render/LodGroup.h"

namespace ts {

namespace {

using P = Palette;

Mat4 At(Vec3 p, Vec3 e = {}, Vec3 s = Vec3::One()) {
  return MeshBuilder::Place(p, e, s);
}

// Two levels of detail: the full tomb, and for its shadow and a far view the bare stone on its
// plinth and a plain mound.
constexpr int kLevels = 2;

MeshPtr Gravestone(int level) {
  MeshBuilder b(level > 0 ? "Tomb/Gravestone#1" : "Tomb/Gravestone");
  b.SetFlatShading(true);
  // A slab with a rounded top, chipped on one shoulder.
  std::vector<Vec2> outline = {{-0.34f, 0}, {0.34f, 0}, {0.34f, 0.72f}};
  for (int i = 1; i < 6; ++i) {
    float a = kPi * static_cast<float>(i) / 6;
    float r = i == 1 ? 0.28f : 0.34f;
    outline.push_back({r * std::cos(a), 0.72f + 0.26f * std::sin(a)});
  }
  outline.push_back({-0.34f, 0.72f});
  // Leaning a little, as old stones do; the carvings lean with it.
  const Mat4 lean = At({0, 0, 0}, {2, 0, -3});
  b.Extrude(outline, 0.14f, P::kStone, lean);
  b.Box({0.8f, 0.1f, 0.3f}, P::kStoneDark, At({0, 0.03f, 0}));  // plinth
  if (level > 0) return b.Build();
  // Engraved cross and the name plate, a little proud of the face.
  b.Box({0.05f, 0.34f, 0.02f}, P::kStoneDark, lean * At({0, 0.62f, 0.075f}));
  b.Box({0.2f, 0.05f, 0.02f}, P::kStoneDark, lean * At({0, 0.7f, 0.075f}));
  b.Box({0.4f, 0.1f, 0.02f}, P::kStoneDark, lean * At({0, 0.28f, 0.075f}));
  b.Box({0.5f, 0.06f, 0.05f}, P::kMoss, lean * At({-0.05f, 0.03f, 0.08f}));  // moss at the foot
  return b.Build();
}

MeshPtr Mound(int level) {
  MeshBuilder b(level > 0 ? "Tomb/Mound#1" : "Tomb/Mound");
  b.SetFlatShading(true);
  b.SetLevel(level > 0 ? 1 : 0);
  b.Sphere(0.5f, 8, 4, P::kDirt, At({0, 0, 0}, {}, {1.1f, 0.5f, 1.9f}));
  if (level > 0) return b.Build();
  b.Sphere(0.2f, 5, 3, P::kDirtDark, At({0.2f, 0.12f, 0.3f}, {}, {1, 0.6f, 1}));
  for (Vec3 p : {Vec3{-0.3f, 0.12f, -0.5f}, Vec3{0.32f, 0.1f, 0.55f}, Vec3{-0.1f, 0.22f, 0.1f}})
    b.Cone(0.06f, 0.16f, 4, P::kMoss, At(p));  // grass tufts
  for (Vec3 p : {Vec3{0.55f, 0.05f, -0.2f}, Vec3{-0.5f, 0.04f, 0.45f}})
    b.Box({0.1f, 0.07f, 0.09f}, P::kStoneDark, At(p, {10, 35, 0}));  // stones
  return b.Build();
}

}  // namespace

TombModel::Parts TombModel::Build(Scene& scene, Transform* parent) {
  static const std::array<MeshPtr, kLevels> stone{Gravestone(0), Gravestone(1)};
  static const std::array<MeshPtr, kLevels> mound{Mound(0), Mound(1)};
  Parts parts;
  parts.root = scene.CreateObject("Tomb", parent);
  auto* lod = parts.root->AddComponent<LodGroup>();
  lod->center = {0, 0.4f, -0.3f};
  lod->size = 2.0f;  // the mound's length and the stone
  lod->level1Height = 0.06f;
  lod->level2Height = 0;
  parts.gravestone = scene.CreateObject("Gravestone", &parts.root->transform());
  parts.gravestone->transform().SetLocalPosition({0, 0, -0.9f});
  ModelMesh::Attach(parts.gravestone, stone);
  parts.mound = scene.CreateObject("Mound", &parts.root->transform());
  ModelMesh::Attach(parts.mound, mound);
  return parts;
}

}  // namespace ts
