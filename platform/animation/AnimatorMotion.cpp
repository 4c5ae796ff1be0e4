/*
 * Builds a blend by sorting its children and splitting them into parallel lists of thresholds and
 * motions.
 */
#include "platform/animation/AnimatorMotion.h"

#include <algorithm>

namespace ts {

AnimatorMotion AnimatorMotion::Blend(std::string parameter,
                                     std::vector<std::pair<float, AnimatorMotion>> children) {
  // Flatten() searches for neighbouring thresholds and needs them ascending; equal ones keep the
  // order given.
  std::stable_sort(children.begin(), children.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  AnimatorMotion m;
  m.parameter_ = std::move(parameter);
  for (auto& [threshold, motion] : children) {
    m.thresholds_.push_back(threshold);
    m.children_.push_back(std::move(motion));
  }
  return m;
}

}  // namespace ts
