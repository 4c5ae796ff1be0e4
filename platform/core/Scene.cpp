#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace ts {

Scene::Scene(std::string name, Kind kind, int buildIndex)
    : name_(std::move(name)),
      kind_(kind),
      buildIndex_(buildIndex),
      state_(State::Building) {
  if (kind_ == Kind::TemplateStore) templateStores_.push_back(this);
}

Scene::~Scene() {
  std::erase(templateStores_, this);
  state_ = State::Unloading;
  // OnDestroy hooks may create objects; keep going until the scene is empty.
  for (int round = 0; round < 8 && !objects_.empty(); ++round) {
    std::vector<GameObject*> roots = Roots();
    if (roots.empty()) break;
    for (GameObject* r : roots)
      if (!r->destroyed_) DestroyTree(r);
  }
  objects_.clear();
  components_.clear();
  toStart_.clear();
  for (auto& list : running_) list.clear();
  timers_.Clear();
  routines_.Clear();
  JoinNewSystems();
  for (auto it = systemOrder_.rbegin(); it != systemOrder_.rend(); ++it) {
    for (auto& [k, v] : systems_)
      if (v.get() == *it) {
        v.reset();
        break;
      }
  }
  systems_.clear();
  SceneManager::Forget(this);
}

// Walks the phase's list as it stood when the walk began; components removed meanwhile are
// skipped.
template <class Hook>
void Scene::WalkComponents(Phase phase, Hook hook) {
  ++iterating_;
  const std::vector<Running>& list = running_[phase];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i].c;
    if (c && !c->destroyed_ && c->IsActiveAndEnabled()) hook(*c);
  }
  --iterating_;
}

template <class Hook>
void Scene::WalkSystems(Hook hook) {
  ++systemsWalking_;
  for (size_t i = 0; i < systemOrder_.size(); ++i) hook(*systemOrder_[i]);
  --systemsWalking_;
  if (systemsWalking_ == 0) JoinNewSystems();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto g = std::make_unique<GameObject>(this, std::move(name));
  GameObject* raw = g.get();
  raw->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(g));
  if (parent) raw->transform_.SetParent(parent, false);
  return raw;
}

void Scene::Awaken() {
  if (kind_ == Kind::TemplateStore || state_ != State::Building) return;
  state_ = State::Running;
  ++iterating_;
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && !c->destroyed_ && c->owner_->ActiveInHierarchy()) WakeComponent(c);
  }
  --iterating_;
}

void Scene::Register(Component* c) {
  c->sceneIndex_ = components_.size();
  components_.push_back(c);
  if (state_ == State::Running && c->owner_->ActiveInHierarchy()) WakeComponent(c);
}

void Scene::RegisterSilently(Component* c) {
  c->sceneIndex_ = components_.size();
  components_.push_back(c);
}

void Scene::Unregister(Component* c) {
  if (c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c) {
    components_[c->sceneIndex_] = nullptr;
    ++holes_;
  }
  // toStart_ holds handles: a removed or moved component is dropped there at the next pass.
  if (c->started_) {
    for (std::vector<Running>& list : running_) {
      auto it = std::lower_bound(list.begin(), list.end(), c->sceneIndex_,
                                 [](const Running& r, size_t index) { return r.index < index; });
      for (; it != list.end() && it->index == c->sceneIndex_; ++it)
        if (it->c == c) it->c = nullptr;
    }
  }
}

void Scene::AddRunning(Component* c) {
  const unsigned hooks = c->FrameHooks();
  const unsigned bits[kPhaseCount] = {Component::kUpdateHook, Component::kLateUpdateHook,
                                      Component::kFixedUpdateHook};
  for (int p = 0; p < kPhaseCount; ++p) {
    if (!(hooks & bits[p])) continue;
    std::vector<Running>& list = running_[p];
    auto at = std::upper_bound(list.begin(), list.end(), c->sceneIndex_,
                               [](size_t index, const Running& r) { return index < r.index; });
    list.insert(at, Running{c->sceneIndex_, c});
  }
}

void Scene::WakeComponent(Component* c) {
  if (state_ != State::Running || c->destroyed_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (c->destroyed_) return;
  }
  if (c->enabled_ && !c->enableSent_ && c->owner_->ActiveInHierarchy()) {
    c->enableSent_ = true;
    // Queued for Start only once it can run: a disabled or inactive one is queued again when
    // it is switched on, so the queue never carries sleepers from frame to frame.
    if (!c->started_) toStart_.push_back(Ref<Component>(c));
    c->OnEnable();
  }
}

void Scene::SleepComponent(Component* c) {
  if (c->enableSent_) {
    c->enableSent_ = false;
    c->OnDisable();
  }
}

