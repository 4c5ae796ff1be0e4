#include "combat/PoolManager.h"

#include <algorithm>

#include "base/Singleton.h"
#include "game/LevelStats.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ts {

namespace {
constexpr const char* kNoPool = "The pool is null!";
}  // namespace

Ref<PoolManager> PoolManager::instance;
PoolManager* PoolManager::bare_ = nullptr;

PoolManager* PoolManager::get() {
  return Singleton::LiveOrBare(instance, bare_);
}

void PoolManager::Awake() {
  Singleton::Register(instance, this);
  // Nothing is made in advance: every pool starts with no idle object.
  for (Pool& pool : m_pools) pool.objects.clear();
}

Pool* PoolManager::Find(PooledType type) {
  Pool* found = nullptr;
  for (Pool& pool : m_pools)
    if (pool.type == type) found = &pool;
  return found;
}

GameObject* PoolManager::Take(PooledType type) {
  Pool* pool = Find(type);
  if (!pool) {
    Log::Error(kNoPool);
    return nullptr;
  }
  // Idle objects destroyed behind the pool's back (a scene script, a test) are skipped.
  while (!pool->objects.empty()) {
    GameObject* obj = pool->objects.front().get();
    pool->objects.erase(pool->objects.begin());
    if (obj && !obj->IsDestroyed()) return obj;
  }
  GameObject* prefab = pool->prefab.get();
  if (!prefab) {
    Log::Error(kNoPool);
    return nullptr;
  }
  GameObject* container = pool->container.get();
  GameObject* obj = GameObject::Instantiate(prefab, container ? &container->transform() : nullptr);
  // The taker sets the object up before it starts: a copy that came out active (an active
  // template, or a copy that did not keep the template's inactive state) is switched off first.
  if (obj && obj->ActiveSelf()) obj->SetActive(false);
  if (obj) LevelStats::Count(&LevelStats::bulletObjects);
  return obj;
}

bool PoolManager::Give(GameObject* obj, PooledType type) {
  if (!obj) return true;
  Pool* pool = Find(type);
  if (!pool) {
    // Nowhere to park it: at least stop it, so a bullet does not fly on for ever.
    Log::Error(kNoPool);
    obj->SetActive(false);
    return true;
  }
  if (GameObject* container = pool->container.get())
    obj->transform().SetParent(&container->transform());
  // An object given back twice (a hit and its timer in the same frame) is listed once, so it
  // can never be handed out to two users.
  auto same = [obj](const Ref<GameObject>& r) { return r.get() == obj; };
  if (std::find_if(pool->objects.begin(), pool->objects.end(), same) == pool->objects.end())
    pool->objects.push_back(obj);
  obj->SetActive(false);
  return true;
}

void PoolManager::Reflect(Fields& f) {
  f("pools", m_pools);
  // Each pool's references again, one by one, so that they are remapped on copy.
  for (Pool& pool : m_pools) {
    f("type", pool.type);
    f("prefab", pool.prefab);
    f("container", pool.container);
    f("objects", pool.objects);
  }
}

}  // namespace ts
