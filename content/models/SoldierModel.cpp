/*
 * Builds the soldier as a tree of objects: a root with the level-of-detail group, a skeleton whose
 * limbs carry the body meshes, a second partial skeleton for the gear, the weapons under the right
 * hand and a grenade launch point under the left. The meshes are made from primitives on first
 * use, at two levels, and shared by every soldier built afterwards. Build creates the root and
 * limbs before the things that hang on them, and hands the group to the renderers last, once the
 * weapons exist too.
 */
#include "content/models/SoldierModel.h"

#include <array>
#include <map>

#include "content/models/MeshBuilder.h"
#include "content/models/ModelMesh.h"
#include "content/models/Palette.h"
#include "content/models/WeaponModel.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"

namespace ts {

namespace {

using P = Palette;

Mat4 At(Vec3 p, Vec3 e = {}, Vec3 s = Vec3::One()) {
  return MeshBuilder::Place(p, e, s);
}

// Meshes of the body limbs and the gear, made once per run and shared by every copy.
struct SoldierMeshes {
  std::array<MeshPtr, Rig::kLimbCount> body;
  MeshPtr helmet, vest, belt;
};

// Two levels of detail: the full soldier, and a coarse one on coarser curves without the face,
// pockets, buckles, straps and pouches, for his shadow and for a far view. The follow camera
// always sees him whole.
constexpr int kLevels = 2;
// The soldier's level 1 asks the builder for its level 2, where an 8-segment cylinder gets 4
// segments and an 8 by 6 sphere becomes 5 by 3.
constexpr int kCoarseBuilderLevel = 2;

void Face(MeshBuilder& b) {
  const float z = 0.118f;
  for (float side : {-1.0f, 1.0f}) {
    b.Box({0.03f, 0.022f, 0.012f}, P::kWhite, At({side * 0.045f, 0.115f, z - 0.003f}));
    // The pupil's front lies at z 0.126 and the white's at 0.121, so the pupil shows in front and
    // the two faces never share a plane.
    b.Box({0.014f, 0.016f, 0.012f}, P::kEye, At({side * 0.043f, 0.113f, z + 0.002f}));
    // The tilt changes sign with the side, which makes the brows mirror images.
    b.Box({0.04f, 0.012f, 0.012f}, P::kHair, At({side * 0.045f, 0.14f, z}, {0, 0, side * -8}));
    // Camouflage paint on the cheeks.
    b.Box({0.035f, 0.012f, 0.01f}, P::kJungleDark, At({side * 0.06f, 0.085f, z - 0.012f}));
    b.Box({0.03f, 0.012f, 0.01f}, P::kJungleDark, At({side * 0.065f, 0.065f, z - 0.02f}));
    b.Box({0.02f, 0.045f, 0.03f}, P::kSkinShade, At({side * 0.118f, 0.1f, 0.0f}));  // ear
  }
  b.Box({0.028f, 0.045f, 0.03f}, P::kSkinShade, At({0, 0.09f, z + 0.005f}, {-15, 0, 0}));  // nose
  b.Box({0.05f, 0.01f, 0.01f}, P::kMouth, At({0, 0.045f, z - 0.008f}));
}

// Makes all meshes of one level. The build functions run at once inside `mesh`, so they can hold
// `fine` by reference.
SoldierMeshes Make(int level) {
  SoldierMeshes m;
  const bool fine = level == 0;
  auto mesh = [level](const char* name, auto&& build) {
    // Level 1 of the helmet is named "Soldier/Helmet#1"; level 0 has no suffix.
    MeshBuilder b(std::string("Soldier/") + name + (level > 0 ? "#" + std::to_string(level) : ""));
    b.SetLevel(level > 0 ? kCoarseBuilderLevel : 0);
    build(b);
    return b.Build();
  };
  m.body[Rig::Hips] = mesh("Hips", [&](MeshBuilder& b) {
    b.Box({0.32f, 0.18f, 0.2f}, P::kJungle, At({0, -0.02f, 0}));
    // Larger than the hips box by 0.01 at each side and 0.0075 front and back, so the belt is not
    // buried in it.
    b.Box({0.34f, 0.05f, 0.215f}, P::kLeather, At({0, 0.06f, 0}));
    if (fine) b.Box({0.05f, 0.04f, 0.02f}, P::kBuckle, At({0, 0.06f, 0.11f}));
  });
  m.body[Rig::Spine] = mesh("Spine", [](MeshBuilder& b) {
    b.Box({0.3f, 0.25f, 0.19f}, P::kJungle, At({0, 0.11f, 0}));
  });
  m.body[Rig::Chest] = mesh("Chest", [&](MeshBuilder& b) {
    b.Box({0.38f, 0.3f, 0.22f}, P::kJungle, At({0, 0.14f, 0}));
    // The plain box is added before this return. A part that came out empty at the coarse level
    // would have no coarser mesh to switch to.
    if (!fine) return;
    b.Box({0.16f, 0.06f, 0.02f}, P::kJungleLight, At({0, 0.26f, 0.105f}, {20, 0, 0}));  // collar
    b.Box({0.08f, 0.08f, 0.02f}, P::kJungleDark, At({0.09f, 0.17f, 0.112f}));  // chest pocket
    b.Box({0.08f, 0.08f, 0.02f}, P::kJungleDark, At({-0.09f, 0.17f, 0.112f}));
  });
  m.body[Rig::Neck] = mesh("Neck", [](MeshBuilder& b) {
    b.Cylinder(0.05f, 0.048f, 0.12f, 8, P::kSkin, At({0, 0.04f, 0}));
  });
  m.body[Rig::Head] = mesh("Head", [&](MeshBuilder& b) {
    // Affects this mesh only, since each mesh has its own builder.
    b.SetFlatShading(true);
    b.Sphere(0.12f, 8, 6, P::kSkin, At({0, 0.1f, 0.005f}, {}, {0.92f, 1.05f, 1.0f}));
    b.Box({0.14f, 0.06f, 0.1f}, P::kSkin, At({0, 0.03f, 0.04f}));                          // jaw
    // The hair tops out at about y 0.238, above the skull's 0.226, so it covers the crown.
    b.Sphere(0.122f, 8, 4, P::kHair, At({0, 0.165f, -0.015f}, {}, {0.98f, 0.6f, 1.05f}));  // hair
    if (fine) Face(b);
  });
  auto upperArm = mesh("UpperArm", [](MeshBuilder& b) {
    b.Sphere(0.07f, 8, 4, P::kJungle, At({0, -0.01f, 0}));
    b.Cylinder(0.052f, 0.062f, 0.26f, 8, P::kJungle, At({0, -0.14f, 0}));
  });
  auto forearm = mesh("Forearm", [](MeshBuilder& b) {
    b.Cylinder(0.058f, 0.058f, 0.05f, 8, P::kJungleLight, At({0, -0.02f, 0}));  // rolled sleeve
    b.Cylinder(0.04f, 0.048f, 0.22f, 8, P::kSkin, At({0, -0.14f, 0}));
  });
  auto hand = mesh("Hand", [&](MeshBuilder& b) {
    b.Box({0.07f, 0.09f, 0.05f}, P::kSkin, At({0, -0.045f, 0}));
    if (fine)
      b.Box({0.025f, 0.05f, 0.025f}, P::kSkinShade, At({0, -0.03f, 0.035f}, {20, 0, 0}));  // thumb
  });
  auto thigh = mesh("Thigh", [&](MeshBuilder& b) {
    b.Cylinder(0.07f, 0.088f, 0.44f, 8, P::kJungle, At({0, -0.22f, 0}));
    if (fine) b.Box({0.08f, 0.1f, 0.03f}, P::kJungleDark, At({0, -0.23f, 0.08f}));  // pocket
  });
  auto shin = mesh("Shin", [](MeshBuilder& b) {
    b.Cylinder(0.06f, 0.068f, 0.28f, 8, P::kJungle, At({0, -0.13f, 0}));
    // The shaft starts at y -0.26 and the trouser leg ends at -0.27; the overlap closes the seam.
    // It ends at -0.42, the ankle joint of the default shape.
    b.Cylinder(0.064f, 0.064f, 0.16f, 8, P::kLeather, At({0, -0.34f, 0}));  // boot shaft
  });
  auto foot = mesh("Foot", [&](MeshBuilder& b) {
    // The ankle stands 0.99 - 0.05 - 0.44 - 0.42 = 0.08 above the root, so a foot 0.08 high
    // reaches down to the ground. Changing leg lengths in the shape means changing this too.
    b.Box({0.11f, 0.08f, 0.24f}, P::kLeather, At({0, -0.04f, 0.05f}));
    if (fine) b.Box({0.115f, 0.025f, 0.25f}, P::kSole, At({0, -0.075f, 0.05f}));
  });
  // Both sides share one mesh, unmirrored, so these parts must stay symmetric in x; a detail on
  // one side would show on the same side of both limbs.
  m.body[Rig::UpperArmL] = m.body[Rig::UpperArmR] = upperArm;
  m.body[Rig::ForearmL] = m.body[Rig::ForearmR] = forearm;
  m.body[Rig::HandL] = m.body[Rig::HandR] = hand;
  m.body[Rig::ThighL] = m.body[Rig::ThighR] = thigh;
  m.body[Rig::ShinL] = m.body[Rig::ShinR] = shin;
  m.body[Rig::FootL] = m.body[Rig::FootR] = foot;

  m.helmet = mesh("Helmet", [&](MeshBuilder& b) {
    b.SetFlatShading(true);
    b.Cylinder(0.15f, 0.125f, 0.07f, 10, P::kOlive, At({0, 0.165f, 0}));
    // Its radius equals the top radius of the cylinder below and its centre sits at that
    // cylinder's top edge, y 0.2, so the dome joins on without a step.
    b.Sphere(0.125f, 10, 4, P::kOlive, At({0, 0.2f, 0}, {}, {1, 0.5f, 1}));
    b.Cylinder(0.168f, 0.168f, 0.014f, 10, P::kJungleDark, At({0, 0.13f, 0}));  // brim
    if (!fine) return;
    b.Box({0.1f, 0.03f, 0.012f}, P::kKhaki, At({0, 0.18f, 0.14f}));  // goggle band
    for (float side : {-1.0f, 1.0f})
      b.Box({0.012f, 0.09f, 0.02f}, P::kLeather, At({side * 0.125f, 0.09f, 0.02f}));  // strap
  });
  m.vest = mesh("Vest", [&](MeshBuilder& b) {
    // Leaves 0.02 around the 0.38 by 0.22 chest box, enough to cover the chest pockets, whose
    // fronts lie at z 0.122.
    b.Box({0.42f, 0.27f, 0.26f}, P::kKhaki, At({0, 0.13f, 0}));
    if (fine) {
      for (float x : {-0.11f, 0.0f, 0.11f})
        b.Box({0.085f, 0.09f, 0.045f}, P::kKhakiDark, At({x, 0.07f, 0.145f}));  // pouches
      for (float side : {-1.0f, 1.0f})
        b.Box({0.07f, 0.03f, 0.27f}, P::kKhakiDark, At({side * 0.13f, 0.28f, 0}));  // straps
    }
    b.Box({0.3f, 0.36f, 0.15f}, P::kOlive, At({0, 0.16f, -0.2f}));  // backpack
    if (fine) b.Box({0.22f, 0.12f, 0.05f}, P::kJungleDark, At({0, 0.08f, -0.29f}));
    // The quarter turn about z lays the cylinder across the back.
    b.Cylinder(0.055f, 0.055f, 0.34f, 8, P::kKhaki, At({0, 0.38f, -0.2f}, {0, 0, 90}));  // bedroll
    if (fine)
      b.Cylinder(0.006f, 0.006f, 0.35f, 4, P::kGunBlack, At({0.11f, 0.5f, -0.24f}));  // antenna
  });
  m.belt = mesh("AmmoBelt", [&](MeshBuilder& b) {
    b.Box({0.33f, 0.07f, 0.22f}, P::kKhakiDark, At({0, 0.03f, 0}));
    if (!fine) return;
    for (float x : {-0.12f, 0.12f}) b.Box({0.07f, 0.07f, 0.04f}, P::kKhaki, At({x, 0.02f, 0.12f}));
    b.Box({0.07f, 0.06f, 0.05f}, P::kGunBlack, At({0.12f, 0.0f, -0.12f}));  // grenade pouch
  });
  return m;
}

const SoldierMeshes& Meshes(int level) {
  // Both levels are made on the first call and kept for the rest of the run; `level` must be 0 or
  // 1.
  static const std::array<SoldierMeshes, kLevels> meshes{Make(0), Make(1)};
  return meshes[level];
}

// One part's mesh at every level.
std::array<MeshPtr, kLevels> Levels(MeshPtr SoldierMeshes::*part) {
  // `part` selects the member, so one function serves helmet, vest and belt.
  return {Meshes(0).*part, Meshes(1).*part};
}

}  // namespace

const Rig::Shape& SoldierModel::Shape() {
  static const Rig::Shape shape{};
  return shape;
}

SoldierModel::Parts SoldierModel::Build(Scene& scene, Transform* parent) {
  Parts parts;
  parts.root = scene.CreateObject(kRootName, parent);
  auto* lod = parts.root->AddComponent<LodGroup>();
  // Centre 0.9 with size 1.8 covers the height from the ground to 1.8.
  lod->center = {0, 0.9f, 0};
  lod->size = 1.8f;
  lod->level1Height = 0.06f;  // half the follow camera's view of him
  lod->level2Height = 0;
  parts.limbs = Rig::Build(scene, &parts.root->transform(), Shape());
  for (int i = 0; i < Rig::kLimbCount; ++i) {
    const std::array<MeshPtr, kLevels> levels{Meshes(0).body[i], Meshes(1).body[i]};
    ModelMesh::AttachDrawn(parts.limbs[i], levels);
  }

  // The gear rides on its own copy of the upper skeleton, so hiding it is one switch.
  parts.commandoMesh = scene.CreateObject(kCommandoMeshName, &parts.root->transform());
  // Asking for the head also creates hips, spine, chest and neck, so the three limbs used below
  // exist; arms and legs are nullptr here. These limbs share only the root with the body's, so
  // they need the same pose to stay on him.
  Rig::Limbs gear = Rig::Build(scene, &parts.commandoMesh->transform(), Shape(), {Rig::Head});
  ModelMesh::AttachDrawn(gear[Rig::Head], Levels(&SoldierMeshes::helmet));
  ModelMesh::AttachDrawn(gear[Rig::Chest], Levels(&SoldierMeshes::vest));
  ModelMesh::AttachDrawn(gear[Rig::Spine], Levels(&SoldierMeshes::belt));

  // Weapon models point along the hand's length axis with their top toward its front.
  parts.weapons = scene.CreateObject(kWeaponsName, &parts.limbs[Rig::HandR]->transform());
  parts.weapons->transform().SetLocalPosition({0, -0.055f, 0});
  // Turns a weapon's +z onto the hand's -y and its +y onto the hand's +z.
  parts.weapons->transform().SetLocalRotation(Quat::Euler(90, 0, 0));
  for (const WeaponModel::Look& look : WeaponModel::Looks()) {
    GameObject* w = WeaponModel::Build(scene, &parts.weapons->transform(), look.name);
    // Every weapon is built up front and only the pistol starts active, so changing weapons needs
    // no new objects.
    w->SetActive(look.name == "Pistol");
  }

  parts.grenadeLaunchPoint =
      scene.CreateObject(kGrenadeLaunchPointName, &parts.limbs[Rig::HandL]->transform());
  // Near the end of the hand, whose box reaches down to y -0.09, and a little to its front.
  parts.grenadeLaunchPoint->transform().SetLocalPosition({0, -0.08f, 0.03f});

  // One group for the body, the gear and the weapon in hand: the renderer draws a group's parts
  // as one mesh (the weapons have one level only).
  for (MeshRenderer* r : parts.root->GetComponentsInChildren<MeshRenderer>(true))
    r->lodGroup = lod;
  return parts;
}

}  // namespace ts
