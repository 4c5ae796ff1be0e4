#pragma once
// The merged meshes StaticBatching made for one root: one child object with a MeshRenderer per
// material (and per-object colour and shadow settings), vertices baked in this object's space.
// The source renderers stay switched off. The batch follows its sources: when one is destroyed,
// deactivated, moved, or given another material, colour or mesh (for example when the level
// dresses its walls with the world's material after the build), the meshes are merged again at
// the end of that frame.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MeshData.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace ts {

class MeshRenderer;
class GameObject;
class RenderSystem;

class StaticBatch : public Component {
  TS_COMPONENT(StaticBatch)

 public:
  // Lists nothing in Reflect(): a copy holds no sources, and the copied merged meshes are
  // drawn as they are.
  StaticBatch() = default;

  // Source renderers still alive (shown or hidden).
  size_t SourceCount() const;
  // Merged meshes currently drawn.
  size_t BatchCount() const;
  std::vector<MeshRenderer*> Outputs() const;

  // Merges the shown sources again.
  void Rebuild();
  // Rebuilds when a source changed since the last merge (called every frame by the RenderSystem).
  void RefreshIfChanged();

  void OnEnable() override;
  void OnDisable() override;
  // The sources are switched back on, so destroying the batch shows the objects again.
  void OnDestroy() override;

 private:
  friend class RenderSystem;
  friend class StaticBatching;
  struct Source {
    Ref<MeshRenderer> renderer;
    // What was merged, to notice changes.
    const MeshData* mesh = nullptr;
    uint32_t meshVersion = 0;
    const Material* material = nullptr;
    bool hasColor = false;
    Color color;
    bool castShadows = true, receiveShadows = true;
    unsigned transformVersion = 0;
    bool shown = false;
  };
  void AddSource(MeshRenderer* r);
  bool Changed(const Source& s) const;
  std::vector<Source> sources_;
  std::vector<Ref<GameObject>> outputs_;
  // Where the scene's RenderSystem lists this component (nullptr: not registered).
  RenderSystem* renderSystem_ = nullptr;
  size_t renderIndex_ = 0;
};

}  // namespace ts
