/*
 * Carries out a component's copying, enable changes and operations by name. Name lookup and
 * copying both run the class's own Reflect(), each with a different Fields visitor: one keeps the
 * matching operation, the other copies storage. Timers, routines and wake or sleep notices go to
 * the scene reached through the owner, and without a scene those requests are dropped.
 */
#include "platform/core/Component.h"

#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace ts {

namespace {

// Picks one operation out of a Reflect() walk. The first match wins, so a later duplicate of the
// name is ignored. name_ is only a view, so the caller's string must outlive the finder.
class MethodFinder : public Fields {
 public:
  MethodFinder(Component* owner, std::string_view name)
      : Fields(owner, kMethods), name_(name) {}
  std::function<void()> found;

 protected:
  void OnMethod(const char* name, std::function<void()> fn) override {
    if (!found && name_ == name) found = std::move(fn);
  }

 private:
  std::string_view name_;
};

// Copies the storage of one component into another of the same class.
class StorageCopier : public Fields {
 public:
  StorageCopier(Component* original, const void* from, void* to, size_t size)
      : Fields(original, from, to, size) {}
};

}  // namespace

Component::~Component() = default;

void Component::CopyStorageFrom(const Component& original, const void* from, void* to,
                                size_t size) {
  // Taken before the class check, so a copy that gets no fields still keeps the enabled flag.
  enabled_ = original.enabled_;
  // A class without TS_COMPONENT of its own is copied as the nearest base that has it; its own
  // fields would not fit that copy.
  if (typeid(original) != typeid(*this)) {
    Log::Error(std::string("Copy of ") + original.TypeName() +
               ": the class lacks a TS_COMPONENT of its own, so its fields are not copied");
    return;
  }
  // Reflect() is not const, but the copier only reads the original's fields.
  Component& source = const_cast<Component&>(original);
  StorageCopier copier(&source, from, to, size);
  source.Reflect(copier);
  copiedRefs_ = copier.CopiedReferences();
}

// Unlike GetScene(), this needs an owner: the component must already be attached to an object.
Transform& Component::transform() const { return owner_->transform(); }

Scene* Component::GetScene() const { return owner_ ? owner_->GetScene() : nullptr; }

void Component::SetEnabled(bool enabled) {
  // Repeating the current value must not wake or sleep the component a second time.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Scene* s = GetScene();
  // The new flag is kept even here; only the notice to the scene is skipped.
  if (!s || destroyed_) return;
  if (enabled)
    s->WakeComponent(this);
  else
    s->SleepComponent(this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

bool Component::CompareTag(std::string_view tag) const { return owner_ && owner_->CompareTag(tag); }

std::function<void()> Component::FindMethod(std::string_view name) {
  MethodFinder finder(this, name);
  Reflect(finder);
  // Empty when no name matched, which is what the callers test for.
  return std::move(finder.found);
}

bool Component::CallMethod(std::string_view name) {
  auto fn = FindMethod(name);
  if (!fn) return false;
  fn();
  return true;
}

void Component::Invoke(const std::string& method, float delay) {
  Scene* s = GetScene();
  // Looked up before the scene is checked, so an unknown name is logged even when the component
  // has no scene.
  auto fn = FindMethod(method);
  if (!fn) {
    Log::Error(std::string("Invoke: ") + TypeName() + " has no operation named " + method);
    return;
  }
  // Period 0 with false makes a single shot; InvokeRepeating passes its period with true.
  if (s) s->Timers().Add(this, method, std::move(fn), delay, 0, false);
}

void Component::InvokeRepeating(const std::string& method, float delay, float period) {
  Scene* s = GetScene();
  auto fn = FindMethod(method);
  if (!fn) {
    Log::Error(std::string("InvokeRepeating: ") + TypeName() + " has no operation named " + method);
    return;
  }
  if (s) s->Timers().Add(this, method, std::move(fn), delay, period, true);
}

void Component::CancelInvoke(const std::string& method) {
  if (Scene* s = GetScene()) s->Timers().Cancel(this, method);
}

void Component::CancelInvoke() {
  if (Scene* s = GetScene()) s->Timers().CancelAll(this);
}

bool Component::IsInvoking(const std::string& method) const {
  Scene* s = GetScene();
  return s && s->Timers().Has(this, method);
}

void Component::StartRoutine(const std::string& name, Routine routine) {
  Scene* s = GetScene();
  // The routine is discarded here without running even the part before its first wait.
  if (!s || destroyed_) return;
  s->Routines().Start(this, name, std::move(routine));
}

void Component::StopRoutine(const std::string& name) {
  if (Scene* s = GetScene()) s->Routines().Stop(this, name);
}

void Component::StopAllRoutines() {
  if (Scene* s = GetScene()) s->Routines().StopAll(this);
}

bool Component::IsRoutineRunning(const std::string& name) const {
  Scene* s = GetScene();
  return s && s->Routines().IsRunning(this, name);
}

}  // namespace ts
