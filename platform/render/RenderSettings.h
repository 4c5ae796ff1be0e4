#pragma once
// Lighting settings of one scene: the ambient light and the night fog. Every scene has its own;
// the renderer uses those of the active scene. Colours are linear RGB, each 0–1.
#include "platform/core/Math.h"

namespace ts {

class Scene;

struct RenderSettings {
  // Light every surface gets regardless of the sun (a cool night blue by default).
  Color ambientColor{0.30f, 0.33f, 0.42f, 1};
  // Exponential-squared fog towards the camera's clear colour; 0 switches it off.
  float fogDensity = 0.012f;  ///< per world unit, ≥ 0: fog share is 1 − exp(−(density × d)²)
  // How far from the camera shadows are drawn (the shadow map covers the view up to here).
  float shadowDistance = 45;  ///< world units, > 0

  static RenderSettings& Of(Scene& scene);
  // The active scene's settings, or defaults when no scene is loaded.
  static RenderSettings& Active();
};

}  // namespace ts
