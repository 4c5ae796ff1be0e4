/*
 * Builds keyframed limb curves and samples them. Adding a key or event first forces its time into
 * the clip, then inserts it so that the vectors stay sorted by time; the binary search in sampling
 * depends on that order. Sampling finds the key at or before a time plus a blend factor, and reads
 * the following key when that factor is above zero.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace ts {

namespace {

// Stays above zero because Animator divides by the clip length.
constexpr float kShortestLength = 1.0f / 60.0f;

template <class Key, class Value>
void InsertKey(std::vector<Key>& keys, float time, Value value) {
  // Finds the first key not earlier than the time, so an equal time overwrites and a new one keeps
  // the order.
  auto it = std::lower_bound(keys.begin(), keys.end(), time,
                             [](const Key& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == time)
    it->value = value;
  else
    keys.insert(it, Key{time, value});
}

// Index of the last key at or before t, and the blend factor toward the next key.
template <class Key>
size_t Locate(const std::vector<Key>& keys, float t, float& frac) {
  // Needs at least one key. With keys at 0, 1 and 3, t = 2 gives lo = 1 and frac = 0.5. At either
  // end frac stays 0, which keeps callers from reading past the last key.
  frac = 0;
  if (t <= keys.front().time) return 0;
  if (t >= keys.back().time) return keys.size() - 1;
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float v, const Key& k) { return v < k.time; });
  size_t hi = static_cast<size_t>(it - keys.begin());
  size_t lo = hi - 1;
  float span = keys[hi].time - keys[lo].time;
  frac = span > 0 ? (t - keys[lo].time) / span : 0;
  return lo;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
  // Written as a negated test so that NaN is caught as well.
  if (!(length_ > 0) || !std::isfinite(length_)) {
    Log::Error("AnimationClip \"" + name_ + "\": length must be a positive number of seconds");
    length_ = kShortestLength;
  }
}

float AnimationClip::ClampTime(float time, const char* what) const {
  // Tested first, since NaN compares false with both bounds below and would pass through.
  if (std::isnan(time)) {
    Log::Error("AnimationClip \"" + name_ + "\": " + what + " at a time that is not a number");
    return 0;
  }
  if (time < 0 || time > length_) {
    Log::Warning("AnimationClip \"" + name_ + "\": " + what +
                 " outside the clip, moved to its end");
    return std::clamp(time, 0.0f, length_);
  }
  return time;
}

AnimationClip::Curve& AnimationClip::CurveFor(std::string_view path) {
  for (Curve& c : curves_)
    if (c.path == path) return c;
  // Growing the vector can move the curves, so a returned reference holds until another limb is
  // added.
  curves_.push_back(Curve{std::string(path), {}, {}});
  return curves_.back();
}

const AnimationClip::Curve* AnimationClip::FindCurve(std::string_view path) const {
  for (const Curve& c : curves_)
    if (c.path == path) return &c;
  return nullptr;
}

void AnimationClip::AddRotationKey(std::string_view path, float time, Quat rotation) {
  InsertKey(CurveFor(path).rotations, ClampTime(time, "a key"), rotation.Normalized());
}

void AnimationClip::AddRotationKey(std::string_view path, float time, Vec3 eulerDegrees) {
  AddRotationKey(path, time, Quat::Euler(eulerDegrees));
}

void AnimationClip::AddPositionKey(std::string_view path, float time, Vec3 position) {
  InsertKey(CurveFor(path).positions, ClampTime(time, "a key"), position);
}

void AnimationClip::AddEvent(float time, std::string method) {
  time = ClampTime(time, "an event");
  // Searching past equal times keeps events that share a time in the order they were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const Event& e) { return t < e.time; });
  events_.insert(it, Event{time, std::move(method)});
}

namespace {

// Keys less than 30 degrees apart are blended linearly and normalised: within 0.04 degrees of
// the arc, for a fraction of its cost (a clip samples every limb of every creature each frame).
Quat Between(Quat a, Quat b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negative are the same rotation; flipping one makes the blend take the
  // shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  constexpr float kCosHalf30 = 0.9659258f;  // cos(15 degrees): keys 30 degrees apart
  if (d < kCosHalf30) return Quat::Slerp(a, b, t);
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
              a.w + (b.w - a.w) * t}
      .Normalized();
}

}  // namespace

bool AnimationClip::SampleRotation(const Curve& curve, float t, Quat& out) {
  if (curve.rotations.empty()) return false;
  float frac;
  size_t i = Locate(curve.rotations, t, frac);
  // A positive frac means t lies strictly between two keys, so i + 1 exists.
  out = frac > 0 ? Between(curve.rotations[i].value, curve.rotations[i + 1].value, frac)
                 : curve.rotations[i].value;
  return true;
}

bool AnimationClip::SamplePosition(const Curve& curve, float t, Vec3& out) {
  if (curve.positions.empty()) return false;
  float frac;
  size_t i = Locate(curve.positions, t, frac);
  out = frac > 0 ? Lerp(curve.positions[i].value, curve.positions[i + 1].value, frac)
                 : curve.positions[i].value;
  return true;
}

}  // namespace ts
