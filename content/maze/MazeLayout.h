#pragma once
// Sizes of the maze scenery, shared by the maze scene's settings and the models of its
// templates. Cells are 5.8 units with the 0.2 gap, so neighbouring cells are 6 units apart: the
// spacing the border props keep, and room for a corridor about five agents wide.
namespace ts {

struct MazeLayout {
  static constexpr float kCellSize = 5.8f;
  static constexpr float kPitch = 6.0f;  // cell size + gap
  static constexpr float kWallLength = kPitch;
  static constexpr float kWallThickness = 0.4f;
  static constexpr float kWallHeight = 3.0f;
  static constexpr float kFloorThickness = 0.2f;  // the tile's top is at y = 0
  static constexpr float kPillarSize = 0.6f;
  static constexpr float kPillarHeight = 3.4f;
  static constexpr float kTombScale = 1.6f;
};

}  // namespace ts
