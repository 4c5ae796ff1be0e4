#pragma once
// A scene owns its game objects, their timers and routines, and its systems (physics,
// navigation, animation, ...). A scene is either a running scene, a scene being built (objects
// exist, hooks wait until Awaken), or a template store (objects are inert templates).
//
// Cost: System<T>() and FindSystem<T>() are one hash lookup. FindWithTag, FindByName and
// FindObject(s)OfType walk every object or component of the scene (with a dynamic_cast each),
// so call them at set-up or on events, not every frame. Per frame a scene calls only the
// components whose class has that frame's hook. The frame phases and the registration of
// components are the engine's (see the private section).
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/TimerQueue.h"

namespace ts {

class Engine;
class SceneManager;
namespace detail {
class EngineAccess;
}

class Scene {
 public:
  enum class Kind { Normal, TemplateStore };
  enum class State { Building, Running, Unloading };

  explicit Scene(std::string name, Kind kind = Kind::Normal, int buildIndex = -1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  Kind GetKind() const { return kind_; }
  State GetState() const { return state_; }
  bool IsRunning() const { return state_ == State::Running; }

  // A new empty object at the origin (under `parent` if given).
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Building → Running: Awake and OnEnable for every active component, in creation order.
  void Awaken();

  // Systems.
  template <class T>
  T& System() {
    auto it = systems_.find(std::type_index(typeid(T)));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    auto sys = std::make_unique<T>(*this);
    T& ref = *sys;
    AddSystem(std::type_index(typeid(T)), std::move(sys));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  TimerQueue& Timers() { return timers_; }
  RoutineRunner& Routines() { return routines_; }

  // Queries over this scene's objects (active ones unless includeInactive).
  std::vector<GameObject*> Roots() const;
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  std::vector<GameObject*> FindWithTag(std::string_view tag) const;
  GameObject* FindByName(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (c && !c->destroyed_)
        if (T* t = dynamic_cast<T*>(c);
            t && (includeInactive || c->gameObject()->ActiveInHierarchy()))
          return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && !c->destroyed_)
        if (T* t = dynamic_cast<T*>(c);
            t && (includeInactive || c->gameObject()->ActiveInHierarchy()))
          out.push_back(t);
    return out;
  }
  // Calls a hook on every active component (application pause/focus/quit).
  template <class F>
  void ForEachActiveComponent(F&& f) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (c && !c->destroyed_ && c->awoken_ && c->IsActiveAndEnabled()) f(*c);
    }
  }
  size_t ComponentCount() const;

  // Counts root objects moved from one scene to another (MoveRoot), so per-scene lists can tell
  // cheaply whether anything may have left them.
  static unsigned RootMoves() { return rootMoves_; }
  // Every template store alive, oldest first.
  static const std::vector<const Scene*>& TemplateStores() { return templateStores_; }

 private:
  // Engine only: the frame phases, and the registration and waking of components that
  // GameObject and Component do for game code.
  friend class Engine;
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  friend class detail::EngineAccess;

  // Frame phases, run by the engine in this order.
  void StartPending();
  void FixedStep(float dt);
  void UpdatePhase(float dt);
  void LatePhase(float dt);
  void EndOfFramePhase();

  void Register(Component* c);
  void RegisterSilently(Component* c);  // registered, woken later by the caller
  void Unregister(Component* c);
  void ScheduleDestroy(Object* o, float delay);
  void DestroyNow(GameObject* o);
  void DestroyNow(Component* c);
  // Moves a root object and its subtree (timers and routines too) into `to`.
  void MoveRoot(GameObject* root, Scene& to);
  void WakeSubtree(GameObject* o);   // Awake/OnEnable where now active
  void SleepSubtree(GameObject* o);  // OnDisable where no longer active
  void WakeComponent(Component* c);
  void SleepComponent(Component* c);

  void AddSystem(std::type_index t, std::unique_ptr<SceneSystem> s);
  void JoinNewSystems();
  // Calls `hook` on every system in order; systems made meanwhile join after the walk.
  template <class Hook>
  void WalkSystems(Hook hook);
  void Compact();
  // Adds a component that has just started to the running list, in creation order.
  void AddRunning(Component* c);
  void DestroyTree(GameObject* o);
  void Retire(Component* c);
  void CollectSubtree(GameObject* o, std::vector<GameObject*>& out);

  std::string name_;
  Kind kind_;
  int buildIndex_;
  State state_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; nullptr where removed
  // The frame phases walk only these, not every component (most are on inactive objects, such
  // as the model variants a zombie does not wear, or have no per-frame hook): components
  // awoken and waiting for their Start, and, for each of Update, LateUpdate and FixedUpdate,
  // the started components whose class has that hook, by creation index (a null component
  // where removed).
  std::vector<Ref<Component>> toStart_;  // woken, not started yet
  struct Running {
    size_t index;  // the component's sceneIndex_
    Component* c;
  };
  enum Phase { kUpdatePhase, kLatePhase, kFixedPhase, kPhaseCount };
  std::vector<Running> running_[kPhaseCount];
  // Calls `hook` on every running component of the phase that can run, in creation order.
  template <class Hook>
  void WalkComponents(Phase phase, Hook hook);
  size_t holes_ = 0;  // removed entries of components_ not yet closed up
  std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
  std::vector<SceneSystem*> systemOrder_;
  std::vector<SceneSystem*> newSystems_;  // made during a walk, not in the order yet
  int systemsWalking_ = 0;
  TimerQueue timers_;
  RoutineRunner routines_;
  struct PendingDestroy {
    RefBase target;
    double due;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  static inline unsigned rootMoves_ = 0;
  static inline std::vector<const Scene*> templateStores_;
  int iterating_ = 0;
};

}  // namespace ts
