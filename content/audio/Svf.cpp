/*
 * Turns a cutoff and a q into the filter's coefficients; the running state is left alone, so a
 * sweep carries on mid-sound.
 */
#include "content/audio/Svf.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace ts {

void Svf::Set(float cutoffHz, float q) {
  constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
  float fc = std::clamp(cutoffHz, 10.0f, 0.45f * kRate);
  float g = std::tan(3.14159265f * fc / kRate);
  k_ = 1.0f / std::max(q, 0.1f);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

}  // namespace ts
