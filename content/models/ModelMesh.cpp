#include "content/models/ModelMesh.h"

#include "platform/render/LodGroup.h"

namespace ts {

ModelMesh* ModelMesh::Attach(GameObject* object, MeshPtr mesh) {
  if (!object || !mesh || mesh->indices.empty()) return nullptr;
  auto* m = object->AddComponent<ModelMesh>();
  m->mesh = std::move(mesh);
  return m;
}

ModelMesh* ModelMesh::AttachDrawn(GameObject* object, MeshPtr mesh) {
  ModelMesh* m = Attach(object, std::move(mesh));
  if (m) object->AddComponent<MeshRenderer>(m->mesh, SharedMaterial());
  return m;
}

ModelMesh* ModelMesh::AttachDrawn(GameObject* object, std::span<const MeshPtr> levels,
                                  LodGroup* lod) {
  if (levels.empty()) return nullptr;
  ModelMesh* m = AttachDrawn(object, levels[0]);
  if (!m) return nullptr;
  auto* renderer = object->GetComponent<MeshRenderer>();
  for (size_t i = 1; i < levels.size(); ++i)
    if (levels[i] && !levels[i]->indices.empty()) renderer->lods.push_back(levels[i]);
  if (!renderer->lods.empty()) renderer->lodGroup = lod;
  return m;
}

const MaterialPtr& ModelMesh::SharedMaterial() {
  static const MaterialPtr material =
      Material::Create(Material::Kind::Lit, Color::White(), nullptr, "VertexColoured");
  return material;
}

}  // namespace ts
