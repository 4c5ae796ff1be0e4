#include "platform/core/ObjectRegistry.h"

namespace ts {

std::vector<ObjectRegistry::Entry> ObjectRegistry::entries_(1);
std::vector<uint32_t> ObjectRegistry::free_;
size_t ObjectRegistry::live_ = 0;

ObjectRegistry::Id ObjectRegistry::Register(Object* object) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.push_back({});
  }
  entries_[slot].object = object;
  ++live_;
  return {slot, entries_[slot].generation};
}

void ObjectRegistry::Unregister(Id id) {
  if (id.slot == 0 || id.slot >= entries_.size()) return;
  Entry& e = entries_[id.slot];
  if (e.generation != id.generation) return;
  e.object = nullptr;
  ++e.generation;
  if (e.generation == 0) e.generation = 1;
  free_.push_back(id.slot);
  --live_;
}

}  // namespace ts
