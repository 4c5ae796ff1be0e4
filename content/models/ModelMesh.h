#pragma once
// The mesh of one model part, shared by every copy of the model so that copies draw instanced.
// Characters and weapons are drawn at once (AttachDrawn: a MeshRenderer with one lit white
// material shared by every character, painted by the meshes' vertex colours); scenery such as
// tombs keeps only the mesh, and the scene that places it chooses the material (Attach).
#include <span>

#include "platform/core/Component.h"
#include "platform/core/MeshData.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace ts {

class LodGroup;

class ModelMesh : public Component {
  TS_COMPONENT(ModelMesh)

 public:
  MeshPtr mesh;

  // Adds the mesh to `object` (nothing for an empty mesh); returns the component or nullptr.
  static ModelMesh* Attach(GameObject* object, MeshPtr mesh);
  // The same, plus a renderer drawing it with SharedMaterial().
  static ModelMesh* AttachDrawn(GameObject* object, MeshPtr mesh);
  // The same with levels of detail: levels[0] is the full mesh, the others coarser ones drawn
  // when `lod` (the model's group) picks them. Coarse levels left empty are skipped.
  static ModelMesh* AttachDrawn(GameObject* object, std::span<const MeshPtr> levels,
                                LodGroup* lod);
  static const MaterialPtr& SharedMaterial();

  void Reflect(Fields& f) override { f("mesh", mesh); }
};

}  // namespace ts
