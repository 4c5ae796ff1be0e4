#pragma once
// Weak handle to an engine object. Reads as empty once the object is destroyed, so game code can
// keep references across frames without dangling pointers. Eight bytes (slot and generation);
// copying is free. Cost: every get() (and ->, *, bool) resolves through the ObjectRegistry, a
// bounds check and a compare: keep the pointer in a local within one call.
#include <cstddef>
#include <cstdint>

#include "platform/core/Object.h"

namespace ts {

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* o) { Reset(o); }
  Object* GetObject() const { return ObjectRegistry::Resolve(slot_, generation_); }
  void Reset(const Object* o) {
    if (o) {
      slot_ = o->Id().slot;
      generation_ = o->Id().generation;
    } else {
      slot_ = generation_ = 0;
    }
  }
  // Never pointed at anything (or reset to nothing); a handle whose object is gone is not unset.
  bool Unset() const { return slot_ == 0; }
  bool SameTarget(const RefBase& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

 protected:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : RefBase(p) {}
  template <class U>
  Ref(const Ref<U>& o) : RefBase(static_cast<T*>(o.get())) {}

  T* get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  // Points the handle at an object known to be a T (used when references are remapped on copy).
  void ResetUnchecked(Object* o) { Reset(o); }
};

}  // namespace ts
