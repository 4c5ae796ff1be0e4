#include "enemies/Zombie.h"

namespace ts {

void Zombie::Reflect(Fields& f) {
  f("zombieConfigIndex", zombieConfigIndex);
}

}  // namespace ts
