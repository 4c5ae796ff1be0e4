/*
 * Builds the zombie variants from one table of looks: each row of colours, sizes and flags gives a
 * skeleton shape through ShapeFor() and a set of limb meshes through Make(). Meshes() keeps the
 * meshes of all four levels of detail for the run, so zombies of one variant share them. Build()
 * checks the variant number, makes the rig, sets up the LodGroup and attaches the meshes limb by
 * limb. BuildVariants() does this once for each variant.
 */
#include "content/models/ZombieModel.h"

#include <array>
#include <string>

#include "content/models/MeshBuilder.h"
#include "content/models/ModelMesh.h"
#include "content/models/Palette.h"
#include "platform/core/Log.h"
#include "platform/render/LodGroup.h"

namespace ts {

namespace {

using P = Palette;

Mat4 At(Vec3 p, Vec3 e = {}, Vec3 s = Vec3::One()) {
  return MeshBuilder::Place(p, e, s);
}

struct Look {
  const char* name;
  // skinDark also colours the jaw, neck, hands and lower legs, and topDark the rags, stripes, gown
  // skirt and hump. So topDark need not be a darker top: the worker's is the yellow of his
  // reflective stripes.
  Color skin, skinDark, top, topDark, bottom, shoes;
  Vec3 chest;      // torso box size
  float belly;     // width of the belly
  float arm, leg;  // limb radii
  float head;      // head radius
  float hunch;     // 0 upright .. 1 bent double
  float hand;      // fist size
  // The flags choose parts and which colour they take. hardHat also brings the stripes on the
  // vest, and gown also bares the legs and lengthens the neck.
  bool oneArm = false, tankTop = false, gown = false, hardHat = false, barefoot = false,
       plaid = false;
};

// A row's index is the variant number. The braces fill Look by position up to `hand`; the flags
// stay false unless set by name after the row. The lambda runs once, on the first call.
const std::array<Look, ZombieModel::kVariantCount>& Looks() {
  static const std::array<Look, ZombieModel::kVariantCount> looks = [] {
    std::array<Look, ZombieModel::kVariantCount> l{};
    l[0] = {"Zombie_Shambler",
            {0.47f, 0.6f, 0.36f},
            {0.33f, 0.45f, 0.26f},
            {0.58f, 0.14f, 0.12f},
            {0.3f, 0.07f, 0.07f},
            {0.36f, 0.28f, 0.18f},
            {0.2f, 0.15f, 0.1f},
            {0.38f, 0.3f, 0.21f},
            0.3f,
            0.052f,
            0.075f,
            0.12f,
            0.15f,
            0.08f};
    l[0].plaid = true;
    l[1] = {"Zombie_Hunchback",
            {0.56f, 0.5f, 0.58f},
            {0.4f, 0.35f, 0.44f},
            {0.26f, 0.23f, 0.2f},
            {0.16f, 0.14f, 0.12f},
            {0.4f, 0.4f, 0.42f},
            {0.15f, 0.13f, 0.12f},
            {0.4f, 0.28f, 0.24f},
            0.32f,
            0.05f,
            0.072f,
            0.115f,
            0.8f,
            0.085f};
    l[2] = {"Zombie_OneArm",
            {0.7f, 0.68f, 0.45f},
            {0.52f, 0.5f, 0.32f},
            {0.85f, 0.83f, 0.78f},
            {0.6f, 0.58f, 0.55f},
            {0.24f, 0.3f, 0.46f},
            {0.3f, 0.3f, 0.3f},
            {0.37f, 0.3f, 0.21f},
            0.29f,
            0.05f,
            0.074f,
            0.12f,
            0.25f,
            0.08f};
    l[2].oneArm = true;
    l[3] = {"Zombie_Brute",
            {0.3f, 0.45f, 0.28f},
            {0.2f, 0.32f, 0.19f},
            {0.55f, 0.55f, 0.52f},
            {0.35f, 0.35f, 0.33f},
            {0.22f, 0.2f, 0.18f},
            {0.12f, 0.1f, 0.08f},
            {0.56f, 0.36f, 0.3f},
            0.44f,
            0.09f,
            0.1f,
            0.105f,
            0.3f,
            0.13f};
    l[3].tankTop = true;
    l[4] = {"Zombie_Skinny",
            {0.78f, 0.78f, 0.72f},
            {0.58f, 0.58f, 0.52f},
            {0.45f, 0.7f, 0.68f},
            {0.32f, 0.52f, 0.5f},
            {0.45f, 0.7f, 0.68f},
            {0.78f, 0.78f, 0.72f},
            {0.3f, 0.28f, 0.17f},
            0.24f,
            0.038f,
            0.055f,
            0.115f,
            0.1f,
            0.07f};
    l[4].gown = true;
    l[4].barefoot = true;
    l[5] = {"Zombie_Worker",
            {0.55f, 0.62f, 0.42f},
            {0.4f, 0.47f, 0.3f},
            {0.95f, 0.45f, 0.08f},
            {0.95f, 0.85f, 0.2f},
            {0.2f, 0.24f, 0.34f},
            {0.32f, 0.2f, 0.1f},
            {0.4f, 0.31f, 0.23f},
            0.32f,
            0.055f,
            0.078f,
            0.12f,
            0.2f,
            0.085f};
    l[5].hardHat = true;
    l[6] = {"Zombie_Giant",
            {0.72f, 0.6f, 0.66f},
            {0.52f, 0.42f, 0.5f},
            {0.3f, 0.34f, 0.4f},
            {0.2f, 0.22f, 0.27f},
            {0.3f, 0.34f, 0.4f},
            {0.18f, 0.14f, 0.1f},
            {0.6f, 0.4f, 0.38f},
            0.56f,
            0.1f,
            0.12f,
            0.1f,
            0.15f,
            0.14f};
    l[6].tankTop = true;
    l[7] = {"Zombie_Charred",
            {0.16f, 0.12f, 0.1f},
            {0.55f, 0.16f, 0.04f},
            {0.1f, 0.08f, 0.07f},
            {0.8f, 0.3f, 0.05f},
            {0.12f, 0.1f, 0.08f},
            {0.16f, 0.12f, 0.1f},
            {0.34f, 0.29f, 0.2f},
            0.26f,
            0.045f,
            0.065f,
            0.11f,
            0.35f,
            0.08f};
    l[7].barefoot = true;
    return l;
  }();
  return looks;
}

Rig::Shape ShapeFor(const Look& look) {
  Rig::Shape s;  // the same legs for everyone: the clips place the hips
  // The shoulders sit just outside the chest: for variant 0, 0.38 / 2 + 0.052 * 0.6 gives 0.221. A
  // hunch lowers shoulders and neck and pushes them forward: at 0.8 the neck is at y 0.222 and z
  // 0.104.
  float w = look.chest.x * 0.5f + look.arm * 0.6f;
  s.shoulderR = {w, 0.23f - 0.06f * look.hunch, 0.1f * look.hunch};
  s.neck = {0, 0.27f - 0.06f * look.hunch, 0.13f * look.hunch};
  if (look.gown) s.neck.y += 0.03f;  // the skinny one has a long neck
  return s;
}

// One mesh per limb, indexed by Rig::Limb. Some entries stay null: the neck is part of the chest's
// mesh, the feet are part of the shins', and a one-armed zombie has no left forearm or hand.
struct VariantMeshes {
  std::array<MeshPtr, Rig::kLimbCount> limb;
};

// Levels of detail: 0 has everything; 1, for zombies a little way off, drops the small
// details nobody can make out there (teeth, rags, wounds, fingers, soles); 2, for zombies as
// the follow camera sees them and farther, also the stripes, on coarser curves, with the face
// and patches flat and the hair in one piece. The build, colours, eyes and hats that tell the
// variants apart stay at every level drawn. Level 3 is never drawn on screen, only into the shadow
// map: the silhouette alone, a prism or box per limb, with its vertices shared; the limbs'
// prisms have no caps (their ends meet the joints, and their sides make the outline).
constexpr int kLevels = 4;
constexpr int kShadowLevel = 3;

// Mesh names look like "Zombie_Brute/Head#2", with no suffix at level 0. The builder is set up
// before `build` runs, so the settings are in place for every shape it adds.
MeshPtr Mesh(const Look& look, int level, const char* part, auto&& build) {
  MeshBuilder b(std::string(look.name) + "/" + part +
                (level > 0 ? "#" + std::to_string(level) : ""));
  b.SetFlatShading(true);
  b.SetLevel(level);
  b.SetWelded(level == kShadowLevel);
  build(b);
  return b.Build();
}

// Widths and heights on the face are multiples of the head radius, so one set of proportions
// serves every variant. The shadow level returns early with a prism and the hat, if there is one,
// because the face adds nothing to the outline.
void Head(MeshBuilder& b, const Look& k, bool shadow) {
  const bool fine = b.Level() == 0, mid = b.Level() <= 1;
  float r = k.head;
  if (shadow) {
    b.Cylinder(r, r, r * 1.9f, 4, k.skin, At({0, r * 0.85f, 0.01f}, {0, 45, 0}));
    if (k.hardHat) b.Cylinder(r * 1.35f, r * 1.0f, r * 0.6f, 4, k.skin, At({0, r * 1.55f, 0}));
    return;
  }
  b.Sphere(r, 7, 5, k.skin, At({0, r * 0.85f, 0.01f}, {6, 0, -5}, {0.95f, 1.05f, 1.0f}));
  b.Box({r * 1.1f, r * 0.45f, r * 0.8f}, k.skinDark, At({0, r * 0.2f, r * 0.35f}, {12, 0, 0}));
  float z = r * 0.93f;
  for (float side : {-1.0f, 1.0f}) {
    if (mid) {
      b.Box({r * 0.32f, r * 0.22f, 0.012f}, P::kMouth,
            At({side * r * 0.38f, r * 1.0f, z}));  // socket
      b.Box({r * 0.1f, r * 0.1f, 0.012f}, P::kGlowEye,
            At({side * r * 0.36f, r * 0.98f, z + 0.006f}));
    } else {  // the socket and its glowing eye as flat squares on the face
      // A box's front lies half its thickness ahead of its centre, so this flat socket is where
      // the 0.012 thick one has its face. The eye lies 0.004 further out, because two squares in
      // one plane would flicker, and is slightly larger than the finer levels' eye.
      b.Quad(r * 0.32f, r * 0.22f, P::kMouth, At({side * r * 0.38f, r * 1.0f, z + 0.006f}));
      b.Quad(r * 0.12f, r * 0.12f, P::kGlowEye, At({side * r * 0.36f, r * 0.98f, z + 0.01f}));
    }
  }
  if (mid)
    b.Box({r * 0.55f, r * 0.2f, 0.02f}, P::kMouth, At({0, r * 0.38f, r * 0.98f}));  // jaw
  else
    b.Quad(r * 0.55f, r * 0.2f, P::kMouth, At({0, r * 0.38f, r * 0.98f + 0.01f}));
  if (fine) {
    for (float x : {-0.25f, -0.08f, 0.08f, 0.25f})
      b.Box({r * 0.1f, r * 0.08f, 0.015f}, P::kTooth, At({x * r, r * 0.47f, r * 1.0f}));
    b.Box({r * 0.35f, r * 0.12f, 0.02f}, P::kBlood,
          At({r * 0.4f, r * 1.35f, r * 0.6f}, {0, 30, 20}));
  }
  if (k.hardHat) {
    b.Cylinder(r * 1.15f, r * 0.9f, r * 0.5f, 8, {0.95f, 0.8f, 0.1f}, At({0, r * 1.6f, 0}));
    b.Cylinder(r * 1.35f, r * 1.35f, 0.015f, 8, {0.9f, 0.75f, 0.1f}, At({0, r * 1.35f, 0.02f}));
  } else if (mid) {
    for (float x : {-0.5f, 0.1f, 0.45f})  // tufts of hair
      b.Box({r * 0.35f, r * 0.2f, r * 0.5f}, P::kRot,
            At({x * r, r * 1.72f, -r * 0.2f}, {20, 0, x * 40}));
  } else {  // the hair in one piece
    b.Box({r * 1.1f, r * 0.2f, r * 0.5f}, P::kRot, At({0, r * 1.72f, -r * 0.2f}, {20, 0, 0}));
  }
}

// Makes the limb meshes of one look at one level. mid covers levels 0 and 1, so details under
// `fine` are the first to go and those under `mid` the second. Left and right limbs hold the same
// mesh, so a change to a shared shape shows on both sides.
VariantMeshes Make(const Look& k, int level) {
  VariantMeshes m;
  const Vec3 c = k.chest;
  const bool fine = level == 0, mid = level <= 1, shadow = level == kShadowLevel;
  auto Part = [&](const char* part, auto&& build) { return Mesh(k, level, part, build); };
  m.limb[Rig::Hips] = Part("Hips", [&](MeshBuilder& b) {
    b.Box({k.belly + 0.02f, 0.18f, c.z * 0.95f}, k.gown ? k.top : k.bottom, At({0, -0.02f, 0}));
  });
  m.limb[Rig::Spine] = Part("Spine", [&](MeshBuilder& b) {
    b.Box({k.belly, 0.25f, c.z * 0.9f}, k.top,
          At({0, 0.11f, 0.02f * k.hunch}, {12 * k.hunch, 0, 0}));
    // Torn hem: rags of uneven length, and bare skin through a rip.
    if (fine) {
      // x sets place, length and tilt together: -0.4 gives a rag 0.065 long at -12 degrees, 0.42
      // one of 0.106 at 12.6.
      for (float x : {-0.4f, -0.1f, 0.2f, 0.42f})
        b.Box({0.05f, 0.06f + 0.05f * (x + 0.5f), 0.015f}, k.topDark,
              At({x * k.belly, -0.03f, c.z * 0.46f}, {0, 0, x * 30}));
      b.Box({0.08f, 0.07f, 0.01f}, k.skinDark, At({0.06f, 0.12f, c.z * 0.46f}));
    }
    // Wider than the hips' box (belly + 0.04 against belly + 0.02), so the cloth lies outside it.
    // It belongs to the spine, so it does not follow the thighs.
    if (k.gown)  // the gown hangs over the hips
      b.Box({k.belly + 0.04f, 0.3f, c.z + 0.02f}, k.topDark, At({0, -0.12f, 0}));
  });
  m.limb[Rig::Chest] = Part("Chest", [&](MeshBuilder& b) {
    // Details on the chest's surface are placed with `torso * At(...)`, in the box's own space
    // with the origin at its centre, so they lean with it: a hunch of 0.8 gives 22.4 degrees.
    Mat4 torso = At({0, c.y * 0.5f, 0.06f * k.hunch}, {28 * k.hunch, 0, 0});
    b.Box(c, k.top, torso);
    // Among these looks only the hunchback's 0.8 passes. The hump has no level check, as it shapes
    // the outline in the shadow too.
    if (k.hunch > 0.5f) b.Sphere(c.x * 0.35f, 6, 4, k.topDark, At({0, c.y * 0.6f, -c.z * 0.45f}));
    // The bands are 0.004 larger than the chest, so they stand 0.002 proud on each side; at equal
    // size the surfaces would coincide and flicker.
    if (k.plaid && mid)
      for (float y : {0.25f, 0.55f, 0.8f})
        b.Box({c.x + 0.004f, 0.025f, c.z + 0.004f}, k.topDark,
              torso * At({0, (y - 0.5f) * c.y, 0}));
    if (k.hardHat && mid)  // reflective stripes on the vest
      for (float y : {-0.15f, 0.15f})
        b.Box({c.x + 0.006f, 0.03f, c.z + 0.006f}, k.topDark, torso * At({0, y * c.y, 0}));
    if (k.tankTop && mid) {
      b.Box({c.x * 0.5f, c.y * 0.3f, 0.01f}, k.skin, torso * At({0, c.y * 0.35f, c.z * 0.5f}));
      b.Box({c.x * 0.2f, c.y * 0.3f, 0.01f}, k.skin, torso * At({0, c.y * 0.35f, -c.z * 0.5f}));
    } else if (k.tankTop && !shadow) {  // the bare chest as a flat patch on the front
      b.Quad(c.x * 0.5f, c.y * 0.3f, k.skin, torso * At({0, c.y * 0.35f, c.z * 0.5f + 0.004f}));
    }
    // A bite wound and blood down the front.
    if (fine) {
      b.Box({0.09f, 0.06f, 0.012f}, k.skinDark, torso * At({-c.x * 0.22f, c.y * 0.2f, c.z * 0.5f}));
      b.Box({0.05f, 0.14f, 0.01f}, P::kBlood,
            torso * At({-c.x * 0.2f, -c.y * 0.05f, c.z * 0.5f + 0.004f}));
    }
    if (k.gown && fine)  // ribs showing through the thin gown
      for (float y : {0.0f, 0.1f, 0.2f})
        b.Box({c.x * 0.5f, 0.012f, 0.01f}, k.topDark, torso * At({0, y * c.y, c.z * 0.5f}));
    // The neck rides on the chest (its joint barely moves): one mesh fewer to draw. The head
    // hides it from the sun.
    if (shadow) return;
    // Length and place come from the skeleton's shape, so the gowned one's long neck and the hunch
    // carry over. The cylinder turns with the chest, so a clip that swung the neck joint far would
    // leave it behind.
    const Rig::Shape shape = ShapeFor(k);
    float h = shape.head.y + 0.05f;
    b.Cylinder(k.arm * 0.9f, k.arm * 0.8f, h + 0.04f, 6, k.skinDark,
               At(shape.neck + Vec3{0, h * 0.4f, 0}));
  });

  m.limb[Rig::Head] = Part("Head", [&](MeshBuilder& b) { Head(b, k, shadow); });

  auto upperArm = Part("UpperArm", [&](MeshBuilder& b) {
    Color sleeve = k.tankTop ? k.skin : k.top;
    if (shadow) {
      // One prism from 0.02 down to -0.28 stands in for sleeve and skin together; the last
      // argument leaves off the caps.
      b.Cylinder(k.arm * 0.9f, k.arm * 1.2f, 0.3f, 3, sleeve, At({0, -0.13f, 0}), false);
      return;
    }
    if (mid) {
      b.Sphere(k.arm * 1.25f, 6, 4, sleeve, At({0, -0.01f, 0}));
      b.Cylinder(k.arm * 1.1f, k.arm * 1.25f, 0.12f, 6, sleeve, At({0, -0.06f, 0}));
    } else {  // the sleeve reaches up over the shoulder instead of a round one
      // Spans 0.03 to -0.12: the same lower edge as the finer sleeve, with the top raised to cover
      // the joint.
      b.Cylinder(k.arm * 1.1f, k.arm * 1.25f, 0.15f, 6, sleeve, At({0, -0.045f, 0}));
    }
    b.Cylinder(k.arm * 0.85f, k.arm, 0.2f, 6, k.skin, At({0, -0.18f, 0}));
    if (fine) b.Box({0.03f, 0.05f, 0.012f}, P::kBlood, At({0, -0.2f, k.arm * 0.9f}));
  });
  auto forearm = Part("Forearm", [&](MeshBuilder& b) {
    b.Cylinder(k.arm * 0.75f, k.arm * 0.95f, 0.25f, shadow ? 3 : 6, k.skin, At({0, -0.12f, 0}),
               !shadow);
    if (fine)
      b.Box({k.arm * 1.2f, 0.04f, k.arm * 1.2f}, k.skinDark, At({0, -0.08f, 0}, {0, 30, 0}));
  });
  auto hand = Part("Hand", [&](MeshBuilder& b) {
    float h = k.hand;
    if (fine) {
      b.Box({h * 0.9f, h, h * 0.55f}, k.skinDark, At({0, -h * 0.45f, 0}));
      for (float x : {-0.3f, 0.0f, 0.3f})  // clawed fingers
        b.Box({h * 0.2f, h * 0.7f, h * 0.2f}, k.skinDark,
              At({x * h, -h * 1.1f, h * 0.15f}, {-30, 0, 0}));
    } else if (shadow) {
      b.Cylinder(h * 0.5f, h * 0.5f, h * 1.4f, 3, k.skinDark, At({0, -h * 0.65f, 0.02f * h}),
                 false);
    } else if (mid) {  // one block as long as the hand and its fingers
      // Runs from 0.05 h above the joint to 1.35 h below it; the two prisms keep the same length
      // and place, so the arm does not change its reach between these levels.
      b.Box({h * 0.9f, h * 1.4f, h * 0.55f}, k.skinDark, At({0, -h * 0.65f, 0.02f * h}));
    } else {  // the block as a prism
      b.Cylinder(h * 0.5f, h * 0.5f, h * 1.4f, 3, k.skinDark, At({0, -h * 0.65f, 0.02f * h}));
    }
  });
  auto thigh = Part("Thigh", [&](MeshBuilder& b) {
    Color trousers = k.gown ? k.skin : k.bottom;
    b.Cylinder(k.leg * 0.85f, k.leg * 1.1f, 0.44f, shadow ? 3 : 6, trousers, At({0, -0.22f, 0}),
               !shadow);
    if (fine) b.Box({0.07f, 0.09f, 0.012f}, k.skinDark, At({0.02f, -0.28f, k.leg * 0.95f}));  // rip
  });
  auto shin = Part("Shin", [&](MeshBuilder& b) {
    Color trousers = k.gown ? k.skin : k.bottom;
    // The bare lower leg fills what the trousers leave of 0.42: with 0.3 it is 0.12 long, with
    // 0.16 it is 0.26.
    float torn = k.oneArm || k.gown ? 0.16f : 0.3f;  // trousers end in rags
    if (shadow) {
      b.Cylinder(k.leg * 0.6f, k.leg * 0.85f, 0.42f, 3, trousers, At({0, -0.21f, 0}), false);
      // The foot as a prism lying along z, as long as the shoe's 0.22 and centred at the same z,
      // so the shadow keeps its feet.
      b.Cylinder(0.055f, 0.055f, 0.22f, 3, trousers, At({0, -0.45f, 0.05f}, {90, 0, 0}));
      return;
    }
    b.Cylinder(k.leg * 0.8f, k.leg * 0.85f, torn, 6, trousers, At({0, -torn * 0.5f, 0}));
    b.Cylinder(k.leg * 0.55f, k.leg * 0.65f, 0.42f - torn, 6, k.skinDark,
               At({0, -torn - (0.42f - torn) * 0.5f, 0}));
    // The foot is part of the shin's mesh.
    Color shoe = k.barefoot ? k.skinDark : k.shoes;
    b.Box({0.1f, 0.08f, 0.22f}, shoe, At({0, -0.465f, 0.05f}));
    if (!k.barefoot && mid) b.Box({0.105f, 0.02f, 0.23f}, P::kSole, At({0, -0.5f, 0.05f}));
  });
  m.limb[Rig::UpperArmR] = upperArm;
  m.limb[Rig::ForearmR] = forearm;
  m.limb[Rig::HandR] = hand;
  // The left side gets an upper arm of its own, and its forearm and hand are left null; the right
  // arm is whole.
  if (k.oneArm) {
    m.limb[Rig::UpperArmL] = Part("Stump", [&](MeshBuilder& b) {
      if (shadow) {
        b.Cylinder(k.arm * 1.1f, k.arm * 1.2f, 0.14f, 3, k.top, At({0, -0.05f, 0}), false);
        return;
      }
      b.Sphere(k.arm * 1.25f, 6, 4, k.top, At({0, -0.01f, 0}));
      b.Cylinder(k.arm * 1.05f, k.arm * 1.2f, 0.08f, 6, k.skin, At({0, -0.06f, 0}));
      b.Cylinder(k.arm * 1.0f, k.arm * 1.0f, 0.02f, 6, P::kBlood, At({0, -0.105f, 0}));
      if (fine) b.Box({0.02f, 0.05f, 0.02f}, P::kTooth, At({0, -0.12f, 0}));  // bone
    });
  } else {
    m.limb[Rig::UpperArmL] = upperArm;
    m.limb[Rig::ForearmL] = forearm;
    m.limb[Rig::HandL] = hand;
  }
  m.limb[Rig::ThighL] = m.limb[Rig::ThighR] = thigh;
  m.limb[Rig::ShinL] = m.limb[Rig::ShinR] = shin;
  return m;
}

// The first request for a variant makes all its levels at once, so later zombies of that kind cost
// no mesh building. The indices are not checked here: Build() has put the variant through
// Checked() before. The cache never moves, so the references stay valid.
const VariantMeshes& Meshes(int variant, int level) {
  static std::array<std::array<VariantMeshes, kLevels>, ZombieModel::kVariantCount> cache;
  static std::array<bool, ZombieModel::kVariantCount> made{};
  if (!made[variant]) {
    for (int l = 0; l < kLevels; ++l) cache[variant][l] = Make(Looks()[variant], l);
    made[variant] = true;
  }
  return cache[variant][level];
}

int Checked(int variant) {
  if (variant >= 0 && variant < ZombieModel::kVariantCount) return variant;
  Log::Warning("ZombieModel: there is no variant " + std::to_string(variant) + "; using 0");
  return 0;
}

}  // namespace

// Gives an empty name for a number out of range, without a warning or a fallback to variant 0,
// unlike Shape() and Build().
std::string_view ZombieModel::VariantName(int variant) {
  return variant >= 0 && variant < kVariantCount ? Looks()[variant].name : "";
}

const Rig::Shape& ZombieModel::Shape(int variant) {
  static const std::array<Rig::Shape, kVariantCount> shapes = [] {
    std::array<Rig::Shape, kVariantCount> s{};
    for (int i = 0; i < kVariantCount; ++i) s[i] = ShapeFor(Looks()[i]);
    return s;
  }();
  return shapes[Checked(variant)];
}

ZombieModel::Parts ZombieModel::Build(Scene& scene, Transform* parent, int variant) {
  // Replaced before its first use, so that name, skeleton and meshes all come from the same
  // variant.
  variant = Checked(variant);
  Parts parts;
  parts.root = scene.CreateObject(std::string(VariantName(variant)), parent);
  parts.limbs = Rig::Build(scene, &parts.root->transform(), Shape(variant));
  auto* lod = parts.root->AddComponent<LodGroup>();
  lod->center = {0, 0.9f, 0};
  lod->size = 1.8f;
  // The follow camera sees a zombie at 0.09–0.15 of the screen's height: level 2 there, the
  // finer levels for close-ups.
  lod->level1Height = 0.3f;
  // A zombie at 0.2 of the screen's height falls between the two limits and gets level 1. The
  // shadow level needs no limit, as it is not chosen by size on screen.
  lod->level2Height = 0.16f;
  for (int i = 0; i < Rig::kLimbCount; ++i) {
    std::array<MeshPtr, kLevels> levels;
    // The array index is the level number, so the order must stay finest first and shadow last.
    // For a limb without a mesh all entries are null.
    for (int l = 0; l < kLevels; ++l) levels[l] = Meshes(variant, l).limb[i];
    ModelMesh::AttachDrawn(parts.limbs[i], levels);
  }
  return parts;
}

// Puts one zombie of each variant under `container` and leaves only variant 0 active; another is
// shown by switching its root on. The "Shared" object is created ahead of them and gets nothing
// added here.
void ZombieModel::BuildVariants(Scene& scene, Transform* container) {
  scene.CreateObject("Shared", container);
  for (int v = 0; v < kVariantCount; ++v) Build(scene, container, v).root->SetActive(v == 0);
}

}  // namespace ts
