/*
 * Chooses a model's level of detail from its height on screen. Level measures the model in world
 * space and hands the result to Pick together with the previous level, which is what lets the
 * hysteresis work. A forced level, shared by all groups, skips both steps and leaves the
 * remembered level as it was.
 */
#include "platform/render/LodGroup.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Transform.h"

namespace ts {

namespace {

int forcedLevel = -1;

}  // namespace

int LodGroup::Pick(int current, float screenHeight, std::span<const float> heights,
                   float hysteresis) {
  int levels = 0;
  while (levels < static_cast<int>(heights.size()) && heights[levels] > 0) ++levels;
  current = std::clamp(current, 0, levels);
  if (std::isnan(screenHeight)) return current;
  const float band = std::isfinite(hysteresis) ? std::clamp(hysteresis, 0.0f, 0.9f) : 0.0f;
  // The level the size gives with every height scaled by `k`.
  auto levelAt = [&](float k) {
    int l = 0;
    while (l < levels && screenHeight < heights[l] * k) ++l;
    return l;
  };
  // With heights 0.1 and 0.05 and a band of 0.15, a size of 0.09 gives finest 0 (not below 0.085)
  // and coarsest 1 (below 0.115), so a current level of 0 or 1 stays. A larger factor never gives
  // a finer level, so the clamp's bounds are in order.
  const int finest = levelAt(1 - band);    // as fine as the model may be drawn
  const int coarsest = levelAt(1 + band);  // as coarse as it may be drawn
  return std::clamp(current, finest, coarsest);
}

int LodGroup::Level(const CameraView& view) const {
  if (forcedLevel >= 0) return std::min(forcedLevel, kMaxLevel);
  const Mat4& w = transform().LocalToWorldMatrix();
  const float sx = Vec3{w.At(0, 0), w.At(1, 0), w.At(2, 0)}.Length();
  const float sy = Vec3{w.At(0, 1), w.At(1, 1), w.At(2, 1)}.Length();
  const float sz = Vec3{w.At(0, 2), w.At(1, 2), w.At(2, 2)}.Length();
  const float radius = 0.5f * std::max(size, 0.0f) * std::max({sx, sy, sz});
  const std::array<float, kMaxLevel> heights{level1Height, level2Height};
  rt_.level = Pick(rt_.level, view.ScreenHeight(w.MultiplyPoint(center), radius), heights,
                   hysteresis);
  return rt_.level;
}

void LodGroup::ForceLevel(int level) {
  forcedLevel = level < 0 ? -1 : std::min(level, kMaxLevel);
}

int LodGroup::ForcedLevel() {
  return forcedLevel;
}

void LodGroup::Reflect(Fields& f) {
  f("center", center);
  f("size", size);
  f("level1Height", level1Height);
  f("level2Height", level2Height);
  f("hysteresis", hysteresis);
}

}  // namespace ts
