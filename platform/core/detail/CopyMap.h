#pragma once
// Where each object of a tree being copied went (original → copy): filled while the tree is
// copied, read when the copies' references are remapped. One table sized for the tree up front
// (at most half full, open addressing with linear probing), so filling it is one allocation and
// a lookup a probe or two; it grows should more objects come than were announced. A copy of a
// zombie fills it with about 380 entries; a node per entry (std::unordered_map), hashed and
// rehashed as it grew, cost more than copying the fields.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ts {

class Object;

namespace detail {

class CopyMap {
 public:
  CopyMap() = default;  // empty, allocates at the first Insert
  // `expected`: about how many objects the copy will insert.
  explicit CopyMap(size_t expected) { Allocate(expected); }

  // Records (or replaces) where `original` went. `original` is never null.
  void Insert(const Object* original, Object* copy) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Slot& s = slots_[Probe(original)];
    if (!s.original) ++count_;
    s.original = original;
    s.copy = copy;
  }
  // The copy of `original`, or nullptr when it is not part of the copied tree.
  Object* Find(const Object* original) const {
    if (!original || slots_.empty()) return nullptr;
    return slots_[Probe(original)].copy;
  }
  size_t Size() const { return count_; }

 private:
  struct Slot {
    const Object* original = nullptr;
    Object* copy = nullptr;
  };

  void Allocate(size_t expected) {
    const size_t capacity = std::bit_ceil(expected * 2 < 16 ? size_t{16} : expected * 2);
    slots_.assign(capacity, Slot{});
    shift_ = 64 - std::countr_zero(capacity);
    count_ = 0;
  }
  // The slot holding `original`, or the empty one where it would go. The table always has an
  // empty slot, so the walk ends.
  size_t Probe(const Object* original) const {
    const size_t mask = slots_.size() - 1;
    size_t i = static_cast<size_t>(
        (static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(original)) * 0x9E3779B97F4A7C15ull) >>
        shift_);
    while (slots_[i].original && slots_[i].original != original) i = (i + 1) & mask;
    return i;
  }
  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    Allocate(old.size());
    for (const Slot& s : old)
      if (s.original) Insert(s.original, s.copy);
  }

  std::vector<Slot> slots_;
  int shift_ = 0;
  size_t count_ = 0;
};

}  // namespace detail
}  // namespace ts