void Scene::WakeSubtree(GameObject* o) {
  if (state_ != State::Running || !o->active_) return;
  // Components may be added while waking: index, do not iterate the vector directly.
  for (size_t i = 0; i < o->components_.size(); ++i) WakeComponent(o->components_[i].get());
  std::vector<Transform*> children = o->transform_.Children();
  for (Transform* t : children) WakeSubtree(t->gameObject());
}

void Scene::SleepSubtree(GameObject* o) {
  if (!o->active_) return;
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    SleepComponent(c);
    timers_.CancelAll(c);
    routines_.StopAll(c);
  }
  std::vector<Transform*> children = o->transform_.Children();
  for (Transform* t : children) SleepSubtree(t->gameObject());
}

void Scene::StartPending() {
  if (toStart_.empty()) return;
  // Gone, moved to another scene since it woke (that scene starts it), started, or switched
  // off again (queued anew when switched on).
  std::erase_if(toStart_, [this](const Ref<Component>& r) {
    return !r || r->destroyed_ || r->started_ || r->owner_->GetScene() != this ||
           !r->IsActiveAndEnabled();
  });
  // In creation order, as a walk over every component would find them; components woken by
  // these Starts wait for the next pass.
  std::stable_sort(toStart_.begin(), toStart_.end(),
                   [](const Ref<Component>& a, const Ref<Component>& b) {
                     return a->sceneIndex_ < b->sceneIndex_;
                   });
  toStart_.erase(std::unique(toStart_.begin(), toStart_.end(),
                             [](const Ref<Component>& a, const Ref<Component>& b) {
                               return a.get() == b.get();
                             }),
                 toStart_.end());
  ++iterating_;
  const size_t n = toStart_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = toStart_[i].get();
    if (c && !c->started_ && !c->destroyed_ && c->IsActiveAndEnabled()) {
      c->started_ = true;
      toStart_[i] = nullptr;
      AddRunning(c);
      c->Start();
    }
  }
  --iterating_;
  std::erase_if(toStart_, [](const Ref<Component>& r) { return !r; });
}

void Scene::FixedStep(float dt) {
  if (state_ != State::Running) return;
  WalkSystems([dt](SceneSystem& s) { s.BeforeFixedUpdate(dt); });
  WalkComponents(kFixedPhase, [](Component& c) { c.FixedUpdate(); });
  WalkSystems([dt](SceneSystem& s) { s.FixedStep(dt); });
}

void Scene::UpdatePhase(float dt) {
  if (state_ != State::Running) return;
  StartPending();
  WalkComponents(kUpdatePhase, [](Component& c) { c.Update(); });
  timers_.Run();
  routines_.Run(false);
  WalkSystems([dt](SceneSystem& s) { s.Update(dt); });
}

void Scene::LatePhase(float dt) {
  if (state_ != State::Running) return;
  WalkComponents(kLatePhase, [](Component& c) { c.LateUpdate(); });
  WalkSystems([dt](SceneSystem& s) { s.LateUpdate(dt); });
}

void Scene::EndOfFramePhase() {
  if (state_ != State::Running) return;
  routines_.Run(true);
  if (!pendingDestroy_.empty()) {
    double now = Time::NowPrecise();
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroy_) (p.due <= now ? due : later).push_back(p);
    pendingDestroy_ = std::move(later);
    for (auto& p : due) {
      Object* o = p.target.GetObject();
      if (!o) continue;
      if (auto* g = dynamic_cast<GameObject*>(o))
        DestroyNow(g);
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyNow(c);
    }
  }
  Compact();
}

void Scene::ScheduleDestroy(Object* o, float delay) {
  // Delay 0: at the end of this frame. Otherwise after `delay` seconds of game time.
  pendingDestroy_.push_back({RefBase(o), delay > 0 ? Time::NowPrecise() + delay : -1.0});
}

void Scene::CollectSubtree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (Transform* t : o->transform_.Children()) CollectSubtree(t->gameObject(), out);
}

void Scene::DestroyTree(GameObject* root) {
  std::vector<GameObject*> all;
  CollectSubtree(root, all);
  for (GameObject* g : all) {
    g->destroyed_ = true;
    g->activeInHierarchy_ = false;
  }
  for (GameObject* g : all) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (!c->destroyed_) Retire(c);
    }
  }
  if (Transform* p = root->transform_.parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &root->transform_), sib.end());
    root->transform_.parent_ = nullptr;
  }
  // Children first, so no object outlives its parent.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    GameObject* g = *it;
    g->transform_.children_.clear();
    g->transform_.parent_ = nullptr;
    size_t idx = g->sceneIndex_;
    if (idx < objects_.size() && objects_[idx].get() == g) {
      std::unique_ptr<GameObject> doomed = std::move(objects_[idx]);
      if (idx != objects_.size() - 1) {
        objects_[idx] = std::move(objects_.back());
        objects_[idx]->sceneIndex_ = idx;
      }
      objects_.pop_back();
    }
  }
}

