#pragma once
// Building blocks of the particle effect templates (hits, explosions, presses, spawns, coins).
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

namespace ts {

class EffectParts {
 public:
  // A particle system on `g` with a particle material of its own in the given blend.
  static ParticleSystem* Add(GameObject* g, Material::Blend blend);
  // An effect that plays when copied and removes its object once its particles are gone.
  static ParticleSystem* OneShot(GameObject* g, Material::Blend blend);
  // The root of `store` named `name` if it has no components yet (still to be dressed).
  static GameObject* EmptyRoot(Scene& store, std::string_view name);
};

}  // namespace ts
