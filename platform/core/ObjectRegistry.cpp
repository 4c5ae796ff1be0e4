/*
 * Hands out table slots, most recently freed first, and takes them back so that stale handles stop
 * resolving.
 */
#include "platform/core/ObjectRegistry.h"

namespace ts {

ObjectRegistry::Id ObjectRegistry::Register(Object* object) {
  Tables& t = State();
  uint32_t slot;
  if (!t.free.empty()) {
    slot = t.free.back();
    t.free.pop_back();
  } else {
    slot = static_cast<uint32_t>(t.entries.size());
    t.entries.push_back({});
  }
  t.entries[slot].object = object;
  ++t.live;
  return {slot, t.entries[slot].generation};
}

void ObjectRegistry::Unregister(Id id) {
  Tables& t = State();
  if (id.slot == 0 || id.slot >= t.entries.size()) return;
  Entry& e = t.entries[id.slot];
  // A second Unregister with the same id stops here, so one slot cannot enter the free list twice.
  if (e.generation != id.generation) return;
  e.object = nullptr;
  ++e.generation;
  if (e.generation == 0) e.generation = 1;
  t.free.push_back(id.slot);
  --t.live;
}

}  // namespace ts
