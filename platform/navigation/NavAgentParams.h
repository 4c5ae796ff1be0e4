#pragma once
// Movement settings of one agent of a NavCrowd. Distances in world units, times in seconds.
namespace ts {

struct NavAgentParams {
  float radius = 0.5f;        ///< body radius, world units, > 0: for keeping agents apart
  float height = 2.0f;        ///< body height, world units, > 0
  float speed = 3.5f;         ///< top speed, world units per second, ≥ 0
  float acceleration = 8.0f;  ///< world units per second², ≥ 0
  // The agent stops once its remaining distance along the path is at most this.
  float stoppingDistance = 0.0f;
  // Steer around other agents (otherwise agents only push each other apart).
  bool avoidOthers = true;

  bool operator==(const NavAgentParams&) const = default;
};

}  // namespace ts
