#pragma once
// Marks a particle effect that plays once when copied and removes itself when its particles are
// gone (the particle system does both); it has no behaviour of its own.
#include "platform/core/Component.h"

namespace ts {

class OneShotParticles : public Component {
  TS_COMPONENT(OneShotParticles)
};

}  // namespace ts
