/*
 * Makes the coin mesh and its material, and builds two templates from them: the rising coin effect
 * and a physical coin with a collider and a rigid body. Mesh and GoldMaterial create their object
 * on the first call and keep it, so both templates share one of each. Build expects the rising
 * coin's root to exist in the store already.
 */
#include "content/ui/CoinModels.h"

#include "content/effects/EffectParts.h"
#include "content/models/MeshBuilder.h"
#include "content/models/ModelMesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "ui/Coin.h"
#include "ui/CoinEarnedEffect.h"

namespace ts {

namespace {

constexpr Color kGold{1.0f, 0.76f, 0.18f};
constexpr Color kGoldDark{0.72f, 0.47f, 0.08f};
constexpr Color kGoldLight{1.0f, 0.92f, 0.5f};

MeshPtr BuildCoinMesh() {
  MeshBuilder b("Coin");
  b.SetFlatShading(true);
  // The disc stands on its edge, its faces along z; a darker milled rim, a raised face and a
  // bright mark stamped in the middle of either side.
  const Mat4 upright = MeshBuilder::Place({0, 0, 0}, {90, 0, 0});
  b.Cylinder(0.22f, 0.22f, 0.06f, 14, kGoldDark, upright);
  // Narrower but thicker than the rim: its faces lie 0.0375 from the middle against the rim's
  // 0.03, so it stands out on both sides.
  b.Cylinder(0.175f, 0.175f, 0.075f, 14, kGold, upright);
  for (float side : {-1.0f, 1.0f}) {
    // The marks are centred at 0.04 and 0.02 thick, so they start at 0.03, inside the raised face,
    // and end at 0.05, in front of it.
    b.Box({0.05f, 0.2f, 0.02f}, kGoldLight, MeshBuilder::Place({0, 0, side * 0.04f}));
    b.Box({0.14f, 0.05f, 0.02f}, kGoldLight, MeshBuilder::Place({0, 0.05f, side * 0.04f}));
    b.Box({0.14f, 0.05f, 0.02f}, kGoldLight, MeshBuilder::Place({0, -0.05f, side * 0.04f}));
  }
  return b.Build();
}

GameObject* CoinBody(Scene& store, GameObject* parent) {
  GameObject* model = store.CreateObject("Model", &parent->transform());
  // If no ModelMesh is attached, the Model child stays without a renderer.
  if (ModelMesh* m = ModelMesh::Attach(model, CoinModels::Mesh())) {
    auto* r = model->AddComponent<MeshRenderer>(m->mesh, CoinModels::GoldMaterial());
    r->castShadows = false;
  }
  return model;
}

// A short burst of golden sparks.
GameObject* Sparks(Scene& store) {
  GameObject* g = store.CreateObject(CoinModels::COIN_SPARKS);
  ParticleSystem* p = EffectParts::OneShot(g, Material::Blend::Additive);
  p->duration = 0.15f;
  p->burstCount = 14;
  p->startLifetime = {0.3f, 0.6f};
  p->startSpeed = {1.5f, 3.0f};
  p->startSize = {0.08f, 0.16f};
  p->startColor = {1.0f, 0.9f, 0.4f, 1};
  // Alpha falls to 0, so the sparks fade out instead of vanishing.
  p->endColor = {1.0f, 0.6f, 0.1f, 0};
  p->shape = ParticleSystem::Shape::Sphere;
  p->shapeRadius = 0.1f;
  return g;
}

}  // namespace

const MeshPtr& CoinModels::Mesh() {
  static const MeshPtr mesh = BuildCoinMesh();
  return mesh;
}

const MaterialPtr& CoinModels::GoldMaterial() {
  static const MaterialPtr material =
      Material::Create(Material::Kind::Unlit, Color::White(), nullptr, "Gold");
  return material;
}

void CoinModels::Build(Scene& store, std::string_view risingCoin) {
  // Without that root only the effect is skipped; the physical coin below is still made.
  if (GameObject* g = EffectParts::EmptyRoot(store, risingCoin)) {
    // Starts a little above the feet of what paid it, so it rises past the body into view.
    g->transform().SetLocalPosition({0, 1.2f, 0});
    g->AddComponent<CoinEarnedEffect>()->m_spread = 0.45f;
    CoinBody(store, g);
  }
  // Made before the coin, whose m_sparks points to it.
  GameObject* sparks = Sparks(store);
  GameObject* coin = store.CreateObject(COIN);
  coin->SetTag("Coin");
  CoinBody(store, coin);
  auto* collider = coin->AddComponent<SphereCollider>();
  // Matches the radius of the mesh's rim.
  collider->radius = 0.22f;
  coin->AddComponent<Rigidbody>();
  coin->AddComponent<Coin>()->m_sparks = sparks;
}

}  // namespace ts
