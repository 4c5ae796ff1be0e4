#pragma once
// A state-variable filter (trapezoidal form): low-, band- and high-pass outputs from one state,
// stable while its cutoff is swept.
namespace ts {

class Svf {
 public:
  Svf() { Set(1000.0f, 0.707f); }
  Svf(float cutoffHz, float q) { Set(cutoffHz, q); }

  // Cutoff clamped to [10 Hz, 0.45 × sample rate]; q clamped to at least 0.1.
  void Set(float cutoffHz, float q);

  float Lowpass(float x) {
    Process(x);
    return low_;
  }
  float Bandpass(float x) {
    Process(x);
    return band_;
  }
  float Highpass(float x) {
    Process(x);
    return x - k_ * band_ - low_;
  }

 private:
  void Process(float x) {
    float v3 = x - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    band_ = v1;
    low_ = v2;
  }

  float k_ = 1.4f, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
  float band_ = 0, low_ = 0;
};

}  // namespace ts
