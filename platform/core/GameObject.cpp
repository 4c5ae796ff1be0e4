/*
 * Keeps an object's active state, attaches its components, copies subtrees and hands destruction
 * to the scene. A copy runs in passes: CountTree sizes the map, CopyTree builds objects and clones
 * components while recording pairs of original and copy, and RemapFields redirects the references.
 * The pose is set next, and the tree is woken last, so components wake with their references and
 * position in place. Active state is cached per object, and a change travels down from the object
 * whose flag or parent changed.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/detail/CopyMap.h"
#include "platform/core/detail/EngineAccess.h"

namespace ts {

namespace {

// Points references that lead into the original tree at the matching copies.
class RemapFields : public Fields {
 public:
  RemapFields(Component* owner, const detail::CopyMap& map) : Fields(owner, kRefs), map_(map) {}

 protected:
  void OnRef(const char*, RefBase& r) override {
    // A target outside the copied tree has no entry in the map, so such a reference keeps pointing
    // where it did.
    if (Object* copy = map_.Find(r.GetObject())) r.Reset(copy);
  }

 private:
  const detail::CopyMap& map_;
};

// Objects and components in the tree under `g`, to size the copy's map.
size_t CountTree(const GameObject* g) {
  // Destroyed components are counted although CopyTree skips them, so this is an upper bound. A
  // root with 2 components and one child with 1 gives 3 + 2 = 5.
  size_t n = 1 + g->Components().size();
  for (const Transform* child : g->transform().Children()) n += CountTree(child->gameObject());
  return n;
}

// The recursion shares one map and one toRemap list because a reference may lead from one branch
// to another. Remapping therefore has to wait until the outermost call returns and the map is
// complete.
GameObject* CopyTree(const GameObject* src, Scene& dst, Transform* parent,
                     detail::CopyMap& map, std::vector<Component*>& toRemap) {
  GameObject* g = dst.CreateObject(src->Name(), parent);
  // Set before any component is attached: an inactive original gives an inactive copy.
  if (!src->ActiveSelf()) g->SetActive(false);
  g->SetTag(src->Tag());
  g->SetLayer(src->Layer());
  g->transform().SetLocalPosition(src->transform().LocalPosition());
  g->transform().SetLocalRotation(src->transform().LocalRotation());
  g->transform().SetLocalScale(src->transform().LocalScale());
  map.Insert(src, g);
  for (auto& c : src->Components()) {
    if (c->IsDestroyed()) continue;
    std::unique_ptr<Component> copy = c->Clone();
    map.Insert(c.get(), copy.get());
    // Taken before the move below, after which the new object owns the component; toRemap holds
    // plain pointers only.
    Component* raw = copy.get();
    if (detail::EngineAccess::AdoptComponentForCopy(*g, std::move(copy))) toRemap.push_back(raw);
  }
  for (Transform* child : src->transform().Children())
    CopyTree(child->gameObject(), dst, &g->transform(), map, toRemap);
  return g;
}

}  // namespace

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// Defined here because Component is still only declared where the header's class body uses this.
bool GameObject::Alive(const Component* c) { return !c->IsDestroyed(); }

bool GameObject::ActiveInHierarchy() const {
  return activeInHierarchy_;
}

// Every frame phase asks each component's object whether it is active in the hierarchy, so the
// answer is kept and refreshed for the subtree whenever an active flag or a parent changes.
void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.Parent();
  // Reads the parent's cached flag instead of climbing to the root, so a parent has to be
  // refreshed before its children. The recursion below keeps that order.
  const bool active =
      active_ && !destroyed_ && (!parent || parent->gameObject()->activeInHierarchy_);
  if (active == activeInHierarchy_) return;  // the subtree below agrees already
  activeInHierarchy_ = active;
  for (Transform* c : transform_.Children()) c->gameObject()->RefreshActiveInHierarchy();
}

bool GameObject::IsTemplate() const { return scene_ && scene_->GetKind() == Scene::Kind::TemplateStore; }

void GameObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (Transform* c : transform_.Children()) c->gameObject()->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (active == active_ || destroyed_) return;
  if (!active) {
    // Sleeping comes before the flags change, so the subtree still counts as active while it is
    // put to sleep. Activation runs the other way round: flags first, then waking. Under an
    // inactive parent only active_ changes, and neither call is made.
    if (ActiveInHierarchy() && scene_) scene_->SleepSubtree(this);
    active_ = false;
    RefreshActiveInHierarchy();
  } else {
    active_ = true;
    RefreshActiveInHierarchy();
    if (ActiveInHierarchy() && scene_) scene_->WakeSubtree(this);
  }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // `c` must not be null. The owner and the list entry are set before Register, so the scene
  // receives a component that is already attached.
  raw->owner_ = this;
  components_.push_back(std::move(c));
  if (scene_) scene_->Register(raw);
  return raw;
}

bool GameObject::AdoptComponentForCopy(std::unique_ptr<Component> c) {
  // Registered without waking: the whole copy wakes once its references are remapped.
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  // Unlike AddComponent, this requires a scene. copiedRefs_ must be settled by now, because
  // InstantiateImpl remaps only the components for which this returns true.
  scene_->RegisterSilently(raw);
  return raw->copiedRefs_;
}

GameObject* GameObject::GetChild(int index) const {
  Transform* t = transform_.GetChild(index);
  return t ? t->gameObject() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  Transform* t = transform_.Find(name);
  return t ? t->gameObject() : nullptr;
}

void GameObject::OnParentChanged() {
  RefreshActiveInHierarchy();
}

static GameObject* InstantiateImpl(const GameObject* original, const Vec3* position,
                                   const Quat* rotation, Transform* parent,
                                   detail::CopyMap& map) {
  if (!original) {
    Log::Error("Instantiate: the original is null");
    return nullptr;
  }
  // The parent's scene wins. Without a parent the copy goes to the active scene, even if the
  // original lives in another one; the original's scene is the last resort.
  Scene* dst = parent ? parent->gameObject()->GetScene() : SceneManager::Active();
  if (!dst) dst = original->GetScene();
  if (!dst) return nullptr;
  map = detail::CopyMap(CountTree(original));
  std::vector<Component*> toRemap;
  GameObject* root = CopyTree(original, *dst, parent, map, toRemap);
  for (Component* c : toRemap) {
    RemapFields remap(c, map);
    c->Reflect(remap);
  }
  // Set once the tree hangs under its parent, since this is a world pose. It replaces the local
  // position and rotation that CopyTree took over; the local scale stays.
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  if (dst->GetState() == Scene::State::Running) detail::EngineAccess::WakeSubtree(*dst, root);
  return root;
}

GameObject* GameObject::Instantiate(const GameObject* original, Vec3 position, Quat rotation,
                                    Transform* parent) {
  detail::CopyMap map;
  return InstantiateImpl(original, &position, &rotation, parent, map);
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
  detail::CopyMap map;
  return InstantiateImpl(original, nullptr, nullptr, parent, map);
}

Component* GameObject::InstantiateComponent(const Component* original, const Vec3* position,
                                            const Quat* rotation, Transform* parent) {
  if (!original) {
    Log::Error("Instantiate: the original is null");
    return nullptr;
  }
  detail::CopyMap map;
  if (!InstantiateImpl(original->gameObject(), position, rotation, parent, map)) return nullptr;
  // The whole object was copied, children included, and the map tells which new component matches
  // `original`. The cast holds because CopyTree pairs components with components.
  return static_cast<Component*>(map.Find(original));
}

void GameObject::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyed_ || !object->scene_) return;
  object->scene_->ScheduleDestroy(object, delay);
}

void GameObject::Destroy(Component* component, float delay) {
  if (!component || !component->gameObject()) return;
  component->gameObject()->scene_->ScheduleDestroy(component, delay);
}

void GameObject::DestroyImmediate(GameObject* object) {
  if (object && object->scene_) object->scene_->DestroyNow(object);
}

void GameObject::DestroyImmediate(Component* component) {
  if (component && component->gameObject()) component->gameObject()->scene_->DestroyNow(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object || object->destroyed_ || !object->scene_) return;
  Scene& persistent = SceneManager::Persistent();
  // Makes a repeated call harmless: an object already in the persistent scene is left alone.
  if (object->scene_ == &persistent) return;
  // A child may be passed too: the climb finds its topmost ancestor, and the whole tree moves with
  // it.
  GameObject* root = object;
  while (root->transform_.Parent()) root = root->transform_.Parent()->gameObject();
  root->scene_->MoveRoot(root, persistent);
}

}  // namespace ts
