#pragma once
// The mesh of one model part, shared by every copy of the model so that copies draw instanced.
// Characters and weapons are drawn at once (AttachDrawn: a MeshRenderer with one lit white
// material shared by every character, painted by the meshes' vertex colours); scenery such as
// tombs keeps only the mesh, and the scene that places it chooses the material (Draw).
//
// Levels of detail: a part may carry coarser versions of its mesh (`lods`, coarsest last); its
// renderer draws them at the level the model's LodGroup (at or above the part) picks.
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MeshData.h"
#include "platform/core/MeshLevels.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace ts {

class ModelMesh : public Component {
  TS_COMPONENT(ModelMesh)

 public:
  MeshPtr mesh;
  MeshLevels lods;  // shared with its renderer and every copy

  // Adds the mesh to `object` (nothing for an empty mesh); returns the component or nullptr.
  static ModelMesh* Attach(GameObject* object, MeshPtr mesh);
  // The same with levels of detail: levels[0] the full mesh, then coarser ones (empty ones are
  // left out).
  static ModelMesh* Attach(GameObject* object, std::span<const MeshPtr> levels);
  // Either, plus a renderer drawing it with SharedMaterial().
  static ModelMesh* AttachDrawn(GameObject* object, MeshPtr mesh);
  static ModelMesh* AttachDrawn(GameObject* object, std::span<const MeshPtr> levels);
  static const MaterialPtr& SharedMaterial();

  // A renderer on this part drawing its mesh and levels with `material` (SharedMaterial() when
  // null), as a part of the model of the nearest LodGroup at or above the part (which picks its
  // level and with which it is culled and drawn). Returns the renderer.
  MeshRenderer* Draw(MaterialPtr material);

  void Reflect(Fields& f) override {
    f("mesh", mesh);
    f("lods", lods);
  }
};

}  // namespace ts
