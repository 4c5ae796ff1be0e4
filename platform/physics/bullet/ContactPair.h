#pragma once
// Two colliders that overlap (a trigger pair) or touch (a solid pair), tracked from step to step
// to tell enter, stay and exit apart.
#include <cstdint>

#include "platform/core/Ref.h"

namespace ts {

class Collider;
struct ColliderEntry;

struct ContactPair {
  uint64_t key = 0;
  ColliderEntry* a = nullptr;
  ColliderEntry* b = nullptr;
  Ref<Collider> refA, refB;
  bool trigger = false;
  uint32_t serial = 0;     // tells a pair from a later one between the same colliders
  bool announced = false;  // its enter notice has gone out (else an end needs no exit notice)
};

}  // namespace ts
