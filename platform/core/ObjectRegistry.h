#pragma once
// Slot table behind weak handles: every engine object (game objects and components) owns one
// slot; a handle stores (slot, generation) and resolves to nothing once the object is gone.
// Engine-only (game code reaches it through Ref). Limits: 2^32 − 1 slots; a freed slot is
// reused with its generation bumped, so an old handle never resolves to the new object until the
// 32-bit generation wraps. Cost: Resolve is a bounds check and one compare; Register and
// Unregister are amortised constant. Main thread only.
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
    const std::vector<Entry>& entries = Entries();
    if (slot == 0 || slot >= entries.size()) return nullptr;
    const Entry& e = entries[slot];
    return e.generation == generation ? e.object : nullptr;
  }
  static size_t LiveCount() { return State().live; }

 private:
  struct Entry {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  struct Tables {
    std::vector<Entry> entries = std::vector<Entry>(1);  // slot 0 unused: a default handle is empty
    std::vector<uint32_t> free;
    size_t live = 0;
  };
  // Never destroyed: objects held by other statics may unregister during program exit.
  static Tables& State() {
    static Tables* t = new Tables();
    return *t;
  }
  static std::vector<Entry>& Entries() { return State().entries; }
};

}  // namespace ts
