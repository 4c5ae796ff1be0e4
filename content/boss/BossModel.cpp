/*
 * Builds the five boss models from primitive shapes, one mesh per rig limb. Each boss function
 * fills a Builder with a Look and a set of extra shapes, then BuildBody makes the common body and
 * merges the extras into the limb meshes. MeshesOf runs such a function the first time its model
 * is asked for and keeps the result, so later copies share the meshes. Build creates the root
 * object, scales it, raises the rig beneath it and attaches mesh i to limb i. The model number
 * ties the names, the scales and the cache together, so their order must agree.
 */
#include "content/boss/BossModel.h"

#include <array>
#include <functional>
#include <string>

#include "content/models/MeshBuilder.h"
#include "content/models/ModelMesh.h"
#include "content/models/Palette.h"
#include "platform/core/Log.h"

namespace ts {

namespace {

using P = Palette;
using L = Rig::Limb;
using Meshes = std::array<MeshPtr, Rig::kLimbCount>;

// Angles are in degrees. A positive x angle tips the y axis towards +z, and a positive z angle
// tips it towards -x; the mirrored parts below rely on these signs.
Mat4 At(Vec3 p, Vec3 e = {}, Vec3 s = Vec3::One()) {
  return MeshBuilder::Place(p, e, s);
}

// Indexed by model number, in the same order as kScales and the switch in MeshesOf. The names
// serve both as object names and as the prefix of the mesh names.
constexpr const char* kNames[BossModel::kModelCount] = {
    "Boss_Gravekeeper", "Boss_BogLord", "Boss_BoneColossus", "Boss_Pharaoh", "Boss_ObsidianDemon"};
constexpr float kScales[BossModel::kModelCount] = {2.1f, 2.35f, 2.3f, 2.15f, 2.5f};

// The colours and build of one boss; the parts every boss has are made from these, the props
// that tell them apart by each boss's own dressing below.
struct Look {
  // The bosses fill this struct by position, seven colours and then seven sizes. Swapping two
  // fields of the same type still compiles but silently changes every boss, so a new field belongs
  // at the end.
  Color skin, skinDark, top, topDark, bottom, feet, eye;
  float chestW = 0.5f, chestD = 0.3f, belly = 0.42f;
  float arm = 0.08f, leg = 0.1f, head = 0.13f, hand = 0.12f;
};

// Holds one boss while it is being made. The extras must be set before BuildBody runs, because
// Make calls them at once and a later change would not reach the finished mesh.
struct Builder {
  const char* name;
  Look k;
  Meshes m{};
  // Extra primitives per limb, added after the common part.
  std::array<std::function<void(MeshBuilder&)>, Rig::kLimbCount> extra{};

