#pragma once
// The mesh of one model part, shared by every copy of the model. Kept on the part's object
// until it is drawn by the renderer's mesh component.
#include "platform/core/Component.h"
#include "platform/core/MeshData.h"

namespace ts {

class ModelMesh : public Component {
  TS_COMPONENT(ModelMesh)

 public:
  MeshPtr mesh;

  // Adds the mesh to `object` (nothing for an empty mesh); returns the component or nullptr.
  static ModelMesh* Attach(GameObject* object, MeshPtr mesh);
};

}  // namespace ts
