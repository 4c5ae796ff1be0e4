#pragma once
// Reflection of a component's fields and operations. A component lists them once in Reflect();
// visitors use the list to remap references on copy, call operations by name, set values from
// data and dump state for debugging.
#include <functional>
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
    if constexpr (std::is_base_of_v<RefBase, T>) {
      OnRef(name, value);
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
    } else if constexpr (std::is_same_v<T, Vec3>) {
      OnVec3(name, value);
    } else if constexpr (std::is_same_v<T, Color>) {
      OnColor(name, value);
    } else if constexpr (std::is_same_v<T, std::vector<int>>) {
      OnIntList(name, value);
    } else if constexpr (IsRefVector<T>::value) {
      for (auto& r : value) OnRef(name, r);
    } else {
      static_assert(sizeof(T) == 0, "field type not supported by Fields");
    }
  }

  // Registers an operation that can be called by name (timers, animation events, buttons).
  template <class C>
  void method(const char* name, void (C::*fn)()) {
    C* self = static_cast<C*>(owner_);
    OnMethod(name, [self, fn] { (self->*fn)(); });
  }

  Component* Owner() const { return owner_; }

 protected:
  virtual void OnRef(const char*, RefBase&) {}
  virtual void OnInt(const char*, int&) {}
  virtual void OnFloat(const char*, float&) {}
  virtual void OnBool(const char*, bool&) {}
  virtual void OnString(const char*, std::string&) {}
  virtual void OnVec3(const char*, Vec3&) {}
  virtual void OnColor(const char*, Color&) {}
  virtual void OnIntList(const char*, std::vector<int>&) {}
  virtual void OnMethod(const char*, std::function<void()>) {}

 private:
  template <class T>
  struct IsRefVector : std::false_type {};
  template <class T>
  struct IsRefVector<std::vector<Ref<T>>> : std::true_type {};

  Component* owner_;
};

}  // namespace ts
