#pragma once
// Reflection of a component's fields and operations. A component lists them once in Reflect();
// visitors use the list to copy the component, remap references on copy, call operations by
// name, set values from data and dump state for debugging.
//
// The fields listed are the component's storage: what a copy (Instantiate, templates) takes.
// Everything else is runtime state, which a copy does not take and which the component builds
// again in its own lifecycle (Awake, OnEnable, Start, or lazily). A field of a type without a
// hook of its own (meshes, materials, clips, nested settings) is storage only: it is copied,
// and other visitors do not see it.
//
// A field is listed as the member itself, never a temporary: a copy writes the listed member's
// value into the same member of the copy. Fields that do not lie inside the object (those of
// the elements of a container, listed so that their references are remapped) are copied with
// their container, which must be listed too.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ts {

class Component;

class Fields {
 public:
  explicit Fields(Component* owner) : owner_(owner) {}
  virtual ~Fields() = default;

  template <class T>
  void operator()(const char* name, T& value) {
    static_assert(std::is_copy_assignable_v<T>, "a listed field must be copyable");
    if (copySize_) {
      CopyField(value);
      return;
    }
    if constexpr (std::is_base_of_v<RefBase, T>) {
      if (sees_ & kRefs) OnRef(name, value);
    } else if constexpr (IsRefVector<T>::value) {
      if (sees_ & kRefs)
        for (auto& r : value) OnRef(name, r);
    } else if (!(sees_ & kValues)) {
      return;
    } else if constexpr (std::is_enum_v<T>) {
      int v = static_cast<int>(value);
      int before = v;
      OnInt(name, v);
      if (v != before) value = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, int>) {
      OnInt(name, value);
    } else if constexpr (std::is_same_v<T, float>) {
      OnFloat(name, value);
    } else if constexpr (std::is_same_v<T, bool>) {
      OnBool(name, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      OnString(name, value);
    } else if constexpr (std::is_same_v<T, Vec2>) {
      OnVec2(name, value);
    } else if constexpr (std::is_same_v<T, Vec3>) {
      OnVec3(name, value);
    } else if constexpr (std::is_same_v<T, Color>) {
      OnColor(name, value);
    } else if constexpr (std::is_same_v<T, std::vector<int>>) {
      OnIntList(name, value);
    }
    // Any other type is storage only.
  }

  // Registers an operation that can be called by name (timers, animation events, buttons).
  template <class C>
  void method(const char* name, void (C::*fn)()) {
    if (!(sees_ & kMethods)) return;
    C* self = static_cast<C*>(owner_);
    OnMethod(name, [self, fn] { (self->*fn)(); });
  }

  Component* Owner() const { return owner_; }
  // After a copy: whether any listed reference was set (only then are references remapped).
  bool CopiedReferences() const { return copiedRefs_; }

 protected:
  // What a visitor is shown: its hooks for values (OnInt … OnIntList), for references (OnRef)
  // and for operations (OnMethod). A visitor that needs only some skips the others' calls.
  enum Sees : unsigned { kValues = 1, kRefs = 2, kMethods = 4 };
  Fields(Component* owner, unsigned sees) : owner_(owner), sees_(sees) {}
  // The copying visitor, walking the original `from` (of `size` bytes, as its most derived
  // class): every listed field is written into the same place of `to`, an object of the same
  // class, and reaches no hook.
  Fields(Component* owner, const void* from, void* to, size_t size)
      : owner_(owner),
        copyFrom_(reinterpret_cast<std::uintptr_t>(from)),
        copyTo_(reinterpret_cast<std::uintptr_t>(to)),
        copySize_(size),
        sees_(0) {}
  virtual void OnRef(const char*, RefBase&) {}
  virtual void OnInt(const char*, int&) {}
  virtual void OnFloat(const char*, float&) {}
  virtual void OnBool(const char*, bool&) {}
  virtual void OnString(const char*, std::string&) {}
  virtual void OnVec2(const char*, Vec2&) {}
  virtual void OnVec3(const char*, Vec3&) {}
  virtual void OnColor(const char*, Color&) {}
  virtual void OnIntList(const char*, std::vector<int>&) {}
  virtual void OnMethod(const char*, std::function<void()>) {}

 private:
  template <class T>
  void CopyField(const T& value) {
    // Only a handle that points somewhere needs remapping afterwards.
    if constexpr (std::is_base_of_v<RefBase, T>) {
      if (!value.Unset()) copiedRefs_ = true;
    } else if constexpr (IsRefVector<T>::value) {
      if (!value.empty()) copiedRefs_ = true;
    }
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(&value);
    // Outside the object: copied with the container it belongs to.
    if (at < copyFrom_ || at - copyFrom_ + sizeof(T) > copySize_) return;
    *std::launder(reinterpret_cast<T*>(copyTo_ + (at - copyFrom_))) = value;
  }
  template <class T>
  struct IsRefVector : std::false_type {};
  template <class T>
  struct IsRefVector<std::vector<Ref<T>>> : std::true_type {};

  Component* owner_;
  std::uintptr_t copyFrom_ = 0, copyTo_ = 0;
  size_t copySize_ = 0;
  unsigned sees_ = kValues | kRefs | kMethods;
  bool copiedRefs_ = false;
};

}  // namespace ts
