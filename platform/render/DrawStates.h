#pragma once
// What the loaded scenes can draw, surveyed so that a backend can prepare exactly those drawing
// states ahead of play (RenderBackend::Prepare): every material use of their mesh renderers and
// particle systems, the lights' shadows and whether a post-process may run. Inactive objects
// and the templates of every template store count too: they are shown or copied into play
// later, and their first frame must not stall.
//
// Cost: one walk over every component of the loaded scenes and the template stores (a
// dynamic_cast each), so survey when a scene is loaded, not every frame.
#include <compare>
#include <vector>

#include "platform/render/Material.h"

namespace ts {

class Scene;

struct DrawStates {
  // How a texture is sampled; `textured` false for none (the other fields are then false).
  struct Sampling {
    bool textured = false;
    bool repeat = false, mipmaps = false, linear = false;
    static Sampling Of(const TexturePtr& texture);
    auto operator<=>(const Sampling&) const = default;
  };
  // One way a mesh renderer draws.
  struct Surface {
    Material::Kind kind = Material::Kind::Lit;
    bool additive = false;  // a Particle-kind mesh blended by adding
    Sampling texture;
    bool parts = false;  // the part of a model (renderers sharing a LodGroup)
    bool receiveShadows = false;
    bool castShadows = false;
    auto operator<=>(const Surface&) const = default;
  };
  // One way a particle system draws.
  struct Particles {
    bool additive = true;
    Sampling texture;
    auto operator<=>(const Particles&) const = default;
  };

  std::vector<Surface> surfaces;  // sorted, each once
  std::vector<Particles> particles;
  bool shadows = false;      // a light casts shadows
  bool unshadowed = false;   // frames may be drawn without shadows (no light, or one without)
  bool postProcess = false;  // a post-process exists (on or off): its grade pass may run

  // The loaded scenes and every template store.
  static DrawStates Survey();
  // The given scenes only.
  static DrawStates Survey(const std::vector<const Scene*>& scenes);
};

}  // namespace ts
