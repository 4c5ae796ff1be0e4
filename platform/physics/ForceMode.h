#pragma once
// How Rigidbody::AddForce and AddTorque read their argument.
namespace ts {

enum class ForceMode {
  Force,           // a force in newtons, applied over the next physics step only
  Acceleration,    // like Force, but mass is ignored
  Impulse,         // an instant change of momentum
  VelocityChange,  // an instant change of velocity, mass ignored
};

}  // namespace ts
