#include "content/audio/Reverb.h"

#include <algorithm>
#include <cmath>

namespace ts {

Reverb::Reverb(float roomSize, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)),
      damping_(std::clamp(damping, 0.0f, 1.0f) * 0.4f) {
  // Mutually prime lengths (in samples at 44.1 kHz) so the echoes do not pile up into a pitch.
  constexpr size_t kCombLengths[kCombs] = {1116, 1277, 1422, 1557};
  constexpr size_t kLeft[kAllPasses] = {556, 341};
  constexpr size_t kRight[kAllPasses] = {579, 364};
  size_t used = 0;
  auto line = [&used](size_t length) {
    Line l{used, length, 0};
    used += length;
    return l;
  };
  for (size_t i = 0; i < kCombs; ++i) combs_[i] = line(kCombLengths[i]);
  for (size_t i = 0; i < kAllPasses; ++i) {
    left_[i] = line(kLeft[i]);
    right_[i] = line(kRight[i]);
  }
  memory_.assign(used, 0.0f);
}

namespace {

// One all-pass stage over a whole block, in place.
void AllPassBlock(float* line, size_t length, size_t& pos, float* io, size_t n) {
  size_t p = pos;
  for (size_t i = 0; i < n; ++i) {
    float delayed = line[p];
    float in = io[i];
    line[p] = in + delayed * 0.5f;
    io[i] = delayed - in;
    if (++p == length) p = 0;
  }
  pos = p;
}

}  // namespace

void Reverb::Process(const float* in, float* left, float* right, size_t n) {
  float* mem = memory_.data();
  float* l0 = mem + combs_[0].start;
  float* l1 = mem + combs_[1].start;
  float* l2 = mem + combs_[2].start;
  float* l3 = mem + combs_[3].start;
  const size_t n0 = combs_[0].length, n1 = combs_[1].length, n2 = combs_[2].length,
               n3 = combs_[3].length;
  size_t p0 = combs_[0].pos, p1 = combs_[1].pos, p2 = combs_[2].pos, p3 = combs_[3].pos;
  float s0 = stores_[0], s1 = stores_[1], s2 = stores_[2], s3 = stores_[3];
  const float fb = feedback_, damp = damping_, keep = 1.0f - damping_;
  // The four combs side by side: their feedback chains are independent, so they overlap.
  for (size_t i = 0; i < n; ++i) {
    const float x = in[i];
    const float d0 = l0[p0], d1 = l1[p1], d2 = l2[p2], d3 = l3[p3];
    s0 = d0 * keep + s0 * damp;
    s1 = d1 * keep + s1 * damp;
    s2 = d2 * keep + s2 * damp;
    s3 = d3 * keep + s3 * damp;
    l0[p0] = x + s0 * fb;
    l1[p1] = x + s1 * fb;
    l2[p2] = x + s2 * fb;
    l3[p3] = x + s3 * fb;
    if (++p0 == n0) p0 = 0;
    if (++p1 == n1) p1 = 0;
    if (++p2 == n2) p2 = 0;
    if (++p3 == n3) p3 = 0;
    const float sum = 0.25f * (d0 + d1 + d2 + d3);
    left[i] = sum;
    right[i] = sum;
  }
  combs_[0].pos = p0, combs_[1].pos = p1, combs_[2].pos = p2, combs_[3].pos = p3;
  stores_[0] = s0, stores_[1] = s1, stores_[2] = s2, stores_[3] = s3;
  for (Line& a : left_) AllPassBlock(mem + a.start, a.length, a.pos, left, n);
  for (Line& a : right_) AllPassBlock(mem + a.start, a.length, a.pos, right, n);
}

float Reverb::TailSeconds() const {
  // Time for the combs to ring down by 60 dB: passes of the mean comb length at the feedback.
  double mean = 0.0;
  for (const Line& c : combs_) mean += static_cast<double>(c.length) / kCombs;
  const double passes = std::log(0.001) / std::log(static_cast<double>(feedback_));
  return static_cast<float>(passes * mean / 44100.0);
}

}  // namespace ts
