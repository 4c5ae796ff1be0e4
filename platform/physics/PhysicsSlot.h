#pragma once
// A component's place in its scene's physics world. Runtime state: a copy of the component
// (Instantiate, templates) does not take it and starts outside any world.
namespace ts {

class PhysicsWorld;

template <class Entry>
struct PhysicsSlot {
  PhysicsWorld* world = nullptr;
  Entry* entry = nullptr;
};

}  // namespace ts
