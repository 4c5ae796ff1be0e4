#pragma once
// What an animator state plays: one clip, a 1-D blend of motions by a float parameter (for
// example idle, walk and run by "Speed_f"; blends nest), or nothing at all. An empty motion
// animates no limb, so in a layer above the base it lets the layers below show through.
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace ts {

class AnimatorMotion {
 public:
  // One clip of a flattened motion and its share of the pose (shares add up to the weight given).
  struct WeightedClip {
    const AnimationClip* clip;
    float weight;
  };

  AnimatorMotion() = default;
  // A clip is a motion: these convert implicitly.
  AnimatorMotion(ClipPtr clip) : clip_(std::move(clip)) {}                         // NOLINT
  AnimatorMotion(std::shared_ptr<AnimationClip> clip) : clip_(std::move(clip)) {}  // NOLINT
  // Children by threshold of `parameter`; they are sorted by threshold here.
  static AnimatorMotion Blend(std::string parameter,
                              std::vector<std::pair<float, AnimatorMotion>> children);

  bool IsEmpty() const { return !clip_ && children_.empty(); }
  bool IsBlend() const { return !children_.empty(); }
  const ClipPtr& Clip() const { return clip_; }
  const std::string& Parameter() const { return parameter_; }
  const std::vector<float>& Thresholds() const { return thresholds_; }
  const std::vector<AnimatorMotion>& Children() const { return children_; }

  // Visits every clip below this motion (for binding limbs).
  template <class F>
  void ForEachClip(F&& f) const {
    if (clip_) f(*clip_);
    for (const AnimatorMotion& c : children_) c.ForEachClip(f);
  }
  template <class F>
  void ForEachBlend(F&& f) const {
    if (IsBlend()) f(*this);
    for (const AnimatorMotion& c : children_) c.ForEachBlend(f);
  }

  // Appends the clips and weights of this motion; `param(index)` reads a float parameter.
  template <class F>
  void Flatten(F&& param, float weight, std::vector<WeightedClip>& out) const {
    if (weight <= 0) return;
    if (clip_) {
      out.push_back({clip_.get(), weight});
      return;
    }
    if (children_.empty()) return;
    float v = paramIndex_ >= 0 ? param(paramIndex_) : 0.0f;
    size_t n = thresholds_.size();
    if (n == 1 || v <= thresholds_.front()) return children_.front().Flatten(param, weight, out);
    if (v >= thresholds_.back()) return children_.back().Flatten(param, weight, out);
    size_t hi = 1;
    while (hi < n - 1 && thresholds_[hi] < v) ++hi;
    float span = thresholds_[hi] - thresholds_[hi - 1];
    float t = span > 0 ? (v - thresholds_[hi - 1]) / span : 1.0f;
    children_[hi - 1].Flatten(param, weight * (1 - t), out);
    children_[hi].Flatten(param, weight * t, out);
  }

  // Set when the controller is compiled: index of the blend parameter, -1 when unknown.
  int ParameterIndex() const { return paramIndex_; }
  void SetParameterIndex(int index) const { paramIndex_ = index; }

 private:
  ClipPtr clip_;
  std::string parameter_;
  std::vector<float> thresholds_;
  std::vector<AnimatorMotion> children_;
  mutable int paramIndex_ = -1;
};

}  // namespace ts
