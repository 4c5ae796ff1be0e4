#include "content/models/ModelMesh.h"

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

const MaterialPtr& ModelMesh::SharedMaterial() {
  static const MaterialPtr material =
      Material::Create(Material::Kind::Lit, Color::White(), nullptr, "VertexColoured");
  return material;
}

}  // namespace ts
