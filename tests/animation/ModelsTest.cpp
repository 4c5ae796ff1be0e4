/*
 * Builds the soldier, zombie and tomb models and checks the structure that animation, drawing and
 * game code depend on: limbs found by path, named parts, shared meshes and materials, and levels
 * of detail. The models go into a template store scene and no frame is run, so the tests see them
 * exactly as built. Stats gathers the meshes and renderers below an object, and two further
 * helpers check the rig and the coarser meshes for whichever model they are given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/models/ModelMesh.h"
#include "content/models/Rig.h"
#include "content/models/SoldierModel.h"
#include "content/models/TombModel.h"
#include "content/models/ZombieModel.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"
#include "tests/animation/MeshChecks.h"

namespace ts {
namespace {

// The weapon names of the catalogue, whose models the hero switches by name.
const std::vector<std::string> kWeaponNames = {"Pistol", "SubMachineGun",  "Shotgun",
                                               "Rifle",  "AssaultRifle01", "Minigun"};

// Totals for one model. Triangles count once per part, even when parts share a mesh, while the
// sets hold each mesh and material once.
struct MeshStats {
  size_t triangles = 0;
  std::set<const MeshData*> meshes;
  std::set<const Material*> materials;  // of the parts' renderers
  size_t undrawn = 0;                   // parts without a renderer of their mesh
};

MeshStats Stats(GameObject* root) {
  MeshStats s;
  // Passing true includes inactive objects, so hidden weapons and variants are counted too.
  for (ModelMesh* m : root->GetComponentsInChildren<ModelMesh>(true)) {
    s.triangles += m->mesh->TriangleCount();
    s.meshes.insert(m->mesh.get());
    auto* r = m->gameObject()->GetComponent<MeshRenderer>();
    // A part counts as undrawn when it has no renderer or when its renderer shows a different
    // mesh.
    if (!r || r->mesh != m->mesh) ++s.undrawn;
    if (r) s.materials.insert(r->material.get());
  }
  return s;
}

// Finds each limb by its rig path below the model and requires it to rest without rotation. A
// missing limb ends the helper there, since its transform is read next.
void ExpectWholeRig(GameObject* model) {
  for (int i = 0; i < Rig::kLimbCount; ++i) {
    std::string_view path = Rig::Path(static_cast<Rig::Limb>(i));
    GameObject* limb = model->FindChild(path);
    ASSERT_NE(limb, nullptr) << path;
    EXPECT_EQ(limb->transform().LocalRotation(), Quat::Identity())
        << "clips set absolute rotations";
  }
}

// Every drawn part of the model under `root` has the same number of coarser levels, picked by
// the one group on `root`; each level is well formed, lies within the full mesh's bounding
// sphere (the renderer culls every level by it) and the model's triangles fall from level to
// level. Parts under `except` are left out.
void ExpectLevelsOfDetail(GameObject* root, size_t levels, const GameObject* except = nullptr) {
  auto* group = root->GetComponent<LodGroup>();
  ASSERT_NE(group, nullptr);
  // Slot 0 holds the full mesh and slot l + 1 holds lods[l], summed over the drawn parts.
  std::vector<size_t> triangles(levels + 1, 0);
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
    bool under = false;
    // Climbs from the part to the top of the scene, so parts at any depth below the excluded
    // object are skipped. Without an exclusion the loop does not start.
    for (const Transform* t = &r->transform(); t && except; t = t->Parent())
      under = under || t == &except->transform();
    if (under) continue;
    SCOPED_TRACE(r->gameObject()->Name());
    ASSERT_EQ(r->lods.size(), levels);
    EXPECT_EQ(r->lodGroup.get(), group);
    Vec3 lo, hi;
    r->mesh->Bounds(lo, hi);
    const Vec3 centre = (lo + hi) * 0.5f;
    // Half the diagonal of the bounding box, so the sphere passes through its corners. A box of 2
    // by 2 by 1 has a diagonal of 3 and a radius of 1.5.
    const float radius = (hi - lo).Length() * 0.5f;
    triangles[0] += r->mesh->TriangleCount();
    for (size_t l = 0; l < levels; ++l) {
      const MeshData& m = *r->lods[l];
      test::ExpectWellFormed(m);
      // A single part may keep its triangle count from one level to the next; only the totals
      // compared at the end have to shrink strictly.
      EXPECT_LE(m.TriangleCount(),
                l == 0 ? r->mesh->TriangleCount() : r->lods[l - 1]->TriangleCount());
      float reach = 0;
      for (Vec3 p : m.positions) reach = std::max(reach, Distance(p, centre));
      EXPECT_LE(reach, radius + 1e-4f) << "level " << l + 1 << " pokes out of the full mesh";
      triangles[l + 1] += m.TriangleCount();
    }
    // Shadows are drawn from the coarsest level, so that level has to exist for every part.
    EXPECT_EQ(r->ShadowMesh(), r->lods.back());
  }
  for (size_t l = 1; l <= levels; ++l) EXPECT_LT(triangles[l], triangles[l - 1]) << "level " << l;
}

// Checks the names and parents that the hero's code and clips rely on, then the drawing cost of
// the whole soldier.
TEST(ModelsTest, SoldierHasTheNamedPartsTheHeroLooksFor) {
  Scene store("templates", Scene::Kind::TemplateStore);
  GameObject* hero = store.CreateObject("Hero");
  SoldierModel::Parts parts = SoldierModel::Build(store, &hero->transform());
  ASSERT_EQ(hero->GetChild(0), parts.root);
  ExpectWholeRig(parts.root);

  GameObject* commando = parts.root->FindChild("JungleCommando_mesh");
  ASSERT_NE(commando, nullptr) << "a direct child of the model";
  EXPECT_EQ(commando, parts.commandoMesh);
  EXPECT_GT(Stats(commando).triangles, 0u) << "hiding it must change the look";

  ASSERT_NE(parts.weapons, nullptr);
  // Hanging from the right hand, the guns follow the arm's animation without code of their own;
  // the grenade's launch point does the same on the left hand.
  EXPECT_EQ(parts.weapons->transform().Parent(), &parts.limbs[Rig::HandR]->transform());
  ASSERT_EQ(parts.weapons->transform().ChildCount(), static_cast<int>(kWeaponNames.size()));
  for (const std::string& name : kWeaponNames) {
    SCOPED_TRACE(name);
    GameObject* w = parts.weapons->FindChild("Weapon_" + name);
    ASSERT_NE(w, nullptr);
    GameObject* muzzle = w->FindChild("ShootPoint");
    ASSERT_NE(muzzle, nullptr);
    // The muzzle is at the far end of the gun along its forward axis.
    Vec3 lo, hi;
    w->GetComponent<ModelMesh>()->mesh->Bounds(lo, hi);
    // Both values are in the weapon's own space, so the muzzle may be at most 0.02 from the front
    // end of the mesh.
    EXPECT_NEAR(muzzle->transform().LocalPosition().z, hi.z, 0.02f);
    EXPECT_EQ(w->ActiveSelf(), name == "Pistol");
  }
  ASSERT_NE(parts.grenadeLaunchPoint, nullptr);
  EXPECT_EQ(parts.grenadeLaunchPoint->transform().Parent(), &parts.limbs[Rig::HandL]->transform());

  MeshStats s = Stats(parts.root);
  // The limit covers all six guns, although only the pistol starts active.
  EXPECT_LT(s.triangles, 3000u) << "with every weapon";
  EXPECT_EQ(s.undrawn, 0u);
  EXPECT_EQ(s.materials.size(), 1u) << "vertex colours, one material";
  for (const MeshData* m : s.meshes) test::ExpectWellFormed(*m);
  // The weapons are left out here, so the level count applies to the body and its gear only.
  ExpectLevelsOfDetail(parts.root, 1, parts.weapons);
}

// Goes through every variant, collects its meshes and compares the sets, which shows what is
// shared within a variant, between variants and between two zombies.
TEST(ModelsTest, ZombieVariantsShareLimbNamesButNotLooks) {
  Scene store("templates", Scene::Kind::TemplateStore);
  GameObject* container = store.CreateObject("Model");
  ZombieModel::BuildVariants(store, &container->transform());
  // The extra child is the shared object at index 0, so variant v is child v + 1.
  ASSERT_EQ(container->transform().ChildCount(), ZombieModel::kVariantCount + 1);
  EXPECT_GE(ZombieModel::kVariantCount, 5);
  EXPECT_EQ(container->GetChild(0)->Name(), "Shared");

  std::set<const MeshData*> all;
  std::vector<std::set<const MeshData*>> perVariant;
  std::set<std::string> names;
  for (int v = 0; v < ZombieModel::kVariantCount; ++v) {
    SCOPED_TRACE(v);
    GameObject* variant = container->GetChild(v + 1);
    EXPECT_EQ(variant->ActiveSelf(), v == 0) << "one variant shown until the zombie picks one";
    names.insert(variant->Name());
    ExpectWholeRig(variant);
    MeshStats s = Stats(variant);
    EXPECT_LT(s.triangles, 2000u);
    EXPECT_EQ(s.undrawn, 0u);
    // Comparing with the shared material itself also catches a variant that uses a single material
    // of its own.
    EXPECT_EQ(s.materials, std::set<const Material*>{ModelMesh::SharedMaterial().get()});
    EXPECT_LE(s.meshes.size(), 10u) << "left and right limbs share meshes";
    for (const MeshData* m : s.meshes) test::ExpectWellFormed(*m);
    ExpectLevelsOfDetail(variant, 3);  // the last for the shadow map only
    all.insert(s.meshes.begin(), s.meshes.end());
    perVariant.push_back(s.meshes);
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(ZombieModel::kVariantCount));
  // No two variants draw the same torso: each looks different.
  for (size_t a = 0; a < perVariant.size(); ++a)
    for (size_t b = a + 1; b < perVariant.size(); ++b) EXPECT_NE(perVariant[a], perVariant[b]);
  // A horde of every variant stays within a few dozen distinct meshes to draw.
  EXPECT_LE(all.size(), 80u);

  // A second zombie shares the first one's meshes.
  GameObject* again = store.CreateObject("Again");
  // The sets hold pointers, so equality means that building variant 3 again reused the same mesh
  // objects and did not make equal copies.
  ZombieModel::Build(store, &again->transform(), 3);
  EXPECT_EQ(Stats(again).meshes, perVariant[3]);
}

// The missing arm is only undrawn: the limb objects stay, so clips that move them still find their
// targets. The second half asks for a variant that does not exist.
TEST(ModelsTest, OneArmedZombieHasNoLeftForearmToDrawButKeepsTheLimb) {
  Scene store("templates", Scene::Kind::TemplateStore);
  ZombieModel::Parts z = ZombieModel::Build(store, nullptr, 2);
  EXPECT_EQ(z.root->Name(), "Zombie_OneArm");
  EXPECT_EQ(z.limbs[Rig::ForearmL]->GetComponent<ModelMesh>(), nullptr);
  EXPECT_EQ(z.limbs[Rig::HandL]->GetComponent<ModelMesh>(), nullptr);
  EXPECT_NE(z.limbs[Rig::ForearmR]->GetComponent<ModelMesh>(), nullptr);

  // Has to exist before the call below, since it records the messages logged during its lifetime.
  Log::Capture log;
  ZombieModel::Parts bad = ZombieModel::Build(store, nullptr, 17);
  // An index out of range falls back to variant 0 and leaves a warning, so the caller still gets a
  // complete model.
  EXPECT_EQ(bad.root->Name(), ZombieModel::VariantName(0));
  EXPECT_TRUE(log.Contains("no variant 17", LogLevel::Warning));
}

// The tomb's parts carry meshes but no renderers until they are drawn, so the test checks that
// state first and then draws them itself.
TEST(ModelsTest, TombHasAGravestoneAtTheHeadOfItsMound) {
  Scene store("templates", Scene::Kind::TemplateStore);
  TombModel::Parts t = TombModel::Build(store, nullptr);
  ASSERT_NE(t.gravestone, nullptr);
  ASSERT_NE(t.mound, nullptr);
  for (GameObject* part : {t.gravestone, t.mound}) {
    auto* m = part->GetComponent<ModelMesh>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(part->GetComponent<MeshRenderer>(), nullptr) << "the scene picks the tomb's material";
    test::ExpectWellFormed(*m->mesh);
  }
  // The scene that places it draws it: the levels of detail come along.
  for (GameObject* part : {t.gravestone, t.mound}) part->GetComponent<ModelMesh>()->Draw(nullptr);
  // This check reads the renderers, so it only works after the Draw calls above have created them.
  ExpectLevelsOfDetail(t.root, 1);
  Vec3 lo, hi;
  t.gravestone->GetComponent<ModelMesh>()->mesh->Bounds(lo, hi);
  EXPECT_GT(hi.y, 0.8f) << "stands taller than the mound";
  // The head end of the mound lies towards negative z in the tomb's own space.
  EXPECT_LT(t.gravestone->transform().LocalPosition().z, 0.0f);
}

}  // namespace
}  // namespace ts
