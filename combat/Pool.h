#pragma once
// One pool of PoolManager: the template it copies when it has nothing idle, the object every
// pooled object hangs under (in use or not), and the idle objects, oldest first.
#include <vector>

#include "combat/PooledType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ts {

class Pool {
 public:
  PooledType type = PooledType::EBullet;
  Ref<GameObject> prefab;
  Ref<GameObject> container;
  std::vector<Ref<GameObject>> objects;  // idle, oldest first
};

}  // namespace ts
