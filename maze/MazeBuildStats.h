#pragma once
// What the last maze build did, for reports and tools: how many wall segments it placed, how
// many knock-out draws it counted and how many wall objects those draws destroyed, and what
// stood in the containers when it ended.
#include <utility>
#include <vector>

namespace ts {

struct MazeBuildStats {
  int wallsPlaced = 0;
  int knockOuts = 0;     // counted draws, a wall drawn twice counted twice
  int wallsRemoved = 0;  // wall objects destroyed by the knock-outs (both segments of an edge)
  int decalsRemoved = 0;
  int generateCalls = 0;  // GenerateMaze calls made while looking for a goal cell
  // Objects present when the build ended.
  int walls = 0;
  int floors = 0;
  int wallDecals = 0;
  int floorDecals = 0;
  int pillars = 0;
  int borderProps = 0;
  std::vector<std::pair<int, int>> tombs;  // (row, column) of each tomb, in placing order
};

}  // namespace ts
