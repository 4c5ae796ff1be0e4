#pragma once
// Movement settings of one agent of a NavCrowd. Distances in world units, times in seconds.
namespace ts {

struct NavAgentParams {
  float radius = 0.5f;        // body radius, for keeping agents apart
  float height = 2.0f;        // body height
  float speed = 3.5f;         // top speed
  float acceleration = 8.0f;  // how fast the speed changes
  // The agent stops once its remaining distance along the path is at most this.
  float stoppingDistance = 0.0f;
  // Steer around other agents (otherwise agents only push each other apart).
  bool avoidOthers = true;

  bool operator==(const NavAgentParams&) const = default;
};

}  // namespace ts
