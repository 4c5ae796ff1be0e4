#pragma once
// A phase-accumulating oscillator. Saw and square use a polynomial band-limited step so bright
// tones do not alias into whistles; sine and triangle are computed directly. The per-wave calls
// (Sine, Saw, …) are small enough to inline into a synthesis loop; Next picks by the wave given
// at construction.
#include "platform/audio/AudioClip.h"

namespace ts {

enum class Wave { Sine, Triangle, Saw, Square };

class Oscillator {
 public:
  explicit Oscillator(Wave wave = Wave::Sine, float phase = 0.0f) : wave_(wave), phase_(phase) {}

  // The next sample, in [-1, 1], at frequency `hz` (kept below the Nyquist limit).
  float Next(float hz) {
    switch (wave_) {
      case Wave::Sine:
        return Sine(hz);
      case Wave::Triangle:
        return Triangle(hz);
      case Wave::Saw:
        return Saw(hz);
      case Wave::Square:
        return Square(hz);
    }
    return 0.0f;
  }

  float Sine(float hz) {
    float t = phase_;
    Step(hz);
    return Sin(t);
  }
  float Triangle(float hz) {
    float t = phase_;
    Step(hz);
    float d = t - 0.5f;
    return 1.0f - 4.0f * (d < 0.0f ? -d : d);
  }
  float Saw(float hz) {
    float t = phase_;
    float dt = Step(hz);
    return 2.0f * t - 1.0f - Blep(t, dt);
  }
  float Square(float hz) {
    float t = phase_;
    float dt = Step(hz);
    float t2 = t + 0.5f;
    if (t2 >= 1.0f) t2 -= 1.0f;
    return (t < 0.5f ? 1.0f : -1.0f) + Blep(t, dt) - Blep(t2, dt);
  }

  // sin(2πt) for t in [0, 1), by a folded odd polynomial: within 4e-6 of std::sin and several
  // times faster, which matters for long music notes.
  static float Sin(float t) {
    float u = t < 0.5f ? t : t - 1.0f;
    float x = 6.28318530718f * u;
    if (x > 1.57079632679f) x = 3.14159265359f - x;
    if (x < -1.57079632679f) x = -3.14159265359f - x;
    float x2 = x * x;
    return x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 / 362880))));
  }

 private:
  // Advances the phase by one sample; returns the phase step.
  float Step(float hz) {
    constexpr float kInvRate = 1.0f / static_cast<float>(AudioClip::kSampleRate);
    float dt = (hz < 0.0f ? -hz : hz) * kInvRate;
    if (dt > 0.49f) dt = 0.49f;
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return dt;
  }

  static float Blep(float t, float dt) {
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
      t = (t - 1.0f) / dt;
      return t * t + t + t + 1.0f;
    }
    return 0.0f;
  }

  Wave wave_;
  float phase_;
};

}  // namespace ts
