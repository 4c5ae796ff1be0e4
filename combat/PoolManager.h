#pragma once
// Keeps spent objects (bullets) for reuse instead of destroying them. Take gives the oldest idle
// object of a type, or a new copy of the pool's template when none is idle; Give parks an object
// again, deactivated, under its pool's container. Pools grow on demand and never shrink.
#include <vector>

#include "combat/Pool.h"
#include "combat/PooledType.h"
#include "platform/core/Component.h"

namespace ts {

class PoolManager : public Component {
  TS_COMPONENT(PoolManager)

 public:
  static Ref<PoolManager> instance;

  std::vector<Pool> m_pools;  // scene setting

  // The registered instance; when none is alive, a bare one without pools.
  static PoolManager* get();

  // An idle or new object of `type`, still inactive; nullptr (with the error "The pool is
  // null!") when no pool holds that type or the pool has no template.
  GameObject* Take(PooledType type);
  // Parks `obj` in the pool of `type`: under the container, deactivated, last in the idle list.
  // Without such a pool the object is only deactivated and the error is logged. Always true.
  bool Give(GameObject* obj, PooledType type);

  void Awake() override;
  void Reflect(Fields& f) override;

 private:
  // The last pool in m_pools holding `type`, or nullptr.
  Pool* Find(PooledType type);

  static PoolManager* bare_;  // never freed
};

}  // namespace ts
