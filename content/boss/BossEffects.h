#pragma once
// The boss's effects, as templates that play when copied and remove themselves when done: the
// teleport warning (a violet ring of sparks rising where the boss stands and where it will
// appear), the teleport flash (a burst of light at both ends of the jump) and the boss's death
// (a great blast of fire, embers and smoke).
#include <string_view>

namespace ts {

class Scene;

class BossEffects {
 public:
  // Dresses the store's effect templates of these names that are still empty.
  static void Dress(Scene& store, std::string_view teleportWarning, std::string_view teleport,
                    std::string_view death);
};

}  // namespace ts