  // Runs the common shapes first and then the extras of the given limb, all into one mesh, so a
  // prop needs no object of its own and moves rigidly with its limb. An empty function on either
  // side is skipped. The mesh is named after boss and part, such as "Boss_BogLord/Chest".
  MeshPtr Make(const char* part, L limb, const std::function<void(MeshBuilder&)>& base) {
    MeshBuilder b(std::string(name) + "/" + part);
    b.SetFlatShading(true);
    if (base) base(b);
    if (extra[limb]) extra[limb](b);
    return b.Build();
  }
};

// The common body: pelvis, belly, chest with the neck, head, arms, legs with the feet.
void BuildBody(Builder& bd) {
  // Holding the look by reference is enough, since Make runs each lambda before it returns and
  // none is kept.
  const Look& k = bd.k;
  bd.m[L::Hips] = bd.Make("Hips", L::Hips, [&](MeshBuilder& b) {
    b.Box({k.belly + 0.04f, 0.2f, k.chestD}, k.bottom, At({0, -0.02f, 0}));
  });
  bd.m[L::Spine] = bd.Make("Spine", L::Spine, [&](MeshBuilder& b) {
    b.Box({k.belly, 0.26f, k.chestD * 0.95f}, k.top, At({0, 0.11f, 0}));
  });
  bd.m[L::Chest] = bd.Make("Chest", L::Chest, [&](MeshBuilder& b) {
    b.Box({k.chestW, 0.34f, k.chestD}, k.top, At({0, 0.15f, 0}));
    b.Box({k.chestW * 0.8f, 0.12f, k.chestD * 1.05f}, k.topDark, At({0, 0.3f, 0}));
    b.Cylinder(k.arm * 1.1f, k.arm, 0.16f, 6, k.skinDark, At({0, 0.36f, 0}));
  });
  bd.m[L::Head] = bd.Make("Head", L::Head, [&](MeshBuilder& b) {
    // Every feature of the face is placed in multiples of the head radius, so changing the radius
    // alone keeps eyes, jaw and mouth in proportion.
    const float r = k.head;
    b.Sphere(r, 7, 5, k.skin, At({0, r * 0.9f, 0.01f}));
    b.Box({r * 1.2f, r * 0.5f, r * 0.9f}, k.skinDark, At({0, r * 0.25f, r * 0.3f}));
    for (float side : {-1.0f, 1.0f})
      b.Box({r * 0.3f, r * 0.18f, 0.015f}, k.eye, At({side * r * 0.38f, r * 1.0f, r * 0.93f}));
    b.Box({r * 0.6f, r * 0.16f, 0.02f}, P::kMouth, At({0, r * 0.4f, r * 0.98f}));
  });
  // Arm and leg meshes have their origin at the joint and hang down along -y. This cylinder, 0.29
  // long and centred at -0.15, runs from about the shoulder to -0.295; moving the centre would
  // pull the limb off its pivot.
  auto upper = bd.Make("UpperArm", L::UpperArmR, [&](MeshBuilder& b) {
    b.Sphere(k.arm * 1.5f, 6, 4, k.top, At({0, -0.01f, 0}));
    b.Cylinder(k.arm, k.arm * 1.2f, 0.29f, 6, k.skin, At({0, -0.15f, 0}));
  });
  auto fore = bd.Make("Forearm", L::ForearmR, [&](MeshBuilder& b) {
    b.Cylinder(k.arm * 0.85f, k.arm * 1.05f, 0.27f, 6, k.skin, At({0, -0.13f, 0}));
  });
  // Hands are made separately for each side, since a boss may hold different things: the lantern
  // goes on HandL only and the spade on HandR only.
  auto hand = [&](L limb, const char* part) {
    return bd.Make(part, limb, [&](MeshBuilder& b) {
      const float h = k.hand;
      b.Box({h, h * 1.1f, h * 0.6f}, k.skinDark, At({0, -h * 0.5f, 0}));
      // Three fingers spread over 0.6 of the hand's width, each tilted 30 degrees.
      for (float x : {-0.3f, 0.0f, 0.3f})
        b.Box({h * 0.22f, h * 0.7f, h * 0.22f}, k.skinDark,
              At({x * h, -h * 1.15f, h * 0.15f}, {-30, 0, 0}));
    });
  };
  bd.m[L::UpperArmR] = upper;
  bd.m[L::ForearmR] = fore;
  bd.m[L::HandR] = hand(L::HandR, "HandR");
  // The left arm shares the right one's meshes unless the boss dresses it differently.
  bd.m[L::UpperArmL] =
      bd.extra[L::UpperArmL]
          ? bd.Make("UpperArmL", L::UpperArmL,
                    [&](MeshBuilder& b) {
                      // These two shapes repeat the right upper arm's. Change both places
                      // together, or a boss with its own left-arm extras gets arms that do not
                      // match.
                      b.Sphere(k.arm * 1.5f, 6, 4, k.top, At({0, -0.01f, 0}));
                      b.Cylinder(k.arm, k.arm * 1.2f, 0.29f, 6, k.skin, At({0, -0.15f, 0}));
                    })
          : upper;
  // Both forearms are one mesh made with the right side's extras, so extras set for ForearmL are
  // not read. The same holds for ThighL and ShinL below.
  bd.m[L::ForearmL] = fore;
  bd.m[L::HandL] = hand(L::HandL, "HandL");
  auto thigh = bd.Make("Thigh", L::ThighR, [&](MeshBuilder& b) {
    b.Cylinder(k.leg * 0.9f, k.leg * 1.15f, 0.44f, 6, k.bottom, At({0, -0.22f, 0}));
  });
  auto shin = bd.Make("Shin", L::ShinR, [&](MeshBuilder& b) {
    b.Cylinder(k.leg * 0.75f, k.leg * 0.9f, 0.42f, 6, k.bottom, At({0, -0.21f, 0}));
    // The foot is part of the shin mesh. It is centred 0.06 forward and is 0.28 long, so it
    // reaches from -0.08 at the heel to 0.20 at the toes.
    b.Box({k.leg * 1.5f, 0.1f, 0.28f}, k.feet, At({0, -0.46f, 0.06f}));
  });
  bd.m[L::ThighL] = bd.m[L::ThighR] = thigh;
  bd.m[L::ShinL] = bd.m[L::ShinR] = shin;
}

// 0: a hooded giant gravedigger: long dark coat, a lantern in the left hand, a spade in the
// right.
Meshes Gravekeeper() {
  Builder bd{kNames[0],
             {{0.72f, 0.7f, 0.62f},
              {0.52f, 0.5f, 0.44f},
              {0.2f, 0.18f, 0.17f},
              {0.12f, 0.11f, 0.1f},
              {0.24f, 0.2f, 0.16f},
              {0.1f, 0.08f, 0.06f},
              {0.4f, 1.0f, 0.5f},
              0.52f,
              0.3f,
              0.44f,
              0.08f,
              0.1f,
              0.13f,
              0.12f}};
  const Color coat = bd.k.top, coatDark = bd.k.topDark;
  bd.extra[L::Hips] = [=](MeshBuilder& b) {  // the coat's skirt down to the knees
    // The wider radius is the lower one, so the skirt flares from 0.27 at the waist to 0.36 at the
    // hem. It belongs to the hips and does not bend with the legs.
    b.Cylinder(0.36f, 0.27f, 0.5f, 8, coat, At({0, -0.28f, 0}), false);
  };
  bd.extra[L::Chest] = [=](MeshBuilder& b) {
    b.Box({0.56f, 0.1f, 0.34f}, coatDark, At({0, 0.33f, -0.01f}));  // a cape over the shoulders
    b.Box({0.05f, 0.3f, 0.02f}, {0.5f, 0.45f, 0.3f}, At({0, 0.12f, 0.16f}));  // buttons strip
  };
  bd.extra[L::Head] = [=](MeshBuilder& b) {  // the deep hood
    b.Cylinder(0.17f, 0.12f, 0.3f, 8, coatDark, At({0, 0.14f, -0.03f}, {-10, 0, 0}), false);
    b.Cone(0.13f, 0.14f, 8, coatDark, At({0, 0.33f, -0.06f}, {-25, 0, 0}));
  };
  bd.extra[L::HandL] = [](MeshBuilder& b) {  // the lantern, glowing green
    b.Cylinder(0.008f, 0.008f, 0.12f, 4, P::kGunBlack, At({0, -0.2f, 0}));
    // The glowing body spans -0.25 to -0.41, and the two black plates around it sit at those ends,
    // wider by 0.01 on each side.
    b.Box({0.12f, 0.16f, 0.12f}, {0.6f, 1.0f, 0.5f}, At({0, -0.33f, 0}));
    b.Box({0.14f, 0.03f, 0.14f}, P::kGunBlack, At({0, -0.24f, 0}));
    b.Box({0.14f, 0.03f, 0.14f}, P::kGunBlack, At({0, -0.42f, 0}));
  };
  bd.extra[L::HandR] = [](MeshBuilder& b) {  // the spade, blade down
    // The quarter turn about x lays the shaft along the hand's z axis, from -0.47 to 0.63. The
    // blade covers 0.57 to 0.83 and so overlaps the shaft's end without a gap.
    b.Cylinder(0.02f, 0.02f, 1.1f, 5, P::kWood, At({0, -0.2f, 0.08f}, {90, 0, 0}));
    b.Box({0.2f, 0.26f, 0.02f}, P::kSteel, At({0, -0.2f, 0.7f}, {90, 0, 0}));
  };
  BuildBody(bd);
  return bd.m;
}

// 1: a moss-grown hulk with antlers of dead branches, vines and toadstools.
Meshes BogLord() {
  Builder bd{kNames[1],
             {{0.3f, 0.42f, 0.2f},
              {0.2f, 0.3f, 0.13f},
              {0.26f, 0.38f, 0.16f},
              {0.36f, 0.27f, 0.16f},
              {0.22f, 0.3f, 0.14f},
              {0.3f, 0.22f, 0.12f},
              {1.0f, 0.9f, 0.3f},
              0.62f,
              0.38f,
              0.54f,
              0.11f,
              0.13f,
              0.12f,
              0.17f}};
  const Look k = bd.k;
  bd.extra[L::Chest] = [=](MeshBuilder& b) {
    b.Sphere(0.2f, 6, 4, k.skinDark, At({0, 0.3f, -0.12f}));  // a mossy hump
    // The tilt follows the offset, x * 30 degrees, so the vines fan out: -6.6 degrees at x = -0.22
    // and 7.8 at x = 0.26. At z = 0.2 they hang right against the chest's front face at 0.19.
    for (float x : {-0.22f, -0.05f, 0.14f, 0.26f})            // hanging vines
      b.Box({0.03f, 0.3f, 0.02f}, {0.18f, 0.3f, 0.1f}, At({x, 0.02f, 0.2f}, {0, 0, x * 30}));
    for (float side : {-1.0f, 1.0f}) {  // toadstools on the shoulders
      b.Cylinder(0.025f, 0.025f, 0.08f, 5, P::kWhite, At({side * 0.27f, 0.36f, 0}));
      b.Cone(0.08f, 0.06f, 7, {0.75f, 0.15f, 0.1f}, At({side * 0.27f, 0.42f, 0}));
    }
  };
  bd.extra[L::Head] = [=](MeshBuilder& b) {  // antlers of dead branches
    for (float side : {-1.0f, 1.0f}) {
      // The angle -side * 35 leans each main branch outwards on its own side. On the +x side its
      // tip lands near x = 0.23, y = 0.43.
      b.Cylinder(0.02f, 0.03f, 0.32f, 5, k.topDark,
                 At({side * 0.14f, 0.3f, 0}, {0, 0, -side * 35}));
      // The opposite sign leans this twig back in towards the middle, while the next one leans 60
      // degrees out, which gives the antler its fork.
      b.Cylinder(0.012f, 0.018f, 0.18f, 4, k.topDark,
                 At({side * 0.26f, 0.42f, 0.02f}, {20, 0, side * 20}));
      b.Cylinder(0.012f, 0.018f, 0.16f, 4, k.topDark,
                 At({side * 0.2f, 0.45f, -0.03f}, {-15, 0, -side * 60}));
    }
    b.Box({0.2f, 0.04f, 0.1f}, {0.18f, 0.3f, 0.1f}, At({0, 0.26f, 0.0f}));  // moss cap
  };
  bd.extra[L::UpperArmR] = [=](MeshBuilder& b) {
    b.Sphere(0.13f, 6, 4, k.skinDark, At({0.02f, 0.02f, 0}));  // boulder shoulder
  };
  bd.extra[L::UpperArmL] = bd.extra[L::UpperArmR];
  BuildBody(bd);
  return bd.m;
}

// 2: a horned skeleton of piled bones: an open rib cage, spiked pauldrons, a bone club.
Meshes BoneColossus() {
  // Named here because the look and the props use the same two colours; the bone parts stay
  // matched to the body when a shade changes.
  const Color bone{0.86f, 0.82f, 0.7f}, boneDark{0.62f, 0.58f, 0.48f};
  Builder bd{kNames[2],
             {bone,
              boneDark,
              bone,
              boneDark,
              boneDark,
              bone,
              {1.0f, 0.3f, 0.1f},
              0.5f,
              0.26f,
              0.18f,
              0.05f,
              0.06f,
              0.14f,
              0.13f}};
  bd.extra[L::Hips] = [=](MeshBuilder& b) {  // a loincloth of dark hide
    b.Box({0.3f, 0.32f, 0.02f}, {0.25f, 0.1f, 0.08f}, At({0, -0.2f, 0.15f}));
  };
  bd.extra[L::Spine] = [=](MeshBuilder& b) {  // the backbone
    // The backbone reaches back to z = -0.13, just past the narrow belly's rear face at about
    // -0.124, so it shows as a ridge.
    b.Cylinder(0.05f, 0.05f, 0.3f, 6, boneDark, At({0, 0.11f, -0.08f}));
  };
  bd.extra[L::Chest] = [=](MeshBuilder& b) {
    // Ribs narrow upwards, from 0.552 wide at y = 0.02 to 0.468 at y = 0.23. They are deeper than
    // the 0.26 chest and stand out at front and back; the lower two are also wider than its 0.5
    // and show at the sides.
    for (float y : {0.02f, 0.09f, 0.16f, 0.23f})  // ribs
      b.Box({0.56f - y * 0.4f, 0.035f, 0.34f}, bone, At({0, y, 0.02f}));
    b.Box({0.06f, 0.3f, 0.04f}, bone, At({0, 0.13f, 0.18f}));  // breastbone
    for (float side : {-1.0f, 1.0f}) {                         // spiked pauldrons
      // The pauldrons sit on the chest rather than the upper arms, so they stay put while the arms
      // swing.
      b.Sphere(0.12f, 6, 4, boneDark, At({side * 0.3f, 0.32f, 0}));
      b.Cone(0.04f, 0.2f, 5, bone, At({side * 0.33f, 0.48f, 0}, {0, 0, -side * 20}));
    }
  };
  bd.extra[L::Head] = [=](MeshBuilder& b) {  // horns
    for (float side : {-1.0f, 1.0f}) {
      b.Cone(0.05f, 0.26f, 6, {0.3f, 0.26f, 0.2f},
             At({side * 0.15f, 0.28f, -0.02f}, {-20, 0, -side * 50}));
    }
  };
  bd.extra[L::HandR] = [=](MeshBuilder& b) {  // a club made of a thigh bone
    b.Cylinder(0.03f, 0.04f, 0.9f, 6, bone, At({0, -0.15f, 0.35f}, {80, 0, 0}));
    // The knob caps the shaft: tilted 80 degrees, the shaft's far end lies near y = -0.07, z =
    // 0.79. Moving or tilting the shaft means working this position out again.
    b.Sphere(0.09f, 6, 4, bone, At({0, -0.07f, 0.8f}));
  };
  BuildBody(bd);
  return bd.m;
}

// 3: a wrapped mummy king: bandages, a striped gold and blue headdress, a gold collar, a crook.
Meshes Pharaoh() {
  const Color wrap{0.78f, 0.72f, 0.56f}, wrapDark{0.6f, 0.54f, 0.4f};
  const Color gold{0.95f, 0.72f, 0.2f}, lapis{0.12f, 0.2f, 0.6f};
  Builder bd{kNames[3],
             {wrap,
              wrapDark,
              wrap,
              wrapDark,
              wrap,
              wrapDark,
              {0.3f, 0.9f, 1.0f},
              0.46f,
              0.28f,
              0.38f,
              0.07f,
              0.09f,
              0.13f,
              0.1f}};
  bd.extra[L::Hips] = [=](MeshBuilder& b) {  // a gold-belted kilt
    // The belt is 0.44 by 0.3 around hips of 0.42 by 0.28, so it stands out by 0.01 on every side
    // instead of sharing a face with them.
    b.Box({0.44f, 0.05f, 0.3f}, gold, At({0, 0.06f, 0}));
    b.Box({0.2f, 0.34f, 0.02f}, lapis, At({0, -0.2f, 0.14f}));
  };
  bd.extra[L::Spine] = [=](MeshBuilder& b) {
    for (float y : {0.04f, 0.14f})  // loose bandage strips
      b.Box({0.44f, 0.03f, 0.29f}, wrapDark, At({0, y, 0}, {0, 0, 8}));
  };
  bd.extra[L::Chest] = [=](MeshBuilder& b) {  // the broad collar
    b.Cylinder(0.3f, 0.24f, 0.06f, 10, gold, At({0, 0.3f, 0.02f}));
    b.Cylinder(0.28f, 0.22f, 0.03f, 10, lapis, At({0, 0.26f, 0.02f}));
    b.Box({0.48f, 0.03f, 0.3f}, wrapDark, At({0, 0.1f, 0}, {0, 0, -10}));
  };
  bd.extra[L::Head] = [=](MeshBuilder& b) {  // the striped headdress
    b.Cylinder(0.16f, 0.15f, 0.18f, 10, gold, At({0, 0.17f, -0.02f}));
    // The blue bands are 0.005 larger in radius than the gold beneath; at equal radii the two
    // surfaces would coincide and flicker.
    for (float y : {0.1f, 0.2f}) b.Cylinder(0.165f, 0.155f, 0.03f, 10, lapis, At({0, y, -0.02f}));
    for (float side : {-1.0f, 1.0f})  // lappets down to the chest
      b.Box({0.08f, 0.28f, 0.05f}, gold, At({side * 0.15f, -0.02f, 0.04f}));
    b.Cone(0.03f, 0.08f, 5, gold, At({0, 0.3f, 0.12f}));       // the cobra
    b.Box({0.05f, 0.14f, 0.04f}, gold, At({0, 0.0f, 0.13f}));  // the beard
  };
  bd.extra[L::HandR] = [=](MeshBuilder& b) {  // the crook
    // Three pieces form the crook: the staff runs forward to z = 0.6, an upright rises at its end
    // from y = -0.12 to 0.08, and a short bar at the top points back towards the hand.
    b.Cylinder(0.018f, 0.018f, 1.0f, 5, lapis, At({0, -0.1f, 0.1f}, {90, 0, 0}));
    b.Cylinder(0.02f, 0.02f, 0.2f, 5, gold, At({0, -0.02f, 0.62f}, {0, 0, 0}));
    b.Box({0.04f, 0.04f, 0.12f}, gold, At({0, 0.08f, 0.56f}));
  };
  BuildBody(bd);
  return bd.m;
}

// 4: black volcanic glass cracked with embers, great curled horns, bat wings and a tail.
Meshes ObsidianDemon() {
  const Color black{0.1f, 0.09f, 0.11f}, dark{0.18f, 0.15f, 0.17f};
  const Color ember{1.0f, 0.45f, 0.08f}, hot{1.0f, 0.8f, 0.3f};
  Builder bd{kNames[4],
             {black, dark, black, dark, black, dark, hot, 0.58f, 0.34f, 0.44f, 0.09f, 0.11f, 0.13f,
              0.15f}};
  bd.extra[L::Hips] = [=](MeshBuilder& b) {  // a long tail
    b.Cylinder(0.06f, 0.02f, 0.7f, 5, dark, At({0, -0.15f, -0.42f}, {-60, 0, 0}));
    b.Cone(0.05f, 0.1f, 4, ember, At({0, -0.35f, -0.76f}, {-120, 0, 0}));
  };
  bd.extra[L::Spine] = [=](MeshBuilder& b) {  // glowing cracks
    // The belly's front face is at 0.34 * 0.95 / 2 = 0.1615, so cracks centred at 0.17 lie just in
    // front of it. A deeper belly needs a larger z here, or it swallows them.
    b.Box({0.3f, 0.02f, 0.01f}, ember, At({0.02f, 0.08f, 0.17f}, {0, 0, 20}));
    b.Box({0.02f, 0.18f, 0.01f}, ember, At({-0.08f, 0.12f, 0.17f}));
  };
  bd.extra[L::Chest] = [=](MeshBuilder& b) {
    b.Box({0.03f, 0.25f, 0.01f}, ember, At({0.1f, 0.15f, 0.155f}, {0, 0, -25}));
    b.Box({0.2f, 0.025f, 0.01f}, hot, At({-0.08f, 0.22f, 0.155f}, {0, 0, 15}));
    for (float side : {-1.0f, 1.0f}) {  // bat wings on the back
      // The membrane and its bone share this matrix, so the wing can be moved or turned here as
      // one piece. Multiplying the x values and the y and z angles by side mirrors it.
      const Mat4 wing = At({side * 0.18f, 0.28f, -0.2f}, {0, side * 20, side * 30});
      b.Extrude({{0, 0},
                 {side * 0.9f, 0.45f},
                 {side * 0.75f, 0.0f},
                 {side * 0.55f, 0.1f},
                 {side * 0.35f, -0.15f}},
                0.02f, {0.25f, 0.08f, 0.08f}, wing);
      // The bone follows the membrane's leading edge from (0, 0) to (0.9, 0.45): that edge is
      // about 1.0 long and leans about 63 degrees from upright, and the bone is centred on its
      // midpoint. A new outline needs all three numbers worked out again.
      b.Cylinder(0.025f, 0.015f, 1.0f, 4, dark,
                 wing * At({side * 0.45f, 0.23f, 0}, {0, 0, -side * 63}));
    }
  };
  bd.extra[L::Head] = [=](MeshBuilder& b) {  // great curled horns and a glowing maw
    for (float side : {-1.0f, 1.0f}) {
      // The horn's base leans 60 degrees outwards and the cone on it only 10, so the two straight
      // pieces read as one horn bending upwards.
      b.Cylinder(0.05f, 0.035f, 0.22f, 6, dark, At({side * 0.15f, 0.24f, 0}, {0, 0, -side * 60}));
      b.Cone(0.035f, 0.24f, 6, {0.55f, 0.5f, 0.45f},
             At({side * 0.3f, 0.38f, 0.02f}, {20, 0, -side * 10}));
    }
    b.Box({0.09f, 0.05f, 0.02f}, ember, At({0, 0.05f, 0.13f}));
  };
  bd.extra[L::HandR] = [=](MeshBuilder& b) {  // claws of fire
    b.Sphere(0.06f, 5, 3, ember, At({0, -0.16f, 0.02f}));
  };
  // The ember is centred at x = 0, so the right hand's extras fit the left without mirroring.
  bd.extra[L::HandL] = bd.extra[L::HandR];
  BuildBody(bd);
  return bd.m;
}

// Builds a model's meshes on first request and returns a reference into a cache that lasts until
// the program ends. The number must already be within 0 to 4, because it indexes the arrays before
// the switch sees it; Build passes it through Checked first.
const Meshes& MeshesOf(int model) {
  static std::array<Meshes, BossModel::kModelCount> cache;
  static std::array<bool, BossModel::kModelCount> made{};
  if (!made[model]) {
    switch (model) {
      case 0:
        cache[0] = Gravekeeper();
        break;
      case 1:
        cache[1] = BogLord();
        break;
      case 2:
        cache[2] = BoneColossus();
        break;
      case 3:
        cache[3] = Pharaoh();
        break;
      default:
        cache[4] = ObsidianDemon();
        break;
    }
    // Set only after the meshes are stored, so a build that throws is tried again on the next
    // call.
    made[model] = true;
  }
  return cache[model];
}

// Turns any number into a usable index: 0 to 4 pass unchanged, while -1 or 5 logs a warning and
// becomes 0.
int Checked(int model) {
  if (model >= 0 && model < BossModel::kModelCount) return model;
  Log::Warning("BossModel: there is no model " + std::to_string(model) + "; using 0");
  return 0;
}

}  // namespace

// An unknown number gives an empty name with no warning, unlike Scale and Build, which fall back
// to model 0. A caller can use this to test whether a model exists.
std::string_view BossModel::Name(int model) {
  return model >= 0 && model < kModelCount ? kNames[model] : "";
}

float BossModel::Scale(int model) {
  return kScales[Checked(model)];
}

// One skeleton shape serves all five bosses; fields not set here keep the rig's defaults. The
// offsets are unscaled, so the shoulder's 0.33 becomes about 0.69 on a boss of scale 2.1.
const Rig::Shape& BossModel::Shape() {
  static const Rig::Shape shape = [] {
    Rig::Shape s;
    s.shoulderR = {0.33f, 0.24f, 0};  // broad shoulders for every boss
    s.neck = {0, 0.3f, 0.02f};
    return s;
  }();
  return shape;
}

GameObject* BossModel::Build(Scene& scene, Transform* parent, int model) {
  // Must come before anything else, as the name, scale and mesh lookups below all index with this
  // number.
  model = Checked(model);
  GameObject* root = scene.CreateObject(std::string(kNames[model]), parent);
  root->transform().SetLocalScale(Vec3::One() * kScales[model]);
  Rig::Limbs limbs = Rig::Build(scene, &root->transform(), Shape());
  const Meshes& meshes = MeshesOf(model);
  // Relies on the meshes being stored by the same limb index the rig uses. Only the mesh handles
  // are passed on, so a second boss of the same model builds no new geometry.
  for (int i = 0; i < Rig::kLimbCount; ++i) ModelMesh::AttachDrawn(limbs[i], meshes[i]);
  return root;
}

// Puts an empty "Shared" object and then all five models, in number order, under the holder. Only
// model 0 is left active, so another boss is shown by switching that one off and the wanted one
// on.
void BossModel::BuildAll(Scene& scene, Transform* holder) {
  scene.CreateObject("Shared", holder);
  for (int m = 0; m < kModelCount; ++m) Build(scene, holder, m)->SetActive(m == 0);
}

}  // namespace ts
