/*
 * Names the colours that model code passes to mesh primitives, grouped by the kind of model. The
 * class holds no state and serves only as a scope; each constant gives three channels between 0
 * and 1. The groups are a guide and not a boundary, since one model may borrow from another's
 * group.
 */
#pragma once
// The colours of the procedural models, painted as vertex colours so whole characters share
// one material.
#include "platform/core/Math.h"

namespace ts {

class Palette {
 public:
  // Soldier
  static constexpr Color kSkin{0.86f, 0.66f, 0.5f};
  // kSkin lowered by 0.14, 0.14 and 0.12, so ears, nose and thumb stand out from the skin around
  // them.
  static constexpr Color kSkinShade{0.72f, 0.52f, 0.38f};
  static constexpr Color kHair{0.22f, 0.15f, 0.09f};
  static constexpr Color kJungle{0.25f, 0.35f, 0.17f};
  static constexpr Color kJungleDark{0.18f, 0.26f, 0.12f};
  static constexpr Color kJungleLight{0.4f, 0.47f, 0.24f};
  static constexpr Color kKhaki{0.64f, 0.58f, 0.38f};
  static constexpr Color kKhakiDark{0.5f, 0.45f, 0.28f};
  static constexpr Color kOlive{0.34f, 0.39f, 0.2f};
  static constexpr Color kLeather{0.36f, 0.24f, 0.14f};
  static constexpr Color kSole{0.1f, 0.09f, 0.08f};
  static constexpr Color kBuckle{0.7f, 0.65f, 0.4f};
  static constexpr Color kEye{0.08f, 0.08f, 0.1f};
  static constexpr Color kWhite{0.92f, 0.92f, 0.9f};
  // Weapons
  static constexpr Color kGunMetal{0.2f, 0.21f, 0.23f};
  // Also paints the soldier's antenna and grenade pouch.
  static constexpr Color kGunBlack{0.1f, 0.1f, 0.11f};
  static constexpr Color kSteel{0.55f, 0.57f, 0.6f};
  static constexpr Color kWood{0.45f, 0.28f, 0.14f};
  static constexpr Color kLens{0.2f, 0.45f, 0.6f};
  // Zombies
  static constexpr Color kBlood{0.45f, 0.04f, 0.04f};
  static constexpr Color kBloodDark{0.28f, 0.02f, 0.03f};
  static constexpr Color kRot{0.3f, 0.33f, 0.16f};
  static constexpr Color kGlowEye{0.95f, 0.85f, 0.3f};
  // Also paints the soldier's mouth, so a change here is not confined to the zombies.
  static constexpr Color kMouth{0.15f, 0.03f, 0.04f};
  static constexpr Color kTooth{0.85f, 0.82f, 0.65f};
  // Tomb
  static constexpr Color kStone{0.55f, 0.56f, 0.55f};
  static constexpr Color kStoneDark{0.38f, 0.39f, 0.4f};
  static constexpr Color kMoss{0.28f, 0.4f, 0.2f};
  static constexpr Color kDirt{0.33f, 0.25f, 0.17f};
  static constexpr Color kDirtDark{0.24f, 0.18f, 0.12f};
};

}  // namespace ts
