/*
 * Scales the turn by the frame time: at the default rate a full turn takes four seconds.
 */
#include "content/ball/CoinSpinner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace ts {

void CoinSpinner::Update() {
  transform().Rotate(Vec3::Up(), degreesPerSecond * Time::DeltaTime());
}

void CoinSpinner::Reflect(Fields& f) {
  f("degreesPerSecond", degreesPerSecond);
}

}  // namespace ts
