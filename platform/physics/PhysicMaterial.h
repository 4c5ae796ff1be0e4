#pragma once
// Surface settings of a collider: how much it grips and how much it bounces. When two colliders
// touch, each value is combined from both sides; the stronger rule wins, in the order Maximum,
// Multiply, Minimum, Average.
namespace ts {

struct PhysicMaterial {
  enum class Combine { Average, Minimum, Multiply, Maximum };
  float friction = 0.6f;    ///< Coulomb coefficient, ≥ 0; 0 = ice
  float bounciness = 0.0f;  ///< restitution, 0–1: 0 = no bounce, 1 = keeps all its speed
  Combine frictionCombine = Combine::Average;
  Combine bounceCombine = Combine::Average;

  bool operator==(const PhysicMaterial&) const = default;

  static float CombineValues(float a, Combine ca, float b, Combine cb) {
    Combine c = ca > cb ? ca : cb;
    switch (c) {
      case Combine::Maximum:
        return a > b ? a : b;
      case Combine::Multiply:
        return a * b;
      case Combine::Minimum:
        return a < b ? a : b;
      case Combine::Average:
        break;
    }
    return (a + b) * 0.5f;
  }
};

}  // namespace ts
