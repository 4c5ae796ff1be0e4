#pragma once
// Slot table behind weak handles: every engine object (game objects and components) owns one
// slot; a handle stores (slot, generation) and resolves to nothing once the object is gone.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ts {

class Object;

class ObjectRegistry {
 public:
  struct Id {
    uint32_t slot = 0;
    uint32_t generation = 0;
  };
  static Id Register(Object* object);
  static void Unregister(Id id);
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot >= entries_.size()) return nullptr;
    const Entry& e = entries_[slot];
    return e.generation == generation ? e.object : nullptr;
  }
  static size_t LiveCount() { return live_; }

 private:
  struct Entry {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Entry> entries_;  // slot 0 is never used: a default handle is empty
  static std::vector<uint32_t> free_;
  static size_t live_;
};

}  // namespace ts
