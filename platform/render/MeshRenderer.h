#pragma once
// Draws a mesh with a material at its object's pose. Renderers that share the same MeshData
// and material are drawn together in one instanced draw, each with its own matrix and colour.
//
// Colour of one object: SetColor gives this renderer its own colour without touching the
// shared material (other renderers of the material keep theirs); it replaces the material's
// colour for this object (texture and vertex colours still multiply in). SetMaterial, or
// ClearColor, returns the object to the material's colour.
//
// Cost per frame: a cull test of its bounding sphere (the mesh's bounds are cached) and,
// when visible, its place in a sorted batch: the draw calls depend on the distinct meshes and
// materials, not on the number of renderers.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/CameraView.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/MeshData.h"
#include "platform/core/MeshLevels.h"
#include "platform/render/Material.h"

namespace ts {

class LodGroup;
class RenderSystem;

class MeshRenderer : public Component {
  TS_COMPONENT(MeshRenderer)

 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material)
      : mesh(std::move(mesh)), material(std::move(material)) {}

  MeshPtr mesh;          // none: nothing drawn
  MaterialPtr material;  // none: Material::Default()
  bool castShadows = true;
  bool receiveShadows = true;
  // Level of detail: coarser versions of `mesh`, coarsest last (lods[0] is level 1), drawn at
  // the level `lodGroup` (the model's, usually on its root) picks from the main camera's view.
  // Shadows always use the coarsest mesh. Renderers that share a lodGroup are the parts of one
  // model: they are culled together by the group's sphere (centre and size, with some room) and
  // drawn as one mesh (all the parts' meshes together), so a crowd of one kind of model is one
  // draw whatever its number of parts. Copies share the list (see MeshLevels).
  MeshLevels lods;
  Ref<LodGroup> lodGroup;

  // The mesh drawn for `view`: `mesh` without a group or coarse meshes.
  const MeshPtr& MeshFor(const CameraView& view) const;
  const MeshPtr& MeshAt(int level) const;
  const MeshPtr& ShadowMesh() const { return lods.empty() ? mesh : lods.back(); }

  void SetMaterial(MaterialPtr m);
  // The material drawn with (the default material when none is set).
  const MaterialPtr& GetMaterial() const { return material ? material : Material::Default(); }
  void SetColor(Color c);
  void ClearColor();
  bool HasOwnColor() const { return hasColor_; }
  // This object's colour: its own when set, else the material's.
  Color GetColor() const { return hasColor_ ? color_ : GetMaterial()->color; }

  // Bounding sphere of the mesh in world space; refreshed when the transform or mesh changed.
  void WorldBounds(Vec3& center, float& radius) const;
  // True when `mesh` is much thinner in y than across (a floor tile, a ground plane); false
  // without a mesh. Kept with the bounds, so it costs a walk of the positions only when the
  // mesh changed.
  bool FlatMesh() const;
  // True for a renderer switched off because StaticBatching merged it into a batch.
  bool IsStaticBatched() const { return rt_.batched; }
  // True for the renderers of the merged meshes a StaticBatch made.
  bool IsBatchOutput() const { return batchOutput_; }

  void Reflect(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  friend class StaticBatch;
  struct Runtime {
    bool batched = false;
    mutable const MeshData* boundsMesh = nullptr;
    mutable uint32_t boundsMeshVersion = 0;
    mutable unsigned boundsTransformVersion = 0;
    mutable bool boundsValid = false;
    mutable Vec3 localCenter, worldCenter;
    mutable float localRadius = 0, worldRadius = 0;
    mutable bool flat = false;
  };
  // Refreshes the mesh-space part of the bounds cache when `m` is not the mesh it holds.
  void LocalBounds(const MeshData& m) const;
  bool hasColor_ = false;
  Color color_;
  bool batchOutput_ = false;
  // Runtime state, not listed in Reflect(): registration, batching and the bounds cache.
  // Where the scene's RenderSystem lists this component (nullptr: not registered).
  RenderSystem* renderSystem_ = nullptr;
  size_t renderIndex_ = 0;
  Runtime rt_;
};

}  // namespace ts
