/*
 * Lays one large flat quad under the level, wearing a darkened copy of the moss turf; mesh and
 * material are made on the first call and reused by later ones.
 */
#include "content/hero/NightBackdrop.h"

#include "content/materials/MazeMaterials.h"
#include "content/models/MeshBuilder.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace ts {

namespace {

constexpr float kTileUnits = 6.0f;  // the turf texture repeats once per maze cell
constexpr Color kTurf{0.2f, 0.22f, 0.19f, 1};

MaterialPtr TurfMaterial() {
  static const MaterialPtr material = [] {
    MaterialPtr base = MazeMaterials::Find(MazeMaterials::MOSS_TURF);
    // A clone, because the look-up hands out the shared instance: tinting that one would darken
    // every moss_turf floor as well.
    MaterialPtr m = base ? base->Clone() : Material::Create(Material::Kind::Lit);
    m->name = "night_turf";
    m->color = kTurf;
    // 240 / 6 = 40 repeats each way.
    m->tiling = {NightBackdrop::SIZE / kTileUnits, NightBackdrop::SIZE / kTileUnits};
    return m;
  }();
  return material;
}

}  // namespace

GameObject* NightBackdrop::Create(Scene& scene) {
  static const MeshPtr mesh =
      MeshBuilder("NightBackdrop").Plane(SIZE, SIZE, Color::White()).Build();
  GameObject* g = scene.CreateObject(NAME);
  g->transform().SetPosition({CENTER, HEIGHT, CENTER});
  auto* r = g->AddComponent<MeshRenderer>(mesh, TurfMaterial());
  r->castShadows = false;
  return g;
}

}  // namespace ts
