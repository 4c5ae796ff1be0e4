#pragma once
// An authored animation: keyframed local rotations (and optionally positions) of limbs named by
// their path below the animated object ("Hips/Spine/Chest"), and events at clip times that call
// an operation by name. Clips are shared between controllers and animators and are not changed
// once an animator plays them.
//
// Units: times and the length in seconds of clip time (before the state's and animator's speed);
// rotations as quaternions or Euler degrees, positions in the limb's parent space, world units.
// Keys are interpolated linearly (rotations along the arc). Cost: a sample finds its two keys
// by binary search over the limb's keys.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace ts {

class AnimationClip {
 public:
  struct RotationKey {
    float time;  ///< seconds of clip time, 0–length
    Quat value;  ///< local rotation of the limb
  };
  struct PositionKey {
    float time;  ///< seconds of clip time, 0–length
    Vec3 value;  ///< local position of the limb, world units in its parent's space
  };
  // The keys of one limb, sorted by time.
  struct Curve {
    std::string path;
    std::vector<RotationKey> rotations;
    std::vector<PositionKey> positions;
  };
  struct Event {
    float time;  ///< seconds of clip time, 0–length
    std::string method;
  };

  // A length that is not a positive number is replaced by a short one with an error line.
  AnimationClip(std::string name, float length, bool loop);

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  bool Loop() const { return loop_; }

  // Keys outside [0, length] are moved to the nearer end. A key at the time of an existing key
  // of the same limb replaces it.
  void AddRotationKey(std::string_view path, float time, Quat rotation);
  void AddRotationKey(std::string_view path, float time, Vec3 eulerDegrees);
  void AddPositionKey(std::string_view path, float time, Vec3 position);
  // Several events may share a time; they fire in the order they were added.
  void AddEvent(float time, std::string method);

  const std::vector<Curve>& Curves() const { return curves_; }
  const std::vector<Event>& Events() const { return events_; }
  const Curve* FindCurve(std::string_view path) const;

  // Value of a curve at clip time t (clamped to the keys); false when it has no such keys.
  static bool SampleRotation(const Curve& curve, float t, Quat& out);
  static bool SamplePosition(const Curve& curve, float t, Vec3& out);

 private:
  Curve& CurveFor(std::string_view path);
  float ClampTime(float time, const char* what) const;

  std::string name_;
  float length_;
  bool loop_;
  std::vector<Curve> curves_;
  std::vector<Event> events_;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace ts
