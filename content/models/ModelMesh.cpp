#include "content/models/ModelMesh.h"

namespace ts {

ModelMesh* ModelMesh::Attach(GameObject* object, MeshPtr mesh) {
  if (!object || !mesh || mesh->indices.empty()) return nullptr;
  auto* m = object->AddComponent<ModelMesh>();
  m->mesh = std::move(mesh);
  return m;
}

}  // namespace ts
