#pragma once
// Level of detail for one model: the object it sits on (the model's root) decides, once for
// all the model's parts, which of their meshes the renderer draws, by how large the model
// appears from the main camera. Level 0 is the full mesh; each coarser level is drawn when the
// model's share of the screen's height falls below that level's height. A little hysteresis
// keeps a model near a boundary from switching to and fro: it turns coarser only below
// height × (1 − hysteresis) and finer again only above height × (1 + hysteresis).
//
// A part takes part through MeshRenderer::lodGroup and MeshRenderer::lods (its coarser meshes);
// a part with fewer coarse meshes than the level draws its coarsest. Shadows always use the
// coarsest mesh; a part may carry one mesh past level kMaxLevel, never drawn on screen, as its
// shadow caster alone. Costs one distance per model and frame; nothing when the model is not drawn.
#include <span>

#include "platform/core/CameraView.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ts {

class LodGroup : public Component {
  TS_COMPONENT(LodGroup)

 public:
  static constexpr int kMaxLevel = 2;

  Vec3 center;                 ///< middle of the model, in the object's own space
  float size = 1;              ///< the model's height (or its largest extent), object units, > 0
  float level1Height = 0.1f;   ///< share of the screen height (0..1) below which level 1 is drawn
  float level2Height = 0.05f;  ///< below which level 2 is drawn; 0 or less: no level 2
  float hysteresis = 0.15f;    ///< relative band around each height, 0..0.9

  // The level for `view` (0 with no camera), kept from the previous call unless the model left
  // the band of its current level. Asking twice with the same view gives the same answer.
  int Level(const CameraView& view) const;
  // The level last picked (0 before the first).
  int CurrentLevel() const { return rt_.level; }

  // The level for a model covering `screenHeight` of the screen, coming from `current`.
  // `heights` are the levels' heights from level 1 on, falling (a height of 0 or less ends the
  // list). A screen height that is not a number keeps the current level.
  static int Pick(int current, float screenHeight, std::span<const float> heights,
                  float hysteresis);

  // Every group draws this level (clamped to what its parts have), for pictures and
  // comparisons; -1 (the default) picks by size.
  static void ForceLevel(int level);
  static int ForcedLevel();

  void Reflect(Fields& f) override;

 private:
  // The level last picked: runtime state, not listed in Reflect(), so a copy starts at 0.
  struct Runtime {
    mutable int level = 0;
  };
  Runtime rt_;
};

}  // namespace ts
