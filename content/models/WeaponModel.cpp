/*
 * Builds the six hero weapons out of boxes, tubes and extruded side profiles, and puts them into a
 * scene. Looks() holds the placement data and the functions above it hold the shapes, so the two
 * must agree on names and on where each barrel ends. Build() finds the row, fetches the mesh
 * through Mesh(), which makes it on first use and keeps it for the run, and hangs a muzzle object
 * under the weapon. An unknown name gives nullptr before the scene is touched.
 */
#include "content/models/WeaponModel.h"

#include <map>

#include "content/models/MeshBuilder.h"
#include "content/models/ModelMesh.h"
#include "content/models/Palette.h"

namespace ts {

namespace {

using P = Palette;

Mat4 At(Vec3 p, Vec3 e = {}, Vec3 s = Vec3::One()) {
  return MeshBuilder::Place(p, e, s);
}

// A cylinder lying along +z from z0 to z1.
void Tube(MeshBuilder& b, float r, float z0, float z1, Vec3 axis, int seg, Color c) {
  // The cylinder is centred on its own middle and stands along y, so it is moved to halfway
  // between z0 and z1 and turned 90 degrees about x. A tube from 0.15 to 0.63 is 0.48 long with
  // its centre at 0.39. Only x and y of `axis` count.
  b.Cylinder(r, r, z1 - z0, seg, c, At({axis.x, axis.y, (z0 + z1) * 0.5f}, {90, 0, 0}));
}

// A side profile (x: forward, y: up) extruded to `width` and turned so that x runs along +z.
void Profile(MeshBuilder& b, const std::vector<Vec2>& outline, float width, Color c,
             float xOffset = 0) {
  b.Extrude(outline, width, c, At({xOffset, 0, 0}, {0, -90, 0}));
}

// The same for all six weapons. It sits at the origin because the hand holds the model there; the
// 14 degree tilt carries its lower end backwards.
void Grip(MeshBuilder& b, Color c) {
  b.Box({0.032f, 0.11f, 0.045f}, c, At({0, -0.01f, -0.02f}, {14, 0, 0}));
  b.Box({0.012f, 0.035f, 0.035f}, P::kGunBlack, At({0, 0.0f, 0.025f}));  // trigger guard
}

MeshPtr Pistol() {
  MeshBuilder b("Weapon_Pistol");
  b.Box({0.036f, 0.045f, 0.2f}, P::kGunMetal, At({0, 0.062f, 0.05f}));  // slide
  b.Box({0.03f, 0.03f, 0.13f}, P::kGunBlack, At({0, 0.03f, 0.03f}));    // frame
  Grip(b, P::kGunBlack);
  Tube(b, 0.009f, 0.14f, 0.165f, {0, 0.062f, 0}, 6, P::kSteel);
  b.Box({0.008f, 0.012f, 0.01f}, P::kGunBlack, At({0, 0.09f, 0.14f}));  // front sight
  return b.Build();
}

MeshPtr SubMachineGun() {
  MeshBuilder b("Weapon_SubMachineGun");
  b.Box({0.05f, 0.07f, 0.27f}, P::kGunMetal, At({0, 0.05f, 0.05f}));
  Tube(b, 0.013f, 0.18f, 0.3f, {0, 0.055f, 0}, 8, P::kGunBlack);
  b.Box({0.03f, 0.17f, 0.04f}, P::kGunBlack, At({0, -0.06f, 0.1f}, {-8, 0, 0}));  // magazine
  Grip(b, P::kGunBlack);
  // Folding wire stock.
  b.Box({0.012f, 0.012f, 0.17f}, P::kSteel, At({0.018f, 0.06f, -0.15f}));
  b.Box({0.012f, 0.012f, 0.17f}, P::kSteel, At({-0.018f, 0.06f, -0.15f}));
  b.Box({0.05f, 0.07f, 0.015f}, P::kGunBlack, At({0, 0.04f, -0.235f}));
  return b.Build();
}

MeshPtr Shotgun() {
  MeshBuilder b("Weapon_Shotgun");
  b.Box({0.05f, 0.075f, 0.22f}, P::kGunMetal, At({0, 0.05f, 0.05f}));  // receiver
  Tube(b, 0.015f, 0.15f, 0.63f, {0, 0.078f, 0}, 8, P::kGunBlack);      // barrel
  Tube(b, 0.012f, 0.15f, 0.55f, {0, 0.046f, 0}, 6, P::kGunMetal);      // tube magazine
  // Reaches from 0.285 to 0.435 along z; the support point in Looks() is at its middle, 0.36, so
  // move both together.
  b.Box({0.05f, 0.05f, 0.15f}, P::kWood, At({0, 0.045f, 0.36f}));      // pump
  Grip(b, P::kWood);
  Profile(b,
          {{-0.06f, 0.075f},
           {-0.06f, 0.0f},
           {-0.36f, -0.07f},
           {-0.38f, -0.06f},
           {-0.38f, 0.06f},
           {-0.2f, 0.075f}},
          0.045f, P::kWood);
  return b.Build();
}

MeshPtr Rifle() {
  MeshBuilder b("Weapon_Rifle");
  b.Box({0.045f, 0.06f, 0.26f}, P::kGunMetal, At({0, 0.055f, 0.05f}));  // receiver
  Tube(b, 0.011f, 0.18f, 0.74f, {0, 0.062f, 0}, 8, P::kGunBlack);       // long barrel
  Tube(b, 0.016f, 0.69f, 0.74f, {0, 0.062f, 0}, 8, P::kGunBlack);       // muzzle brake
  b.Box({0.05f, 0.05f, 0.34f}, P::kWood, At({0, 0.035f, 0.3f}));        // forend
  // Scope with its mounts and lenses.
  Tube(b, 0.022f, -0.06f, 0.24f, {0, 0.125f, 0}, 8, P::kGunBlack);
  Tube(b, 0.018f, 0.24f, 0.245f, {0, 0.125f, 0}, 8, P::kLens);
  // The mounts span y 0.075 to 0.115: from inside the receiver, whose top is at 0.085, to inside
  // the scope, whose underside is at about 0.103.
  b.Box({0.02f, 0.04f, 0.02f}, P::kGunBlack, At({0, 0.095f, 0.0f}));
  b.Box({0.02f, 0.04f, 0.02f}, P::kGunBlack, At({0, 0.095f, 0.17f}));
  Grip(b, P::kWood);
  Profile(b,
          {{-0.08f, 0.08f},
           {-0.06f, 0.02f},
           {-0.22f, -0.02f},
           {-0.42f, -0.06f},
           {-0.42f, 0.07f},
           {-0.2f, 0.08f}},
          0.045f, P::kWood);
  return b.Build();
}

MeshPtr AssaultRifle() {
  MeshBuilder b("Weapon_AssaultRifle01");
  b.Box({0.05f, 0.08f, 0.3f}, P::kGunBlack, At({0, 0.05f, 0.06f}));    // receiver
  b.Box({0.056f, 0.06f, 0.22f}, P::kOlive, At({0, 0.055f, 0.31f}));    // handguard
  Tube(b, 0.01f, 0.42f, 0.58f, {0, 0.06f, 0}, 6, P::kGunBlack);        // barrel
  b.Box({0.01f, 0.05f, 0.01f}, P::kGunBlack, At({0, 0.1f, 0.4f}));     // front sight post
  b.Box({0.03f, 0.03f, 0.16f}, P::kGunBlack, At({0, 0.115f, 0.05f}));  // carry handle
  // Curved magazine.
  Profile(b,
          {{0.06f, 0.01f},
           {0.12f, 0.01f},
           {0.14f, -0.1f},
           {0.17f, -0.17f},
           {0.11f, -0.19f},
           {0.08f, -0.11f}},
          0.03f, P::kGunMetal);
  Grip(b, P::kGunBlack);
  Profile(b,
          {{-0.09f, 0.09f}, {-0.09f, 0.01f}, {-0.34f, -0.04f}, {-0.36f, -0.03f}, {-0.36f, 0.08f}},
          0.044f, P::kOlive);
  return b.Build();
}

MeshPtr Minigun() {
  MeshBuilder b("Weapon_Minigun");
  Tube(b, 0.065f, -0.22f, 0.12f, {0, 0.08f, 0}, 10, P::kGunMetal);  // motor housing
  // Six barrels evenly round a circle of radius 0.035. Neighbours on a hexagon are one radius
  // apart, so barrels 0.022 thick leave gaps of 0.013, and their outer edge at 0.046 stays inside
  // the clamps' 0.052.
  for (int i = 0; i < 6; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / 6;
    Tube(b, 0.011f, 0.12f, 0.62f, {0.035f * std::cos(a), 0.08f + 0.035f * std::sin(a), 0}, 5,
         P::kGunBlack);
  }
  Tube(b, 0.052f, 0.33f, 0.37f, {0, 0.08f, 0}, 10, P::kSteel);  // barrel clamps
  Tube(b, 0.052f, 0.57f, 0.6f, {0, 0.08f, 0}, 10, P::kSteel);
  b.Box({0.03f, 0.03f, 0.18f}, P::kGunBlack, At({0, 0.185f, 0.0f}));  // carry handle
  b.Box({0.03f, 0.06f, 0.03f}, P::kGunBlack, At({0, 0.15f, -0.08f}));
  b.Box({0.03f, 0.06f, 0.03f}, P::kGunBlack, At({0, 0.15f, 0.08f}));
  b.Box({0.1f, 0.12f, 0.14f}, P::kOlive, At({-0.1f, 0.03f, -0.06f}));  // ammunition box
  b.Box({0.06f, 0.02f, 0.1f}, P::kSteel, At({-0.05f, 0.06f, 0.02f}));  // feed chute
  Grip(b, P::kGunBlack);
  return b.Build();
}

}  // namespace

// Muzzle points lie on the axis of the barrel (or of the minigun's ring), 0.005 in front of its
// end: the shotgun's barrel stops at 0.63 and its muzzle is at 0.635. Changing a barrel means
// changing its row. The list is built on the first call and never altered, so pointers from Find()
// stay valid.
const std::vector<WeaponModel::Look>& WeaponModel::Looks() {
  static const std::vector<Look> looks = {
      {"Pistol", 1, {0, 0.062f, 0.17f}, false, {}},
      {"SubMachineGun", 7, {0, 0.055f, 0.305f}, true, {0, -0.02f, 0.12f}},
      {"Shotgun", 4, {0, 0.078f, 0.635f}, true, {0, 0.04f, 0.36f}},
      {"Rifle", 5, {0, 0.062f, 0.745f}, true, {0, 0.03f, 0.32f}},
      {"AssaultRifle01", 2, {0, 0.06f, 0.585f}, true, {0, 0.035f, 0.3f}},
      {"Minigun", 9, {0, 0.08f, 0.625f}, true, {0, 0.2f, 0.0f}},
  };
  return looks;
}

const WeaponModel::Look* WeaponModel::Find(std::string_view name) {
  for (const Look& s : Looks())
    if (s.name == name) return &s;
  return nullptr;
}

// A weapon needs both a branch here and a row in Looks(): Build() checks only the row and passes
// on whatever this returns. Unknown names return before the insert, so the cache holds no entries
// for them.
MeshPtr WeaponModel::Mesh(std::string_view name) {
  // Made once per run; every hero copy shares them.
  static std::map<std::string, MeshPtr, std::less<>> cache;
  // std::less<> lets the lookup take the string_view as it is; a std::string is made only when a
  // mesh is stored.
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  MeshPtr m;
  if (name == "Pistol")
    m = Pistol();
  else if (name == "SubMachineGun")
    m = SubMachineGun();
  else if (name == "Shotgun")
    m = Shotgun();
  else if (name == "Rifle")
    m = Rifle();
  else if (name == "AssaultRifle01")
    m = AssaultRifle();
  else if (name == "Minigun")
    m = Minigun();
  else
    return nullptr;
  cache.emplace(std::string(name), m);
  return m;
}

GameObject* WeaponModel::Build(Scene& scene, Transform* container, std::string_view name) {
  const Look* look = Find(name);
  if (!look) return nullptr;
  GameObject* w = scene.CreateObject("Weapon_" + look->name, container);
  ModelMesh::AttachDrawn(w, Mesh(name));
  // As a child of the weapon, the muzzle takes its position in the model's space and moves with
  // it.
  GameObject* muzzle = scene.CreateObject("ShootPoint", &w->transform());
  muzzle->transform().SetLocalPosition(look->muzzle);
  return w;
}

}  // namespace ts
