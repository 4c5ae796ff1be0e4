/*
 * Puts a mesh on an object as a component and, in the drawn variants, adds a renderer for it.
 * Every route passes through the single-mesh Attach, which turns down a null object and a null or
 * empty mesh, so AttachDrawn adds no renderer when it gets nullptr back. The levels must be stored
 * before Draw runs, because Draw hands the component's mesh and lods to the renderer.
 */
#include "content/models/ModelMesh.h"

#include "platform/core/GameObject.h"
#include "platform/render/LodGroup.h"

namespace ts {

ModelMesh* ModelMesh::Attach(GameObject* object, MeshPtr mesh) {
  if (!object || !mesh || mesh->indices.empty()) return nullptr;
  auto* m = object->AddComponent<ModelMesh>();
  m->mesh = std::move(mesh);
  return m;
}

ModelMesh* ModelMesh::Attach(GameObject* object, std::span<const MeshPtr> levels) {
  if (levels.empty()) return nullptr;
  ModelMesh* m = Attach(object, levels[0]);
  if (!m) return nullptr;
  std::vector<MeshPtr> coarse;
  // A dropped level moves the later ones up: {full, empty, coarse} keeps coarse as the first
  // coarser level.
  for (const MeshPtr& level : levels.subspan(1))
    if (level && !level->indices.empty()) coarse.push_back(level);
  m->lods = MeshLevels(std::move(coarse));
  return m;
}

ModelMesh* ModelMesh::AttachDrawn(GameObject* object, MeshPtr mesh) {
  ModelMesh* m = Attach(object, std::move(mesh));
  if (m) m->Draw(nullptr);
  return m;
}

ModelMesh* ModelMesh::AttachDrawn(GameObject* object, std::span<const MeshPtr> levels) {
  ModelMesh* m = Attach(object, levels);
  if (m) m->Draw(nullptr);
  return m;
}

MeshRenderer* ModelMesh::Draw(MaterialPtr material) {
  auto* r = gameObject()->AddComponent<MeshRenderer>(mesh,
                                                     material ? material : SharedMaterial());
  r->lods = lods;
  // Looked up once, at this call, so the part must already hang below its group.
  r->lodGroup = gameObject()->GetComponentInParent<LodGroup>();
  return r;
}

const MaterialPtr& ModelMesh::SharedMaterial() {
  static const MaterialPtr material =
      Material::Create(Material::Kind::Lit, Color::White(), nullptr, "VertexColoured");
  return material;
}

}  // namespace ts
