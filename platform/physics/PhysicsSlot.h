#pragma once
// A component's place in its scene's physics world. A copy starts outside any world, so a
// template or a live object copied by Instantiate never shares the original's simulation state.
namespace ts {

class PhysicsWorld;

template <class Entry>
struct PhysicsSlot {
  PhysicsSlot() = default;
  PhysicsSlot(const PhysicsSlot&) {}
  PhysicsSlot& operator=(const PhysicsSlot&) { return *this; }

  PhysicsWorld* world = nullptr;
  Entry* entry = nullptr;
};

}  // namespace ts
