/*
 * Checks each build setting against its allowed range and reports the first one outside it as a
 * line of text.
 */
#include "platform/navigation/NavMeshBuildSettings.h"

#include <cmath>
#include <tuple>

namespace ts {

namespace {
// "" when `value` is a finite number in [lo, hi], else a line naming the setting.
std::string Check(const char* name, float value, float lo, float hi) {
  // Both bounds are inclusive: an agentRadius of 0 passes, while a cellSize of 0 fails because its
  // lower bound is 0.01.
  if (std::isfinite(value) && value >= lo && value <= hi) return {};
  return std::string("navigation setting ") + name + " = " + std::to_string(value) +
         " is outside [" + std::to_string(lo) + ", " + std::to_string(hi) + "]";
}
}  // namespace

std::string NavMeshBuildSettings::Validate() const {
  // The order of the rows decides which fault is reported when several values are bad. Each row
  // must have the same tuple type, so the bounds need float literals; a plain 1e6 would be a
  // double and not compile.
  for (auto [name, value, lo, hi] : {
           std::tuple{"cellSize", cellSize, 0.01f, 10.0f},
           std::tuple{"cellHeight", cellHeight, 0.01f, 10.0f},
           std::tuple{"agentRadius", agentRadius, 0.0f, 50.0f},
           std::tuple{"agentHeight", agentHeight, 0.01f, 100.0f},
           std::tuple{"maxClimb", maxClimb, 0.0f, 100.0f},
           std::tuple{"maxSlope", maxSlope, 0.0f, 89.9f},
           std::tuple{"minRegionArea", minRegionArea, 0.0f, 1e6f},
           std::tuple{"detailSampleDistance", detailSampleDistance, 0.0f, 1e3f},
       }) {
    std::string e = Check(name, value, lo, hi);
    if (!e.empty()) return e;
  }
  return {};
}

}  // namespace ts
