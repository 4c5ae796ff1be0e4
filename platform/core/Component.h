#pragma once
// Base of all behaviour attached to game objects. The scene calls the virtual hooks at fixed
// moments of the frame; components of inactive objects get no calls. A component lists its
// fields and named operations in Reflect() (see Fields.h).
//
// Copies (Instantiate, templates): Clone() default-constructs the class and copies onto it the
// fields Reflect() lists, and nothing else; a component's runtime state (its place in a
// system, playback, caches, what it built) is never copied but built again by its own
// lifecycle. Components cannot be copied in any other way.
//
// Cost: a class pays per frame only for the Update, LateUpdate and FixedUpdate it overrides
// (the scene lists the components of each). Operations by name (CallMethod, clip events) walk
// Reflect() to find the name at every call, Invoke once when it sets its timer: fine on events,
// not in a per-frame loop. GetComponent asks the object (see GameObject).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace ts {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override;

  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual const char* TypeName() const = 0;
  // Which of the per-frame hooks the class overrides: the scene calls only those, so a crowd
  // of components without them (renderers, colliders, agents) costs the frame phases nothing.
  // Written by TS_COMPONENT.
  enum FrameHook : unsigned { kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4 };
  virtual unsigned FrameHooks() const { return kUpdateHook | kLateUpdateHook | kFixedUpdateHook; }
  virtual void Reflect(Fields&) {}

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  Scene* GetScene() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }
  bool IsDestroyed() const { return destroyed_; }
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;

  // Timers by operation name, in game time. The operation must be listed in Reflect().
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float period);
  void CancelInvoke(const std::string& method);
  void CancelInvoke();
  bool IsInvoking(const std::string& method) const;

  // Timed routines by name. The routine runs at once up to its first wait.
  void StartRoutine(const std::string& name, Routine routine);
  void StopRoutine(const std::string& name);
  void StopAllRoutines();
  bool IsRoutineRunning(const std::string& name) const;

  // Calls an operation listed in Reflect(); false when there is none of that name.
  bool CallMethod(std::string_view name);
  std::function<void()> FindMethod(std::string_view name);

 protected:
  // Clone(): takes `original`'s enabled flag and the fields its Reflect() lists. `from` and
  // `to` are the original and this object as their class, of `size` bytes.
  void CopyStorageFrom(const Component& original, const void* from, void* to, size_t size);

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableSent_ = false;  // OnEnable delivered, OnDisable not yet
  bool destroyed_ = false;
  bool copiedRefs_ = false;  // a copy with references set, to be remapped
  size_t sceneIndex_ = 0;
};

// Declares Clone() and TypeName() for a component class.
#define TS_COMPONENT(Class)                                                               \
 public:                                                                                  \
  std::unique_ptr<::ts::Component> Clone() const override {                               \
    auto copy = std::make_unique<Class>();                                                \
    copy->CopyStorageFrom(*this, this, copy.get(), sizeof(Class));                        \
    return copy;                                                                          \
  }                                                                                       \
  const char* TypeName() const override {                                                 \
    return #Class;                                                                        \
  }                                                                                       \
  unsigned FrameHooks() const override {                                                  \
    /* A hook not overridden anywhere below Component still names Component's. */         \
    using Hook = void (::ts::Component::*)();                                             \
    return (std::is_same_v<decltype(&Class::Update), Hook> ? 0u : kUpdateHook) |          \
           (std::is_same_v<decltype(&Class::LateUpdate), Hook> ? 0u : kLateUpdateHook) |  \
           (std::is_same_v<decltype(&Class::FixedUpdate), Hook> ? 0u : kFixedUpdateHook); \
  }                                                                                       \
                                                                                          \
 private:

}  // namespace ts

#include "platform/core/GameObject.h"

namespace ts {
template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
}  // namespace ts
