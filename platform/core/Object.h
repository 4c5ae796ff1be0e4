#pragma once
// Base of every engine object that can be referred to by a weak handle (Ref<T>). Each object
// holds one slot of the ObjectRegistry for its lifetime; a copy gets a slot of its own.
// Cost: construction and destruction take or free a slot (amortised constant).
#include <cstdint>

#include "platform/core/ObjectRegistry.h"

namespace ts {

class Object {
 public:
  Object() : id_(ObjectRegistry::Register(this)) {}
  // A copy is a new object with its own identity.
  Object(const Object&) : id_(ObjectRegistry::Register(this)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { ObjectRegistry::Unregister(id_); }

  ObjectRegistry::Id Id() const { return id_; }

 private:
  ObjectRegistry::Id id_;
};

}  // namespace ts
