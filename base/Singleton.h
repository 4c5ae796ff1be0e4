#pragma once
// Helpers for the game's singleton accessors. A registered instance is "live" while it is
// attached to a scene object that has not been destroyed; a bare default instance (attached to
// no object) is never live, so the scene's own instance replaces it at its creation.
#include <new>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

namespace ts {

class Singleton {
 public:
  template <class T>
  static T* Live(const Ref<T>& instance) {
    T* t = instance.get();
    if (!t || t->IsDestroyed()) return nullptr;
    GameObject* g = t->gameObject();
    if (!g || g->IsDestroyed()) return nullptr;
    return t;
  }

  // The first instance registers itself; a later one never replaces a live one.
  template <class T>
  static void Register(Ref<T>& instance, T* candidate) {
    if (!Live(instance)) instance = candidate;
  }

  // The live instance, or a freshly default-constructed bare one. The bare instance is kept in
  // one place and renewed in place, so a pointer handed out earlier never dangles; it simply
  // sees default values again. It is never freed: it must outlive the object registry's use at
  // program exit.
  template <class T>
  static T* LiveOrBare(Ref<T>& instance, T*& bare) {
    if (T* t = Live(instance)) return t;
    if (bare) {
      bare->~T();
      new (bare) T();
    } else {
      bare = new T();
    }
    instance = bare;
    return bare;
  }

  // The live instance, or the first one among the loaded scene objects (registered), or none.
  template <class T>
  static T* LiveOrFound(Ref<T>& instance) {
    if (T* t = Live(instance)) return t;
    T* found = SceneManager::FindObjectOfType<T>();
    instance = found;
    return found;
  }
};

}  // namespace ts
