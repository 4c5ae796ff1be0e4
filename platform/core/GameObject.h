#pragma once
// A scene object: name, tag, layer, active flag, a Transform with ordered children, and
// components. Objects are owned by their Scene; game code creates them from templates
// (Instantiate) and destroys them now, at the end of the frame or after a delay.
//
// Limits: a layer is 0–31 (see Layers); a name or tag is any string. Cost: GetComponent walks
// the object's components with a dynamic_cast each (a handful per object: keep the result in a
// Ref when it is needed every frame); Instantiate copies the whole subtree and remaps the
// references inside it; Destroy with no delay is a mark, the object goes at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace ts {

class Component;
class Scene;
namespace detail {
class EngineAccess;
}

class GameObject : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  void SetLayerRecursively(int layer);

  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  // Activating wakes and enables the subtree's components; deactivating disables them and
  // stops their timers and routines.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* GetScene() const { return scene_; }
  bool IsTemplate() const;
  bool IsDestroyed() const { return destroyed_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> c);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && Alive(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && Alive(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.Children())
      if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->transform_.Parent() ? g->transform_.Parent()->gameObject() : nullptr)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  GameObject* GetChild(int index) const;
  GameObject* FindChild(std::string_view name) const;

  // --- object operations ---
  // Deep copy of `original` (a template or a live object) at a world pose, optionally under a
  // parent. References inside the copy that pointed into the original are remapped.
  static GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation,
                                 Transform* parent = nullptr);
  // Copy keeping the original's local pose, under `parent` (or at the root).
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  // Copy of the object holding `original`; returns the matching component of the copy.
  template <class T>
  static T* Instantiate(const T* original, Vec3 position, Quat rotation, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, &position, &rotation, parent));
  }
  template <class T>
  static T* Instantiate(const T* original, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, nullptr, nullptr, parent));
  }
  // Destroyed at the end of this frame (delay 0) or after `delay` seconds of game time.
  static void Destroy(GameObject* object, float delay = 0);
  static void Destroy(Component* component, float delay = 0);
  static void DestroyImmediate(GameObject* object);
  static void DestroyImmediate(Component* component);
  // Keeps the object (a root) alive across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

 private:
  // Engine only: the transform reports new parents, the copier attaches copied components.
  friend class Scene;
  friend class Component;
  friend class Transform;
  friend class detail::EngineAccess;
  void OnParentChanged();
  void RefreshActiveInHierarchy();
  // Attaches a component without waking it (copying templates). True when the copy lists
  // references, which then need remapping.
  bool AdoptComponentForCopy(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && Alive(c.get())) out.push_back(t);
    for (Transform* c : transform_.Children())
      c->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  static bool Alive(const Component* c);
  static Component* InstantiateComponent(const Component* original, const Vec3* position,
                                         const Quat* rotation, Transform* parent);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool destroyed_ = false;
  bool activeInHierarchy_ = true;  // active_ of this object and all above it, not destroyed
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  size_t sceneIndex_ = 0;
};

}  // namespace ts

#include "platform/core/Component.h"
