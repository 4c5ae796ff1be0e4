#pragma once
// Marks a gate of the tutorial map. The gate's object carries a solid collider that the
// navigation mesh treats as a wall, so it blocks the way while the object is active; the
// tutorial opens it by deactivating the object and rebuilding the mesh. The marker itself has
// no settings and no behaviour.
#include "platform/core/Component.h"

namespace ts {

class Gate : public Component {
  TS_COMPONENT(Gate)
};

}  // namespace ts