void Scene::DestroyNow(GameObject* o) {
  if (!o || o->destroyed_) return;
  DestroyTree(o);
}

// Ends a component's life in the scene: OnDisable and OnDestroy as due, then no more timers,
// routines or frame calls. The object keeps holding it until the caller lets it go.
void Scene::Retire(Component* c) {
  SleepComponent(c);
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  timers_.CancelAll(c);
  routines_.StopAll(c);
  Unregister(c);
}

void Scene::DestroyNow(Component* c) {
  if (!c || c->destroyed_) return;
  Retire(c);
  auto& list = c->owner_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      // The scene's component list no longer points at it, so a running phase skips it.
      list.erase(it);
      break;
    }
}

void Scene::MoveRoot(GameObject* root, Scene& to) {
  if (&to == this || !root) return;
  ++rootMoves_;
  if (root->transform_.parent_) root->transform_.SetParent(nullptr, true);
  std::vector<GameObject*> all;
  CollectSubtree(root, all);
  std::unordered_set<const Component*> owners;
  for (GameObject* g : all) {
    size_t idx = g->sceneIndex_;
    std::unique_ptr<GameObject> moved = std::move(objects_[idx]);
    if (idx != objects_.size() - 1) {
      objects_[idx] = std::move(objects_.back());
      objects_[idx]->sceneIndex_ = idx;
    }
    objects_.pop_back();
    g->scene_ = &to;
    g->sceneIndex_ = to.objects_.size();
    to.objects_.push_back(std::move(moved));
    for (auto& c : g->components_) {
      Unregister(c.get());
      owners.insert(c.get());
      c->sceneIndex_ = to.components_.size();
      to.components_.push_back(c.get());
      if (c->started_)
        to.AddRunning(c.get());
      else if (c->awoken_)
        to.toStart_.push_back(Ref<Component>(c.get()));
    }
  }
  timers_.MoveTo(to.timers_, owners);
  routines_.MoveTo(to.routines_, owners);
  // Moved while this scene was still waking its objects (from an Awake): the rest of the
  // subtree wakes in its new scene.
  if (to.state_ == State::Running && state_ == State::Running) to.WakeSubtree(root);
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> out;
  for (auto& g : objects_)
    if (g && !g->transform_.parent_) out.push_back(g.get());
  return out;
}

std::vector<GameObject*> Scene::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& g : objects_)
    if (g && !g->destroyed_ && g->tag_ == tag && g->ActiveInHierarchy()) out.push_back(g.get());
  return out;
}

GameObject* Scene::FindByName(std::string_view name) const {
  for (auto& g : objects_)
    if (g && !g->destroyed_ && g->name_ == name && g->ActiveInHierarchy()) return g.get();
  return nullptr;
}

size_t Scene::ComponentCount() const {
  size_t n = 0;
  for (Component* c : components_) n += c != nullptr;
  return n;
}

void Scene::AddSystem(std::type_index t, std::unique_ptr<SceneSystem> s) {
  SceneSystem* raw = s.get();
  systems_[t] = std::move(s);
  // A system made inside another system's hook joins the order when that walk is over:
  // re-sorting under the walk would run a system twice or skip one.
  newSystems_.push_back(raw);
  if (systemsWalking_ == 0) JoinNewSystems();
}

void Scene::JoinNewSystems() {
  if (newSystems_.empty()) return;
  systemOrder_.insert(systemOrder_.end(), newSystems_.begin(), newSystems_.end());
  newSystems_.clear();
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](SceneSystem* a, SceneSystem* b) { return a->Order() < b->Order(); });
}

void Scene::Compact() {
  // The walks skip removed entries: closing the gaps waits until they are an eighth of the
  // list, so a level that removes a few effects every frame does not rewrite it every frame.
  if (holes_ == 0 || holes_ * 8 < components_.size() || iterating_ > 0) return;
  holes_ = 0;
  size_t w = 0;
  for (size_t r = 0; r < components_.size(); ++r) {
    Component* c = components_[r];
    if (!c) continue;
    c->sceneIndex_ = w;
    components_[w++] = c;
  }
  components_.resize(w);
  // The new indices keep the order: renumber the running list the same way.
  for (std::vector<Running>& list : running_) {
    std::erase_if(list, [](const Running& r) { return r.c == nullptr; });
    for (Running& r : list) r.index = r.c->sceneIndex_;
  }
}

}  // namespace ts
